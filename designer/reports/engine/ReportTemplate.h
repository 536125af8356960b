#pragma once
#include "designer/reports/engine/ReportExpression.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// A report template as read from its file (Templates.md describes the format). Lengths are in
// millimetres, font sizes in points. Handlers of the report may change the objects while the
// report is prepared: their visibility, texts and pictures.

struct TReportFont {
    QString Family = QStringLiteral("Arial");
    double Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
};

// Sides of a border.
namespace BorderSide {
inline constexpr int Left = 1;
inline constexpr int Top = 2;
inline constexpr int Right = 4;
inline constexpr int Bottom = 8;
inline constexpr int All = Left | Top | Right | Bottom;
} // namespace BorderSide

class TReportObject {
public:
    enum class Kind { Text, Picture, Line, Frame };
    explicit TReportObject(Kind kind) : ObjectKind(kind) {}
    virtual ~TReportObject() = default;

    const Kind ObjectKind;
    QString Name;
    QRectF Rect; // within its band
    bool Visible = true;
    int SourceLine = 0;
};

// A part of a text object: literal text or an embedded [expression].
struct TTextSegment {
    QString Literal;
    std::unique_ptr<TExprNode> Expression;
};

class TReportText : public TReportObject {
public:
    TReportText() : TReportObject(Kind::Text) {}

    // The text as written, with its [expressions].
    const QString &Text() const { return FText; }
    // A plain text set by a handler: printed as it is, nothing evaluated.
    void SetText(const QString &text);
    void SetSegments(const QString &source, std::vector<TTextSegment> segments);
    const std::vector<TTextSegment> &Segments() const { return FSegments; }

    TReportFont Font;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop;
    bool WordWrap = true;
    bool Stretch = false; // grows downwards to hold its text, and its band with it
    QString Format;       // FormatFloat or FormatDateTime pattern of the embedded values
    int Border = 0;       // BorderSide bits
    double BorderWidth = 0.2;
    QColor BorderColor = Qt::black;
    QColor Fill; // invalid: none

private:
    QString FText;
    std::vector<TTextSegment> FSegments;
};

class TReportPicture : public TReportObject {
public:
    TReportPicture() : TReportObject(Kind::Picture) {}
    // The picture's source: a graphic field or another expression giving image bytes; without
    // one the picture shows what Picture holds (set by code).
    std::unique_ptr<TExprNode> Source;
    QImage Picture;
    bool KeepAspect = true; // else stretched over the whole box
    bool Center = true;
    int Tag = 0; // free for handlers
    int Border = 0;
    double BorderWidth = 0.2;
    QColor BorderColor = Qt::black;
};

class TReportLine : public TReportObject {
public:
    TReportLine() : TReportObject(Kind::Line) {}
    QLineF Line; // within its band
    double Width = 0.2;
    QColor Color = Qt::black;
};

class TReportFrame : public TReportObject {
public:
    TReportFrame() : TReportObject(Kind::Frame) {}
    double Width = 0.2;
    QColor Color = Qt::black;
    QColor Fill; // invalid: none
};

enum class TBandKind {
    Title,
    PageHeader,
    ColumnHeader,
    MasterData,
    DetailData,
    GroupHeader,
    GroupFooter,
    Child,
    PageFooter,
    Summary
};

struct TReportGroup;
class TReportBand;

// One piece of the report's body: a data band, or a group around one.
struct TReportSection {
    std::unique_ptr<TReportBand> Data;
    std::unique_ptr<TReportGroup> Group;
    TReportBand &DataBand() const;
};

// Records of the inner section with equal values of the condition share one header and footer.
struct TReportGroup {
    std::unique_ptr<TExprNode> Condition;
    std::unique_ptr<TReportBand> Header;
    std::unique_ptr<TReportBand> Footer;
    TReportSection Inner;
};

class TReportBand {
public:
    explicit TReportBand(TBandKind kind) : Kind(kind) {}
    bool IsData() const { return Kind == TBandKind::MasterData || Kind == TBandKind::DetailData; }

    const TBandKind Kind;
    QString Name;
    double Height = 0;
    bool Visible = true;
    bool StartNewPage = false;
    // Page header and footer: whether they print on the first and on the last page.
    bool OnFirstPage = true;
    bool OnLastPage = true;
    std::vector<std::unique_ptr<TReportObject>> Objects;
    std::unique_ptr<TReportBand> Child; // printed right after this band
    // Evaluated after the band's handlers and before its layout (a picture filled by a function).
    std::unique_ptr<TExprNode> OnBeforePrint;
    int SourceLine = 0;

    // Data bands: the dataset alias (none: the need-data event or Rows decide), the key fields
    // that bind a detail to its master (detail field, master field), the rows of a band without
    // dataset or event, and the sections printed after each record.
    QString DataSet;
    QString MasterDataSet;
    std::vector<std::pair<QString, QString>> KeyFields;
    int Rows = 1;
    std::vector<TReportSection> Sections;
};

struct TReportAggregate {
    bool IsSum = true;
    const TExprNode *Expression = nullptr; // of a SUM
    QString BandName;                      // the data band counted
    const TReportBand *Owner = nullptr;    // the band that prints it
};

struct TReportPageSetup {
    double Width = 210; // the paper as it stands, portrait
    double Height = 297;
    bool Landscape = false;
    double LeftMargin = 10;
    double TopMargin = 10;
    double RightMargin = 10;
    double BottomMargin = 10;
    double PaperWidth() const { return Landscape ? Height : Width; }
    double PaperHeight() const { return Landscape ? Width : Height; }
};

// A database object of the template, connected by the report's code (InitDatabase), and a
// read-only query on it: its rows become a dataset under the alias.
struct TReportDatabaseDef {
    QString Name;
};
struct TReportQueryDef {
    QString Alias;
    QString Database;
    QString Sql;
};

class TReportTemplate {
public:
    QString Name;
    std::vector<TReportDatabaseDef> Databases;
    std::vector<TReportQueryDef> Queries;
    // Evaluated in order when the report starts, before the queries open.
    std::vector<std::unique_ptr<TExprNode>> OnStart;
    TReportPageSetup Page;
    std::unique_ptr<TReportBand> Title;
    std::unique_ptr<TReportBand> PageHeader;
    std::unique_ptr<TReportBand> ColumnHeader;
    std::unique_ptr<TReportBand> PageFooter;
    std::unique_ptr<TReportBand> Summary;
    std::vector<TReportSection> Body;
    std::vector<TReportAggregate> Aggregates;
    bool UsesTotalPages = false;

    // Every band, children and nested sections included.
    void ForEachBand(const std::function<void(TReportBand &)> &visit) const;
    TReportBand *FindBand(const QString &name) const;
    TReportObject *FindObject(const QString &name) const;
};
