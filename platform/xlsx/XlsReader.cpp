// Reading a workbook of the old binary format (BIFF8, written by Excel 97 to 2003 and by most
// programs since) from its compound document. Every record's length, every string's size and every
// index is checked against the bytes before it is used, and cells are kept as they come, so nothing
// is allocated by a count the file declares. Formulas (whose results would read as empty) and a
// password are refused; numbers shown as dates read as their ISO text.
#include "platform/text/DateDouble.h"
#include "platform/xlsx/CompoundFile.h"
#include "platform/xlsx/Damaged.h"

#include <QByteArrayView>
#include <QFile>
#include <QHash>

#include <bit>
#include <vector>

namespace vh::xlsx {

namespace {

// The format's own limits: 65536 rows of 256 columns.
constexpr quint32 MaxBinaryRows = 65536;
constexpr quint32 MaxBinaryColumns = 256;
constexpr quint16 Biff8 = 0x0600;

namespace Type {
constexpr quint16 Bof = 0x0809, Eof = 0x000A, Continue = 0x003C, FilePass = 0x002F, DateMode = 0x0022;
constexpr quint16 Format = 0x041E, Xf = 0x00E0, Sst = 0x00FC, BoundSheet = 0x0085, Dimensions = 0x0200;
constexpr quint16 LabelSst = 0x00FD, Label = 0x0204, RString = 0x00D6, Number = 0x0203, Rk = 0x027E;
constexpr quint16 MulRk = 0x00BD, BoolErr = 0x0205, Formula = 0x0006, Array = 0x0221, SharedFormula = 0x04BC;
} // namespace Type

struct Record {
    quint16 type = 0;
    QByteArrayView body;
};

// The records of the workbook stream from an offset on, each checked to lie within the stream.
class Records {
public:
    Records(const QByteArray &stream, qsizetype at) : m_stream(stream), m_at(at) {}

    bool atEnd() const { return m_at + 4 > m_stream.size(); }
    qsizetype offset() const { return m_at; }

    Record next()
    {
        if (atEnd())
            damaged(QStringLiteral("запись обрезана"));
        const quint16 type = littleEndian16(m_stream, m_at);
        const quint16 length = littleEndian16(m_stream, m_at + 2);
        if (m_at + 4 + length > m_stream.size())
            damaged(QStringLiteral("запись обрезана"));
        const Record record{type, QByteArrayView(m_stream).sliced(m_at + 4, length)};
        m_at += 4 + length;
        return record;
    }

    // The next record when it continues the one before.
    std::optional<Record> continuation()
    {
        if (atEnd() || littleEndian16(m_stream, m_at) != Type::Continue)
            return std::nullopt;
        return next();
    }

private:
    const QByteArray &m_stream;
    qsizetype m_at;
};

// The bytes of a record and of the records continuing it, read in order. Characters of a string
// that runs on into the next record start there with their width flag again.
class Reader {
public:
    explicit Reader(std::vector<QByteArrayView> parts) : m_parts(std::move(parts)) {}

    quint8 u8()
    {
        skipSpent();
        if (m_part >= m_parts.size())
            damaged(QStringLiteral("запись обрезана"));
        return static_cast<quint8>(m_parts[m_part][m_at++]);
    }
    // Each part read in its own statement: the operands of one expression come in no fixed order.
    quint16 u16()
    {
        const quint16 low = u8();
        return quint16(low | (u8() << 8));
    }
    quint32 u32()
    {
        const quint32 low = u16();
        return low | (quint32(u16()) << 16);
    }
    double f64()
    {
        const quint64 low = u32();
        return std::bit_cast<double>(low | (quint64(u32()) << 32));
    }
    void skip(quint32 bytes)
    {
        for (quint32 i = 0; i < bytes; ++i)
            u8();
    }

    // An XLUnicodeString's characters after its length: the flags, the runs' and the East Asian
    // data's sizes when flagged, the characters, and those data skipped.
    QString string(quint16 characters)
    {
        const quint8 flags = u8();
        const quint16 runs = flags & 0x08 ? u16() : 0;
        const quint32 extended = flags & 0x04 ? u32() : 0;
        QString text;
        bool wide = flags & 0x01;
        for (quint16 i = 0; i < characters; ++i) {
            skipSpent();
            if (i > 0 && m_at == 0 && m_part < m_parts.size())
                wide = u8() & 0x01; // a new record: the rest of the characters carry their own width
            text.append(QChar(wide ? u16() : u8()));
        }
        skip(4 * quint32(runs));
        skip(extended);
        return text;
    }

private:
    void skipSpent()
    {
        while (m_part < m_parts.size() && m_at >= m_parts[m_part].size()) {
            ++m_part;
            m_at = 0;
        }
    }

    std::vector<QByteArrayView> m_parts;
    size_t m_part = 0;
    qsizetype m_at = 0;
};

Reader readerOf(const Record &record) { return Reader({record.body}); }

// Whether a number format shows a date or a time, and which: letters of dates and times outside
// quoted text, escaped characters and bracketed colours or conditions.
struct DateShape {
    bool date = false, time = false;
};

DateShape dateShapeOf(const QString &format)
{
    DateShape shape;
    bool days = false, months = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i].toLower();
        if (c == u'"') {
            const qsizetype end = format.indexOf(u'"', i + 1);
            i = end < 0 ? format.size() : end;
        } else if (c == u'[') {
            // [h], [mm] and [ss] are elapsed times; other brackets hold colours, currencies and
            // conditions.
            const qsizetype end = format.indexOf(u']', i + 1);
            const QString inside = format.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (!inside.isEmpty() && (inside.count(u'h') == inside.size() || inside.count(u'm') == inside.size() ||
                                      inside.count(u's') == inside.size()))
                shape.time = true;
            i = end < 0 ? format.size() : end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown as it is, or fills
        } else if (c == u'd' || c == u'y') {
            days = true;
        } else if (c == u'm') {
            months = true;
        } else if (c == u'h' || c == u's') {
            shape.time = true;
        }
    }
    // "m" beside hours or seconds alone are minutes.
    shape.date = days || (months && !shape.time);
    return shape;
}

DateShape builtInDateShape(quint16 format)
{
    if ((format >= 14 && format <= 17) || (format >= 27 && format <= 31) || (format >= 50 && format <= 58))
        return {true, false};
    if (format == 22)
        return {true, true};
    if ((format >= 18 && format <= 21) || (format >= 32 && format <= 36) || (format >= 45 && format <= 47))
        return {false, true};
    return {};
}

struct BoundSheet {
    quint32 offset = 0;
    QString name;
};

// What the globals of the workbook hold for its sheets.
struct Globals {
    bool from1904 = false;
    QHash<quint16, QString> formats;
    std::vector<quint16> cellFormats; // the number format of each cell style (XF)
    QStringList strings;
    std::vector<BoundSheet> sheets;

    // A style the workbook does not list shows its number as it is.
    DateShape dateShape(quint16 style) const
    {
        if (style >= cellFormats.size())
            return {};
        const quint16 format = cellFormats[style];
        const auto custom = formats.constFind(format);
        return custom != formats.cend() ? dateShapeOf(*custom) : builtInDateShape(format);
    }

    // A number as its cell shows it: a date or a time as its ISO text.
    void take(Sheet &sheet, int row, int column, quint16 style, double value) const
    {
        const DateShape shape = dateShape(style);
        if (!shape.date && !shape.time) {
            sheet.setNumber(row, column, value);
            return;
        }
        // Whole days from 1899-12-30, or from 1904-01-01; before 1900-03-01 the format counts a
        // 29 February 1900 that never was.
        const double days = from1904 ? value + 1462 : value < 61 ? value + 1 : value;
        const QDateTime when = vh::text::dateTimeFromDouble(days);
        if (!when.isValid())
            damaged(QStringLiteral("дата %1").arg(value));
        const char *pattern = shape.date && shape.time ? "yyyy-MM-dd hh:mm:ss" : shape.date ? "yyyy-MM-dd" : "hh:mm:ss";
        sheet.setText(row, column, when.toString(QLatin1String(pattern)));
    }
};

void expectBiff8(const Record &record, quint16 kind)
{
    if (record.type != Type::Bof || record.body.size() < 4)
        damaged(QStringLiteral("нет начала листа"));
    Reader in = readerOf(record);
    const quint16 version = in.u16();
    if (version != Biff8)
        throw Error("Книга сохранена в формате старше Excel 97: сохраните её в формате .xlsx");
    if (in.u16() != kind)
        damaged(QStringLiteral("нет начала листа"));
}

QStringList sharedStrings(const Record &sst, Records &records)
{
    std::vector<QByteArrayView> parts{sst.body};
    while (const std::optional<Record> more = records.continuation())
        parts.push_back(more->body);
    Reader in(std::move(parts));
    in.skip(4); // the count of uses
    const quint32 count = in.u32();
    QStringList strings;
    for (quint32 i = 0; i < count; ++i)
        strings << in.string(in.u16());
    return strings;
}

Globals globalsOf(const QByteArray &stream)
{
    Records records(stream, 0);
    expectBiff8(records.next(), 0x0005);
    Globals globals;
    for (Record record = records.next(); record.type != Type::Eof; record = records.next()) {
        Reader in = readerOf(record);
        switch (record.type) {
        case Type::DateMode:
            globals.from1904 = in.u16() == 1;
            break;
        case Type::Format: {
            const quint16 index = in.u16();
            globals.formats.insert(index, in.string(in.u16()));
            break;
        }
        case Type::Xf:
            in.u16(); // the font
            globals.cellFormats.push_back(in.u16());
            break;
        case Type::Sst:
            globals.strings = sharedStrings(record, records);
            break;
        case Type::BoundSheet: {
            BoundSheet sheet;
            sheet.offset = in.u32();
            in.u8(); // shown or hidden
            const quint8 kind = in.u8();
            sheet.name = in.string(in.u8());
            if (kind == 0) // a worksheet; charts and macros hold no cells
                globals.sheets.push_back(sheet);
            break;
        }
        default:
            break;
        }
    }
    return globals;
}

// A cell's place, checked against the sheet's declared size; rows and columns count from 1.
struct Place {
    int row, column;
};

class SheetReader {
public:
    SheetReader(const Globals &globals, Sheet &sheet) : m_globals(globals), m_sheet(sheet) {}

    // Reads the sheet's records from offset and gives the offset after them.
    qsizetype read(const QByteArray &stream, qsizetype offset)
    {
        Records records(stream, offset);
        expectBiff8(records.next(), 0x0010);
        // A chart inside the sheet is a substream of its own, from its BOF to its EOF.
        for (int depth = 1; depth > 0;) {
            const Record record = records.next();
            if (record.type == Type::Bof)
                ++depth;
            else if (record.type == Type::Eof)
                --depth;
            else if (depth == 1)
                cellRecord(record);
        }
        return records.offset();
    }

private:
    void cellRecord(const Record &record)
    {
        Reader in = readerOf(record);
        switch (record.type) {
        case Type::Dimensions:
            in.u32();
            m_rows = in.u32();
            in.u16();
            m_columns = in.u16();
            if (m_rows > MaxBinaryRows || m_columns > MaxBinaryColumns)
                damaged(QStringLiteral("листы больше, чем формат позволяет"));
            break;
        case Type::Number: {
            const auto [at, style] = placed(in);
            m_globals.take(m_sheet, at.row, at.column, style, in.f64());
            break;
        }
        case Type::Rk: {
            const auto [at, style] = placed(in);
            m_globals.take(m_sheet, at.row, at.column, style, rk(in.u32()));
            break;
        }
        case Type::MulRk: {
            const quint16 row = in.u16();
            const quint16 first = in.u16();
            for (qsizetype i = 0; i < (record.body.size() - 6) / 6; ++i) {
                const Place at = place(row, quint32(first) + quint32(i));
                const quint16 style = in.u16();
                m_globals.take(m_sheet, at.row, at.column, style, rk(in.u32()));
            }
            break;
        }
        case Type::LabelSst: {
            const auto [at, style] = placed(in);
            const quint32 index = in.u32();
            if (index >= quint32(m_globals.strings.size()))
                damaged(QStringLiteral("индекс строки %1 вне списка").arg(index));
            text(at, m_globals.strings[qsizetype(index)]);
            break;
        }
        case Type::Label:
        case Type::RString: {
            const auto at = placed(in).first;
            text(at, in.string(in.u16()));
            break;
        }
        case Type::BoolErr: {
            const auto at = placed(in).first;
            const quint8 value = in.u8();
            if (in.u8() == 0) // a truth value; an error value is left empty
                m_sheet.setNumber(at.row, at.column, value != 0);
            break;
        }
        case Type::Formula:
        case Type::Array:
        case Type::SharedFormula:
            throw Error("В книге формата .xls есть формулы, а их значения из него не читаются: сохраните книгу в "
                        "формате .xlsx");
        default:
            break;
        }
    }

    Place place(quint32 row, quint32 column) const
    {
        if (row >= m_rows || column >= m_columns)
            damaged(QStringLiteral("ячейка вне листа"));
        return {int(row) + 1, int(column) + 1};
    }

    std::pair<Place, quint16> placed(Reader &in) const
    {
        const quint16 row = in.u16();
        const quint16 column = in.u16();
        const Place at = place(row, column);
        return {at, in.u16()};
    }

    // An empty text is no cell.
    void text(Place at, const QString &value)
    {
        if (!value.isEmpty())
            m_sheet.setText(at.row, at.column, value);
    }

    // A number packed in 30 bits: a whole number or a double's high bits, either divided by 100.
    static double rk(quint32 value)
    {
        const double number = value & 0x02 ? double(std::bit_cast<qint32>(value) >> 2)
                                           : std::bit_cast<double>(quint64(value & 0xFFFFFFFCu) << 32);
        return value & 0x01 ? number / 100 : number;
    }

    const Globals &m_globals;
    Sheet &m_sheet;
    quint32 m_rows = MaxBinaryRows;
    quint32 m_columns = MaxBinaryColumns;
};

} // namespace

Workbook readBinaryWorkbook(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Не удалось открыть \"%1\"").arg(path).toStdString());
    const std::optional<QByteArray> stream =
        compoundStream(file.readAll(), {QStringLiteral("Workbook"), QStringLiteral("Book")});
    if (!stream)
        damaged(QStringLiteral("в файле нет книги"));
    // A password comes first of all, before anything it hides is looked at.
    for (Records records(*stream, 0); !records.atEnd();) {
        const Record record = records.next();
        if (record.type == Type::FilePass)
            throw Error("Книга защищена паролем: снимите защиту и сохраните её снова");
        if (record.type == Type::Eof)
            break;
    }
    const Globals globals = globalsOf(*stream);
    if (globals.sheets.empty())
        damaged(QStringLiteral("в книге нет листов"));
    Workbook workbook;
    // Sheets follow each other in the stream: one read over another's records would make the
    // work grow with the square of the file.
    qsizetype readTo = 0;
    for (const BoundSheet &bound : globals.sheets) {
        if (bound.offset < readTo)
            damaged(QStringLiteral("листы наложены друг на друга"));
        readTo = SheetReader(globals, workbook.addSheet(bound.name)).read(*stream, bound.offset);
    }
    return workbook;
}

} // namespace vh::xlsx
