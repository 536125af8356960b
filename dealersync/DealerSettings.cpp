/*
 * Reads the settings XML with TinyXML and answers lookups on it. Load comes first: it keeps the
 * document and builds the table list from it. NameOf uses that list, while RuleOf,
 * NotExportedTables and Costs search the document, so SetTableList affects NameOf but neither
 * RuleOf nor Save. Before a Load the lookups return empty results and SetCosts throws. Text is
 * converted from Windows-1251 on reading and back in SetCosts.
 */
#include "dealersync/DealerSettings.h"

#include "platform/text/Encoding.h"
#include "platform/text/XmlNesting.h"

#include <tinyxml.h>

#include <algorithm>

namespace vh::dealersync {
namespace {

// A missing attribute gives an empty string, so callers cannot tell it from an empty one.
QString attribute(const TiXmlElement &element, const char *name)
{
    const char *value = element.Attribute(name);
    return value ? text::fromCp1251(QByteArray(value)) : QString();
}

// A decimal integer; missing or not a number counts as 0.
int number(const TiXmlElement &element, const char *name)
{
    // For the flags NotImp and NotClear any nonzero number means set: " 1 " counts as 1, while
    // "yes" counts as 0 and leaves the flag off.
    bool ok = false;
    const int value = attribute(element, name).trimmed().toInt(&ok);
    return ok ? value : 0;
}

TTableRule ruleOf(const TiXmlElement &table)
{
    TTableRule rule;
    rule.Name = attribute(table, "Name");
    rule.Descr = attribute(table, "Descr");
    rule.NotImp = number(table, "NotImp") != 0;
    rule.NotClear = number(table, "NotClear") != 0;
    rule.FilterDescr = attribute(table, "FilterDescr");
    rule.FilterTable = attribute(table, "FilterTable");
    rule.FilterField = attribute(table, "FilterField");
    rule.FilterID = attribute(table, "FilterID");
    return rule;
}

} // namespace

// Defined here because the header only declares TiXmlDocument, and unique_ptr needs the complete
// type to delete it.
TDealerSettings::TDealerSettings() = default;
TDealerSettings::~TDealerSettings() = default;

void TDealerSettings::Load(const QByteArray &xml)
{
    // The old document and list go before any check, so a failed Load does not bring back the
    // earlier settings.
    m_document = std::make_unique<TiXmlDocument>();
    m_tableList.clear();
    // Tested before Parse because TinyXML descends into nested elements by recursion, and very
    // deep input could exhaust the stack.
    if (!xmlNestingWithin(xml, MaxNesting))
        throw SettingsError("Файл настроек не является документом XML");
    // The legacy encoding leaves the bytes unconverted, so attribute() can decode them as
    // Windows-1251.
    m_document->Parse(xml.constData(), nullptr, TIXML_ENCODING_LEGACY);
    if (m_document->Error())
        throw SettingsError(m_document->ErrorDesc());
    if (!root())
        throw SettingsError("Нет корневого элемента");
    const TiXmlElement *tables = root()->FirstChildElement("Tables");
    if (!tables)
        throw SettingsError("Не описан раздел Tables");
    for (const TiXmlElement *table = tables->FirstChildElement("Table"); table;
         table = table->NextSiblingElement("Table")) {
        const TTableRule rule = ruleOf(*table);
        auto same = std::find_if(m_tableList.begin(), m_tableList.end(),
                                 [&](const TTableLine &line) { return line.Descr == rule.Descr; });
        // Lines A=T1, B=T2, A=T3 end up as A=T3, B=T2.
        if (same != m_tableList.end())
            same->Name = rule.Name;
        else
            m_tableList.append({rule.Descr, rule.Name});
    }
}

const TiXmlElement *TDealerSettings::root() const
{
    return m_document ? m_document->FirstChildElement() : nullptr;
}

QString TDealerSettings::NameOf(const QString &descr) const
{
    for (const TTableLine &line : m_tableList)
        if (line.Descr == descr)
            return line.Name;
    return QString();
}

TTableRule TDealerSettings::RuleOf(const QString &name) const
{
    const TiXmlElement *tables = root() ? root()->FirstChildElement("Tables") : nullptr;
    // An empty name is refused, as it would otherwise match the first element that has no Name
    // attribute.
    if (tables && !name.isEmpty())
        for (const TiXmlElement *table = tables->FirstChildElement("Table"); table;
             table = table->NextSiblingElement("Table"))
            if (attribute(*table, "Name") == name)
                return ruleOf(*table);
    return TTableRule();
}

QStringList TDealerSettings::NotExportedTables(const QString &dealerDescr) const
{
    QStringList names;
    const TiXmlElement *dealers = root() ? root()->FirstChildElement("Dealers") : nullptr;
    if (!dealers)
        return names;
    for (const TiXmlElement *dealer = dealers->FirstChildElement("Dealer"); dealer;
         dealer = dealer->NextSiblingElement("Dealer")) {
        if (attribute(*dealer, "Name") != dealerDescr)
            continue;
        for (const TiXmlElement *table = dealer->FirstChildElement("NotExpTbl"); table;
             table = table->NextSiblingElement("NotExpTbl"))
            names.append(attribute(*table, "Name"));
        // Only the first Dealer element with this name counts; later ones are not merged in.
        break;
    }
    names.sort();
    return names;
}

QString TDealerSettings::Costs() const
{
    const TiXmlElement *costs = root() ? root()->FirstChildElement("Costs") : nullptr;
    // GetText returns null unless the element's first child is text, which includes a CDATA
    // section.
    const char *text = costs ? costs->GetText() : nullptr;
    return text ? text::fromCp1251(QByteArray(text)) : QString();
}

void TDealerSettings::SetCosts(const QString &text)
{
    TiXmlElement *top = m_document ? m_document->RootElement() : nullptr;
    if (!top)
        throw SettingsError("Нет корневого элемента");
    TiXmlElement *costs = top->FirstChildElement("Costs");
    // InsertEndChild stores a copy owned by the document and returns it, so the edits below must
    // go through the returned pointer and not the temporary.
    if (!costs)
        costs = top->InsertEndChild(TiXmlElement("Costs"))->ToElement();
    // Removes the old content but keeps the element and its attributes.
    costs->Clear();
    TiXmlText content(text::toCp1251(text).constData());
    // As CDATA, characters such as < and & are written unescaped and line breaks in the script are
    // kept.
    content.SetCDATA(true);
    costs->InsertEndChild(content);
}

QByteArray TDealerSettings::Save() const
{
    TiXmlPrinter printer;
    // Without a loaded document the result is empty.
    if (m_document)
        m_document->Accept(&printer);
    return QByteArray(printer.CStr(), static_cast<qsizetype>(printer.Size()));
}

} // namespace vh::dealersync
