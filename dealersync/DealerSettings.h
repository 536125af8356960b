#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

class TiXmlDocument;
class TiXmlElement;

namespace vh::dealersync {

// A settings file that cannot be used; the text is what the user is shown.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The attributes of one "Table" element.
struct TTableRule {
    QString Name;
    QString Descr;
    bool NotImp = false;
    bool NotClear = false;
    QString FilterDescr;
    QString FilterTable;
    QString FilterField;
    QString FilterID;
};

// One line of the table list: the display name (also the package entry) and the table.
struct TTableLine {
    QString Descr;
    QString Name;
};

// "dealerpack.xml", kept beside the program: the tables the tool knows, the dealers' exclusions
// and the price-base script. The document stays in memory for the program's life.
class TDealerSettings {
public:
    static constexpr char FileName[] = "dealerpack.xml";
    // Deeper nesting than this is no settings file of ours.
    static constexpr int MaxNesting = 32;

    TDealerSettings();
    ~TDealerSettings();

    // Windows-1251 XML. Throws SettingsError with the parser's description, "Нет корневого
    // элемента" or "Не описан раздел Tables"; the lists are filled as far as the file allowed.
    void Load(const QByteArray &xml);

    // In settings order; a Descr given twice keeps its first place and the later Name.
    const QList<TTableLine> &TableList() const { return m_tableList; }
    void SetTableList(const QList<TTableLine> &lines) { m_tableList = lines; }
    // The table of a Descr; empty when the list has none.
    QString NameOf(const QString &descr) const;
    // The first "Table" element naming the table; all empty when none does.
    TTableRule RuleOf(const QString &name) const;
    // Sorted names of the tables the dealer of that DESCR never receives.
    QStringList NotExportedTables(const QString &dealerDescr) const;
    // The text of "Costs"; empty when there is none.
    QString Costs() const;
    // Replaces the text of "Costs", or adds the element under the root as a CDATA section.
    void SetCosts(const QString &text);
    // The document as Windows-1251 XML, for writing back.
    QByteArray Save() const;

private:
    const TiXmlElement *root() const;

    std::unique_ptr<TiXmlDocument> m_document;
    QList<TTableLine> m_tableList;
};

} // namespace vh::dealersync
