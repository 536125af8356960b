// Reading a workbook: the parts of its ZIP package through TinyXML, each part's nesting checked
// before it is parsed, every reference and index checked before it is used.
#include "platform/text/XmlNesting.h"
#include "platform/xlsx/Damaged.h"
#include "platform/zip/Archive.h"

#include <QHash>
#include <tinyxml.h>

#include <cstring>
#include <limits>

namespace vh::xlsx {

namespace {

// Deeper than any part of a workbook nests.
constexpr int MaxDepth = 64;
// More elements than a part of a real workbook holds (a million cells with their values); TinyXML
// takes some 200 bytes for each, so a small package unpacking to a flood of tags is refused first.
constexpr qsizetype MaxElements = 2'000'000;

// The start tags of a text: every '<' not opening an end tag, an upper bound of TinyXML's elements.
qsizetype startTags(const QByteArray &text)
{
    // Example: "<a><b/></a>" counts 2, for "<a>" and "<b/>". Comments, declarations and CDATA
    // sections count as well, so the result can exceed the number of elements but not fall below
    // it. The size test comes first, so a '<' that is the last byte counts without reading past
    // the end.
    qsizetype tags = 0;
    for (qsizetype at = text.indexOf('<'); at >= 0; at = text.indexOf('<', at + 1))
        tags += at + 1 == text.size() || text[at + 1] != '/';
    return tags;
}

// Gives the parts of one package as checked XML documents. The archive's exceptions are caught
// here and reported as damage, so callers deal with one kind of error.
class Package {
public:
    // The try stands before the initialiser list because a block inside the constructor's body
    // would not catch what m_zip's own constructor throws.
    explicit Package(const QByteArray &bytes)
    try : m_zip(bytes, vh::zip::NameCodePage::Utf8) {
    } catch (const vh::zip::Error &) {
        damaged(QStringLiteral("это не архив книги"));
    }

    bool has(const QString &part) const { return m_zip.contains(part); }

    // The part parsed; a missing one is damage when required, an empty document otherwise.
    std::unique_ptr<TiXmlDocument> xml(const QString &part, bool required = true) const
    {
        auto doc = std::make_unique<TiXmlDocument>();
        if (!has(part)) {
            if (required)
                damaged(QStringLiteral("нет части %1").arg(part));
            // This document has no root element. attr, child and eachChild all accept null, so
            // readers of optional parts run through without finding anything and need no test of
            // their own.
            return doc;
        }
        QByteArray text;
        try {
            text = m_zip.extract(part);
        } catch (const vh::zip::Error &) {
            damaged(QStringLiteral("часть %1 не читается").arg(part));
        }
        // Both limits are tested on the raw bytes because Parse builds the whole tree in memory
        // and descends one call deeper for each nested element; once it has started, it is too
        // late to refuse the part.
        if (startTags(text) > MaxElements)
            damaged(QStringLiteral("в части %1 больше %2 элементов").arg(part).arg(MaxElements));
        if (!utf8XmlNestingWithin(text, MaxDepth))
            damaged(QStringLiteral("часть %1 не читается").arg(part));
        {
            // Texts keep their line breaks and runs of blanks; TinyXML's switch is global, so it is
            // put back at once.
            const bool condensed = TiXmlBase::IsWhiteSpaceCondensed();
            TiXmlBase::SetCondenseWhiteSpace(false);
            doc->Parse(text.constData(), nullptr, TIXML_ENCODING_UTF8);
            TiXmlBase::SetCondenseWhiteSpace(condensed);
        }
        // A document returned for a part that exists therefore has a root element; only the
        // missing optional part above comes back without one.
        if (doc->Error() || !doc->RootElement())
            damaged(QStringLiteral("часть %1 не читается").arg(part));
        return doc;
    }

private:
    vh::zip::Archive m_zip;
};

// A missing element, a missing attribute and an empty attribute all give an empty string, so
// attr(child(...), ...) needs no checks between the steps. The name is matched with its prefix,
// unlike element names in named().
QString attr(const TiXmlElement *e, const char *name)
{
    const char *value = e ? e->Attribute(name) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

// A name without its namespace prefix ("x:row" is "row").
bool named(const TiXmlElement *e, const char *name)
{
    // The element must not be null here; child and eachChild call this only from inside their
    // loops.
    const char *full = e->Value();
    const char *colon = std::strchr(full, ':');
    return std::strcmp(colon ? colon + 1 : full, name) == 0;
}

// Looks at direct children only and returns the first match. A null parent gives null, which lets
// calls be nested along a path of elements.
const TiXmlElement *child(const TiXmlElement *e, const char *name)
{
    for (const TiXmlElement *c = e ? e->FirstChildElement() : nullptr; c; c = c->NextSiblingElement())
        if (named(c, name))
            return c;
    return nullptr;
}

// Visits the matching direct children in document order. A return inside the visitor skips just
// that one element; an exception ends the whole walk.
template <class Visit>
void eachChild(const TiXmlElement *e, const char *name, Visit visit)
{
    for (const TiXmlElement *c = e ? e->FirstChildElement() : nullptr; c; c = c->NextSiblingElement())
        if (named(c, name))
            visit(c);
}

// The text of an element and of all its t descendants (a rich-text string is split into runs).
QString allText(const TiXmlElement *e)
{
    // A direct t decides the result and the runs are then not looked at. Otherwise the r children
    // are joined in order: runs holding "ab" and "c" give "abc". Text under other children, such
    // as phonetic hints, is left out. GetText is null for an element without text, hence the
    // fallback to "".
    if (const TiXmlElement *t = child(e, "t"))
        return QString::fromUtf8(t->GetText() ? t->GetText() : "");
    QString text;
    eachChild(e, "r", [&](const TiXmlElement *run) { text += allText(run); });
    return text;
}

// Both bounds are inclusive. The text is parsed as 64 bits, so 3000000000 fails the range test
// instead of wrapping, and the cast at the end cannot lose anything. Empty text is no number and
// counts as damage; "what" opens the message.
int number(const QString &text, int low, int high, const QString &what)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < low || value > high)
        damaged(QStringLiteral("%1 \"%2\"").arg(what, text));
    return static_cast<int>(value);
}

// A target of a relationships part, resolved against the folder of the part that owns it.
QHash<QString, QString> relationships(const Package &package, const QString &part)
{
    // "xl/workbook.xml" has the folder "xl/" and the relationships part
    // "xl/_rels/workbook.xml.rels". Without a slash lastIndexOf gives -1, so the folder is empty
    // and the whole name is kept.
    const qsizetype slash = part.lastIndexOf(u'/');
    const QString folder = part.left(slash + 1);
    const QString rels = folder + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
    QHash<QString, QString> targets;
    // Not required: a part without relationships, such as a plain sheet, gives an empty map.
    const auto doc = package.xml(rels, false);
    eachChild(doc->RootElement(), "Relationship", [&](const TiXmlElement *r) {
        QString target = attr(r, "Target");
        if (target.startsWith(u'/'))
            target = target.mid(1);
        else
            target = folder + target;
        // "xl/worksheets/../comments1.xml" is "xl/comments1.xml".
        QStringList parts;
        // Skipping empty pieces also removes doubled slashes. A ".." with nothing left to remove
        // is ignored, so the path stays inside the package.
        for (const QString &piece : target.split(u'/', Qt::SkipEmptyParts)) {
            if (piece == QLatin1String(".."))
                parts.isEmpty() ? void() : parts.removeLast();
            else if (piece != QLatin1String("."))
                parts << piece;
        }
        // The key is the Id by which the owning part refers to the target; if an Id occurs twice,
        // the later target replaces the earlier.
        targets.insert(attr(r, "Id"), parts.join(u'/'));
    });
    return targets;
}

// One entry of cellXfs with its font, fill and format indexes already resolved, so cells can copy
// the values directly. An invalid colour means automatic for the font and none for the fill.
struct Style {
    QString numberFormat;
    bool bold = false, centred = false;
    QColor font, fill;
};

// Takes only the eight-digit ARGB form and drops the alpha: "FFFF0000" masked with 0xFFFFFF is
// FF0000, red. A colour given in another way, by theme for instance, has no rgb attribute and
// comes back invalid.
QColor colour(const TiXmlElement *e)
{
    const QString argb = attr(e, "rgb");
    if (argb.size() != 8)
        return {};
    bool ok = false;
    const uint value = argb.toUInt(&ok, 16);
    return ok ? QColor::fromRgb(value & 0xFFFFFF) : QColor();
}

// Formats that a styles part may use by id without spelling them out. An id with no case here
// gives an empty string, which a cell takes as its column's format or General.
QString builtInFormat(int id)
{
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 49:
        return QStringLiteral("@");
    default:
        return {};
    }
}

// Number formats, fonts and fills are collected first because the cellXfs entries refer to them by
// id or position. The position in the returned list is the style number used by cells and columns,
// so with an empty list any style number they give is damage.
std::vector<Style> readStyles(const Package &package, const QString &part)
{
    std::vector<Style> styles;
    if (part.isEmpty())
        return styles;
    const auto doc = package.xml(part, false);
    const TiXmlElement *root = doc->RootElement();
    QHash<int, QString> formats;
    eachChild(child(root, "numFmts"), "numFmt", [&](const TiXmlElement *f) {
        formats.insert(number(attr(f, "numFmtId"), 0, 100000, QStringLiteral("номер формата")), attr(f, "formatCode"));
    });
    std::vector<std::pair<bool, QColor>> fonts;
    eachChild(child(root, "fonts"), "font",
              [&](const TiXmlElement *f) { fonts.emplace_back(child(f, "b") != nullptr, colour(child(f, "color"))); });
    std::vector<QColor> fills;
    eachChild(child(root, "fills"), "fill", [&](const TiXmlElement *f) {
        const TiXmlElement *pattern = child(f, "patternFill");
        // A fill that is not solid still adds an invalid colour; leaving it out would shift the
        // positions that fillId counts by.
        fills.push_back(attr(pattern, "patternType") == QLatin1String("solid") ? colour(child(pattern, "fgColor"))
                                                                               : QColor());
    });
    eachChild(child(root, "cellXfs"), "xf", [&](const TiXmlElement *xf) {
        Style style;
        const int format = number(attr(xf, "numFmtId").isEmpty() ? QStringLiteral("0") : attr(xf, "numFmtId"), 0,
                                  100000, QStringLiteral("номер формата"));
        // A format listed in the part wins over the built-in one with the same id.
        style.numberFormat = formats.value(format, builtInFormat(format));
        style.centred = attr(child(xf, "alignment"), "horizontal") == QLatin1String("center");
        // An absent attribute gives nullopt and leaves the style's defaults in place; an index at
        // or beyond count is damage, so the lookups below stay within their lists.
        const auto index = [&](const char *name, size_t count) -> std::optional<size_t> {
            const QString text = attr(xf, name);
            if (text.isEmpty())
                return std::nullopt;
            const int i = number(text, 0, std::numeric_limits<int>::max(), QStringLiteral("индекс стиля"));
            if (static_cast<size_t>(i) >= count)
                damaged(QStringLiteral("индекс стиля %1 вне списка").arg(i));
            return static_cast<size_t>(i);
        };
        if (const auto font = index("fontId", fonts.size())) {
            style.bold = fonts[*font].first;
            style.font = fonts[*font].second;
        }
        if (const auto fill = index("fillId", fills.size()))
            style.fill = fills[*fill];
        styles.push_back(style);
    });
    return styles;
}

QStringList readSharedStrings(const Package &package, const QString &part)
{
    QStringList strings;
    if (part.isEmpty())
        return strings;
    const auto doc = package.xml(part, false);
    // An empty string is added too, since cells refer to these entries by position.
    eachChild(doc->RootElement(), "si", [&](const TiXmlElement *si) { strings << allText(si); });
    return strings;
}

// Turns "B12" into row 12, column 2, and treats anything parseCellName rejects as damage, so
// callers get a place inside the sheet.
std::pair<int, int> place(const QString &reference)
{
    const auto at = parseCellName(reference);
    if (!at)
        damaged(QStringLiteral("ссылка на ячейку \"%1\"").arg(reference));
    return *at;
}

void readComments(const Package &package, const QString &part, Sheet &sheet)
{
    const auto doc = package.xml(part, false);
    eachChild(child(doc->RootElement(), "commentList"), "comment", [&](const TiXmlElement *c) {
        const auto [row, column] = place(attr(c, "ref"));
        // A comment may sit on a cell the sheet data did not list; cell() then creates it, and it
        // keeps the kind Empty.
        sheet.cell(row, column).comment = allText(child(c, "text"));
    });
}

// Fills one cell in three steps: look, formula, value. A cell with a style but no value or formula
// keeps the kind Empty and still carries its look.
void readCell(const TiXmlElement *c, Sheet &sheet, const std::vector<Style> &styles, const QStringList &strings)
{
    const auto [row, column] = place(attr(c, "r"));
    Cell &cell = sheet.cell(row, column);
    const QString style = attr(c, "s");
    if (!style.isEmpty()) {
        const int s = number(style, 0, std::numeric_limits<int>::max(), QStringLiteral("индекс стиля"));
        if (static_cast<size_t>(s) >= styles.size())
            damaged(QStringLiteral("индекс стиля %1 вне списка").arg(s));
        const Style &look = styles[static_cast<size_t>(s)];
        cell.numberFormat = look.numberFormat;
        cell.bold = look.bold;
        cell.centred = look.centred;
        cell.fontColour = look.font;
        cell.fill = look.fill;
    }
    const QString type = attr(c, "t");
    const TiXmlElement *v = child(c, "v");
    const QString value = v && v->GetText() ? QString::fromUtf8(v->GetText()) : QString();
    const TiXmlElement *f = child(c, "f");
    if (f) {
        // Set before the value is read: the str, e, b and plain number branches below change the
        // kind only when there is no formula, so their value becomes the formula's cached result.
        cell.kind = Cell::Kind::Formula;
        cell.formula = QString::fromUtf8(f->GetText() ? f->GetText() : "");
        // openpyxl writes an empty value; only a text result may be empty.
        cell.cached = !value.isEmpty() || type == QLatin1String("str");
    }
    if (type == QLatin1String("s")) {
        // Here v holds a position in the shared strings, not the text itself; an empty v fails in
        // number().
        const int index = number(value, 0, std::numeric_limits<int>::max(), QStringLiteral("индекс строки"));
        if (index >= strings.size())
            damaged(QStringLiteral("индекс строки %1 вне списка").arg(index));
        cell.kind = Cell::Kind::Text;
        cell.text = strings[index];
    } else if (type == QLatin1String("inlineStr")) {
        cell.kind = Cell::Kind::Text;
        cell.text = allText(child(c, "is"));
    } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
        // An error value, such as "#N/A", is kept as its text like a string result.
        cell.text = value;
        cell.cachedText = true;
        if (!f)
            cell.kind = Cell::Kind::Text;
    } else if (type == QLatin1String("b")) {
        cell.number = value.toDouble();
        if (!f)
            cell.kind = Cell::Kind::Number;
    } else if (!value.isEmpty()) {
        // Reached for a plain number, with or without a type attribute. An empty value does not
        // get here, so the cell stays Empty, or a formula without a cached value.
        bool ok = false;
        cell.number = value.toDouble(&ok);
        if (!ok)
            damaged(QStringLiteral("число \"%1\" в %2").arg(value, attr(c, "r")));
        if (!f)
            cell.kind = Cell::Kind::Number;
    }
}

void readSheet(const Package &package, const QString &part, Sheet &sheet, const std::vector<Style> &styles,
               const QStringList &strings)
{
    const auto doc = package.xml(part);
    const TiXmlElement *root = doc->RootElement();
    eachChild(child(root, "cols"), "col", [&](const TiXmlElement *col) {
        const int first = number(attr(col, "min"), 1, MaxColumns, QStringLiteral("столбец"));
        // The first column is the lower bound, so a reversed range is damage.
        const int last = number(attr(col, "max"), first, MaxColumns, QStringLiteral("столбец"));
        const QString style = attr(col, "style");
        QString format;
        if (!style.isEmpty()) {
            const int s = number(style, 0, std::numeric_limits<int>::max(), QStringLiteral("индекс стиля"));
            if (static_cast<size_t>(s) >= styles.size())
                damaged(QStringLiteral("индекс стиля %1 вне списка").arg(s));
            format = styles[static_cast<size_t>(s)].numberFormat;
        }
        // A range of the columns of the rest of the sheet is the default, not one column each.
        if (last - first > 1024)
            return;
        for (int c = first; c <= last; ++c) {
            Column &column = sheet.column(c);
            // A missing width converts to 0, which Column takes as the default.
            column.width = attr(col, "width").toDouble();
            column.numberFormat = format;
        }
    });
    eachChild(child(child(root, "sheetViews"), "sheetView"), "pane", [&](const TiXmlElement *pane) {
        // A pane that is merely split is ignored. For a frozen one "A2" gives row 2, column 1: row
        // 1 stays in view and no column does.
        if (attr(pane, "state") == QLatin1String("frozen") || attr(pane, "state") == QLatin1String("frozenSplit"))
            sheet.frozenAt = place(attr(pane, "topLeftCell"));
    });
    eachChild(child(root, "sheetData"), "row", [&](const TiXmlElement *row) {
        eachChild(row, "c", [&](const TiXmlElement *c) { readCell(c, sheet, styles, strings); });
    });
    if (const TiXmlElement *filter = child(root, "autoFilter"))
        sheet.filterRow = place(attr(filter, "ref").section(u':', 0, 0)).first;
    const QHash<QString, QString> links = relationships(package, part);
    // Comments are recognised by the file name of the link's target, such as "xl/comments1.xml",
    // and a link to a part the package lacks is passed over.
    for (auto it = links.cbegin(); it != links.cend(); ++it)
        if (it.value().section(u'/', -1).startsWith(QLatin1String("comments")) && package.has(it.value()))
            readComments(package, it.value(), sheet);
}

} // namespace

// Styles and shared strings are read before any sheet because cells hold only indexes into them.
// Sheets are added in the order the workbook part lists them, and damage in any of them ends the
// whole read.
Workbook readWorkbook(const QByteArray &bytes)
{
    const Package package(bytes);
    const QString bookPart = QStringLiteral("xl/workbook.xml");
    const auto book = package.xml(bookPart);
    const QHash<QString, QString> links = relationships(package, bookPart);
    // Both stay empty when no link ends in the expected file name; the lists are then empty, and a
    // cell that refers to one of them is damage.
    QString stylesPart, stringsPart;
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        const QString file = it.value().section(u'/', -1);
        if (file == QLatin1String("styles.xml"))
            stylesPart = it.value();
        else if (file == QLatin1String("sharedStrings.xml"))
            stringsPart = it.value();
    }
    const std::vector<Style> styles = readStyles(package, stylesPart);
    const QStringList strings = readSharedStrings(package, stringsPart);
    Workbook workbook;
    eachChild(child(book->RootElement(), "sheets"), "sheet", [&](const TiXmlElement *s) {
        // The sheet's r:id is looked up among the workbook's relationships; an Id that is absent
        // there gives an empty string.
        const QString part = links.value(attr(s, "r:id"));
        if (part.isEmpty())
            damaged(QStringLiteral("лист \"%1\" без части").arg(attr(s, "name")));
        // The reference from addSheet points into the workbook's vector, and adding the next sheet
        // may move its elements, so each sheet is filled completely before another is added.
        readSheet(package, part, workbook.addSheet(attr(s, "name")), styles, strings);
    });
    return workbook;
}

} // namespace vh::xlsx
