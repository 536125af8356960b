#pragma once
#include "designer/reports/engine/ReportTemplate.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <vector>

// A prepared report: pages of placed texts, lines, frames and pictures, in millimetres from the
// paper's top left corner. It is what the preview shows, the printer and the exports take, and
// what a ".rpt" file keeps.
struct TPreparedItem {
    enum class Kind : uint8_t { Text = 1, Line = 2, Frame = 3, Image = 4 };
    Kind ItemKind = Kind::Text;
    QRectF Rect;
    QLineF Line; // a line's ends
    QString Text;
    TReportFont Font;
    int Align = Qt::AlignLeft | Qt::AlignTop;
    bool WordWrap = true;
    int Border = 0; // BorderSide bits; a frame is bordered all round
    double BorderWidth = 0;
    QColor BorderColor = Qt::black;
    QColor Fill; // invalid: none
    QImage Image;
};

struct TPreparedPage {
    double Width = 210;
    double Height = 297;
    std::vector<TPreparedItem> Items;
};

struct TPreparedReport {
    QString Name;
    std::vector<TPreparedPage> Pages;
    int PageCount() const { return static_cast<int>(Pages.size()); }
};

// The inner margin between a text box's edge and its text.
inline constexpr double TextPadding = 0.5;

// The ".rpt" form: field by field, pictures as PNG. Reading throws vh::bin::FormatError for a
// damaged or truncated file.
QByteArray WritePreparedReport(const TPreparedReport &report);
TPreparedReport ReadPreparedReport(const QByteArray &bytes);
