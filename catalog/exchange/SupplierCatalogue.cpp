/*
 * Converts the supplier catalogue between Windows-1251 XML and records of seven strings, and
 * merges marked items into a stored one. The usual path is ReadSupplierCatalogue,
 * MergeSupplierCatalogue, WriteSupplierCatalogue, with the read left out when nothing is stored
 * yet. A slot's index in a record is its attribute's index in HeaderAttributes or ItemAttributes,
 * so a change of order there also affects the slots that are set by number here.
 */
#include "catalog/exchange/SupplierCatalogue.h"

#include "platform/text/Encoding.h"
#include "platform/text/XmlNesting.h"

#include <cmath>
#include <tinyxml.h>

namespace {

// Far deeper than the catalogue's three levels, far below what would exhaust the stack.
constexpr int MaxCatalogueNesting = 64;

// Slot i takes the attribute names[i]; Attribute gives null for an absent one, and the slot then
// stays empty.
template <std::size_t N>
TCatalogueRecord RecordOf(const TiXmlElement &element, const std::array<const char *, N> &names)
{
    TCatalogueRecord record;
    for (std::size_t i = 0; i < N; ++i)
        if (const char *value = element.Attribute(names[i]))
            record[i] = vh::text::fromCp1251(QByteArray(value));
    return record;
}

// Writes all the attributes, empty ones too. The new element belongs to the caller until
// LinkEndChild hands it to the document.
template <std::size_t N>
TiXmlElement *ElementOf(const char *name, const TCatalogueRecord &record, const std::array<const char *, N> &names)
{
    auto *element = new TiXmlElement(name);
    for (std::size_t i = 0; i < N; ++i)
        element->SetAttribute(names[i], vh::text::toCp1251(record[i]).toStdString());
    return element;
}

} // namespace

TSupplierCatalogue ReadSupplierCatalogue(const QByteArray &bytes)
{
    // Has to come before Parse: the parser recurses into nested elements, so deep input would use
    // up the stack before an error could be reported.
    if (!xmlNestingWithin(bytes, MaxCatalogueNesting))
        throw TCatalogueUnreadable("the catalogue is not readable XML");
    TiXmlDocument document;
    // The legacy encoding makes the parser leave the bytes as they are, and RecordOf then decodes
    // them from Windows-1251.
    document.Parse(bytes.constData(), nullptr, TIXML_ENCODING_LEGACY);
    if (document.Error())
        throw TCatalogueUnreadable(document.ErrorDesc());
    const TiXmlElement *root = document.FirstChildElement();
    if (!root)
        throw TCatalogueUnreadable("the catalogue has no root element");
    const TiXmlElement *data = root->FirstChildElement("Data");
    if (!data)
        throw TCatalogueUnreadable("the catalogue has no Data element");
    TSupplierCatalogue catalogue;
    // Headers are children of the root, beside Data and not inside it.
    for (const TiXmlElement *header = root->FirstChildElement("Header"); header;
         header = header->NextSiblingElement("Header"))
        catalogue.Headers.push_back(RecordOf(*header, HeaderAttributes));
    for (const TiXmlElement *item = data->FirstChildElement("d"); item; item = item->NextSiblingElement("d"))
        catalogue.Items.push_back(RecordOf(*item, ItemAttributes));
    return catalogue;
}

QByteArray WriteSupplierCatalogue(const TSupplierCatalogue &catalogue)
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "windows-1251", ""));
    auto *root = new TiXmlElement("root");
    document.LinkEndChild(root);
    for (const TCatalogueRecord &header : catalogue.Headers)
        root->LinkEndChild(ElementOf("Header", header, HeaderAttributes));
    auto *data = new TiXmlElement("Data");
    root->LinkEndChild(data);
    for (const TCatalogueRecord &item : catalogue.Items)
        data->LinkEndChild(ElementOf("d", item, ItemAttributes));
    TiXmlPrinter printer;
    document.Accept(&printer);
    return QByteArray(printer.CStr(), static_cast<qsizetype>(printer.Size()));
}

// Slot 0 is Nummer and slot 3 is Name1; the other slots stay empty.
std::vector<TCatalogueRecord> DefaultCatalogueHeaders(const QString &firmShortName)
{
    TCatalogueRecord first, second;
    first[0] = QStringLiteral("01/");
    first[3] = firmShortName;
    second[0] = QStringLiteral("02/");
    return {first, second};
}

// Reading stops at the first character that is no digit: " 42abc" gives 42, while "-" and "abc"
// give none.
std::optional<int64_t> StoredItemId(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        negative = text[at++] == u'-';
    const qsizetype digitsFrom = at;
    int64_t value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        // The limit leaves room for one more digit: a value that passes can be multiplied by 10
        // and have 9 added without overflow.
        if (value > (INT64_MAX - 9) / 10)
            return std::nullopt; // no item has such an ID
        value = value * 10 + (text[at].unicode() - u'0');
    }
    if (at == digitsFrom)
        return std::nullopt;
    return negative ? -value : value;
}

// The values follow the order of ItemAttributes.
TCatalogueRecord NewCatalogueRecord(const TCatalogueItem &item)
{
    const double gabar = item.Gabar.value_or(0.0);
    // Converting NaN, an infinity or a value beyond the 64-bit range to an integer is undefined,
    // so these are written as 0, as is a missing size. A size of 3.7 becomes 3 and -3.7 becomes
    // -3.
    const bool inRange = std::isfinite(gabar) && std::fabs(gabar) < 9.0e18;
    return {QString::number(item.Id),
            QString(),
            QStringLiteral("1"),
            item.Descr,
            item.Color,
            QString::number(inRange ? static_cast<int64_t>(std::trunc(gabar)) : 0),
            item.Units ? item.Units->trimmed() : QString()};
}

// The result holds marked items only; a stored item that is not marked drops out. Stored headers
// are kept even when replace is set.
TSupplierCatalogue MergeSupplierCatalogue(const std::optional<TSupplierCatalogue> &stored,
                                          const std::vector<TCatalogueItem> &marked, bool replace,
                                          const QString &firmShortName)
{
    TSupplierCatalogue result;
    result.Headers = stored ? stored->Headers : DefaultCatalogueHeaders(firmShortName);
    for (const TCatalogueItem &item : marked) {
        const TCatalogueRecord *kept = nullptr;
        if (stored && !replace)
            for (const TCatalogueRecord &old : stored->Items)
                if (StoredItemId(old[0]) == item.Id) {
                    // The first stored record with the ID wins. A stored ID that can't be read is
                    // an empty optional, which equals no item's ID.
                    kept = &old;
                    break;
                }
        if (!kept) {
            result.Items.push_back(NewCatalogueRecord(item));
            continue;
        }
        TCatalogueRecord record = *kept;
        // Rewrites the ID in plain form, so a stored " 42" becomes "42"; the other six texts stay
        // as stored.
        record[0] = QString::number(item.Id);
        result.Items.push_back(record);
    }
    return result;
}
