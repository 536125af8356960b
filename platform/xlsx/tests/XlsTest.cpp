/*
 * Checks reading of the old binary format against files made by python3-xlwt, so that the reader
 * is not tested only with our own writer. Scripts or writeWithXlwt produce a file in the fixture's
 * temporary directory, readWorkbookFile reads it, and the cells are compared with what was
 * written. The tests on damage take the bytes of a good file, change some, write them back under
 * another name and expect an Error, or in the random test either an Error or a workbook.
 */
#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/testing/XlwtWriter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace vh::xlsx;

// Defined in XlsxTest.cpp, so both files must be linked into one test program. It is in the global
// namespace, where QString is, for GoogleTest to find it.
void PrintTo(const QString &text, std::ostream *out);

namespace {

// Workbooks of the old binary format written by the Debian python3-xlwt, read by ours.
class XlsTest : public ::testing::Test {
protected:
    // The file a python3-xlwt script saves under sys.argv[1].
    QString writtenByXlwt(const char *script, const QString &name = QStringLiteral("book.xls"))
    {
        const QString path = dir.filePath(name);
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
        // These are EXPECT and not ASSERT because an ASSERT cannot leave a function that returns a
        // value. After a failure the path is still returned, and the reading that follows fails
        // too.
        EXPECT_TRUE(python.waitForFinished(30000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return path;
    }

    // Overwrites an earlier file of the same name, which lets a loop reuse one name. The file is
    // closed on return, so its bytes are on disk before the caller reads the path.
    QString withBytes(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // A file that cannot be opened gives empty bytes, so a caller that relies on offsets has to
    // check the size first.
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // GoogleTest builds a new fixture for each test, so tests do not see each other's files, and
    // the directory goes with the fixture.
    QTemporaryDir dir;
};

// Sheets in order with Cyrillic names; whole numbers, fractions (stored in each of the format's
// number forms), texts stored as UTF-16 and as 8-bit, a date and cells left empty.
const char PriceSheets[] = R"(
import sys, datetime, xlwt
book = xlwt.Workbook()
m = book.add_sheet('Материалы')
m.write(0, 0, 'Материалы')
m.write(1, 0, 17)
m.write(1, 1, 12345.67)
m.write(1, 2, -0.5)
m.write(1, 4, 'Café')
m.write(2, 0, 3000000000)
m.write(2, 1, 0.1)
m.write(3, 3, '')
m.write(5, 0, datetime.date(2024, 3, 1), xlwt.easyxf(num_format_str='YYYY-MM-DD'))
book.add_sheet('1 Окна-Сервис Рулонная').write(9, 2, 'Последняя ячейка')
book.add_sheet('Пустой')
book.save(sys.argv[1])
)";

TEST_F(XlsTest, SheetsNumbersAndTextsOfAnIndependentWriter)
{
    // xlwt counts rows and columns from 0 and the model from 1: write(1, 4, 'Café') is expected at
    // row 2, column 5.
    const Workbook book = readWorkbookFile(writtenByXlwt(PriceSheets));
    ASSERT_EQ(book.sheets.size(), 3u);
    EXPECT_EQ(book.sheets[0].name, "Материалы");
    EXPECT_EQ(book.sheets[1].name, "1 Окна-Сервис Рулонная");
    EXPECT_EQ(book.sheets[2].name, "Пустой");

    struct Expected {
        int row, column;
        Cell::Kind kind;
        double number;
        const char *text;
    };
    // A number cell has empty text and a text cell has the number 0, so comparing all three fields
    // also shows that nothing is left over from another kind. The date is stored as a number but
    // expected as text. 3000000000 is past the signed 32-bit range.
    const Expected cells[] = {
        {1, 1, Cell::Kind::Text, 0, "Материалы"},  {2, 1, Cell::Kind::Number, 17, ""},
        {2, 2, Cell::Kind::Number, 12345.67, ""},  {2, 3, Cell::Kind::Number, -0.5, ""},
        {2, 5, Cell::Kind::Text, 0, "Café"},       {3, 1, Cell::Kind::Number, 3000000000.0, ""},
        {3, 2, Cell::Kind::Number, 0.1, ""},       {6, 1, Cell::Kind::Text, 0, "2024-03-01"},
    };
    const Sheet &m = book.sheets[0];
    for (const Expected &e : cells) {
        SCOPED_TRACE(cellName(e.row, e.column).toStdString());
        const Cell *cell = m.find(e.row, e.column);
        // Has to be an ASSERT, as the lines below dereference the pointer.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->kind, e.kind);
        EXPECT_EQ(cell->number, e.number);
        EXPECT_EQ(cell->text, QString::fromUtf8(e.text));
    }
    // The script writes nine cells to this sheet and eight are expected: the '' at row 4, column 4
    // must be absent.
    EXPECT_EQ(m.cells().size(), std::size(cells)) << "empty cells and the empty text are not kept";

    EXPECT_EQ(book.sheets[1].cells().size(), 1u);
    EXPECT_EQ(book.sheets[1].find(10, 3)->text, "Последняя ячейка");
    EXPECT_TRUE(book.sheets[2].cells().empty());
}

// The format is told by the file's first bytes, so a renamed file reads all the same; the model's
// numbers and texts survive the independent writer.
TEST_F(XlsTest, TheFormatIsToldByContentNotByName)
{
    // Holds numbers and texts only, since writeWithXlwt passes on nothing else and the counts
    // below would differ. The gaps in row 2 check that positions survive, not just order.
    Workbook model;
    Sheet &s = model.addSheet(QStringLiteral("Стеклопакеты"));
    s.setText(1, 1, QStringLiteral("Стеклопакеты"));
    s.setNumber(2, 1, 800);
    s.setText(2, 3, QStringLiteral("4-16-4"));
    s.setNumber(2, 5, 1234.5);
    model.addSheet(QStringLiteral("Фурнитура")).setText(1, 1, QStringLiteral("Фурнитура"));

    const QString binary = dir.filePath(QStringLiteral("binary.xls"));
    writeWithXlwt(model, binary);
    const QString xml = dir.filePath(QStringLiteral("xml.xlsx"));
    writeWorkbook(model, xml);
    // Each content is read twice, once under its own extension and once under the other's.
    const QString paths[] = {binary, xml, withBytes(QStringLiteral("binary-renamed.xlsx"), bytesOf(binary)),
                             withBytes(QStringLiteral("xml-renamed.xls"), bytesOf(xml))};
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const Workbook back = readWorkbookFile(path);
        ASSERT_EQ(back.sheets.size(), model.sheets.size());
        for (size_t i = 0; i < model.sheets.size(); ++i) {
            EXPECT_EQ(back.sheets[i].name, model.sheets[i].name);
            // Equal counts, together with each model cell being found below, mean that the reader
            // added no cells of its own.
            ASSERT_EQ(back.sheets[i].cells().size(), model.sheets[i].cells().size());
            for (const auto &[place, cell] : model.sheets[i].cells()) {
                const Cell *read = back.sheets[i].find(place.first, place.second);
                ASSERT_NE(read, nullptr);
                EXPECT_EQ(read->kind, cell.kind);
                EXPECT_EQ(read->number, cell.number);
                EXPECT_EQ(read->text, cell.text);
            }
        }
    }
}

// A record of the first sheet found by its header (type and length, little-endian) and changed at an
// offset into its body.
QByteArray withRecordField(const QByteArray &good, const char header[4], int offset, const QByteArray &value)
{
    // The header holds zero bytes, so its length is given; taken as a C string it would end at the
    // first of them.
    const qsizetype at = good.indexOf(QByteArray(header, 4));
    EXPECT_GE(at, 0);
    QByteArray changed = good;
    // The body starts 4 bytes after the header's start. The value replaces as many bytes as it
    // has, so the file keeps its size and later offsets stay valid.
    changed.replace(at + 4 + offset, value.size(), value);
    return changed;
}

// Lowest byte first on any machine: 0xFFFFFF00 gives 00 FF FF FF.
QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// The low half comes first, so the left two bytes are the 16-bit value: 60000 is 0xEA60 and gives
// 60 EA.
QByteArray le16(quint16 value) { return le32(value).left(2); }

// Each case changes one thing in a good file, so that the error can be put down to that change,
// and compares only the start of the message. The offsets below rely on the layout xlwt gives this
// file.
TEST_F(XlsTest, ADamagedOrHostileFileIsOneClearError)
{
    const QByteArray good = bytesOf(writtenByXlwt(PriceSheets));
    // A failed script gives empty bytes, and the indexing by fixed header offsets below would then
    // run out of range.
    ASSERT_GT(good.size(), 2048);
    const QByteArray formula = bytesOf(writtenByXlwt(R"(
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet('Цены')
sheet.write(0, 0, 2)
sheet.write(0, 1, xlwt.Formula('A1*2'))
book.save(sys.argv[1])
)",
                                                     QStringLiteral("formula.xls")));
    // The directory entry of the workbook stream: its name, then its size at +0x78.
    const QByteArray streamName = QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    // Directory names are UTF-16, so the name is searched with a zero after each letter. The first
    // letter is changed in one case and the size in another.
    const qsizetype entry = good.indexOf(streamName);
    ASSERT_GT(entry, 0);
    // The first sector of the table of sectors, whose entries chain the stream's sectors.
    const qsizetype fat = (qsizetype{static_cast<uchar>(good[0x4C])} + 1) * 512;
    const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Type 0x0200 with a 14-byte body. The cases put values there far past the format's 65536 rows
    // and 256 columns.
    const char dimensions[] = "\x00\x02\x0E\x00"; // rows from +4, columns from +10
    // Type 0x00FD with a 10-byte body. Row 60000 is within the format's 65536 rows, so only a
    // check against the sheet's own size can refuse it.
    const char sharedString[] = "\xFD\x00\x0A\x00"; // row +0, column +2, string index +6
    // Type 0x0019 with a 2-byte body. The last case turns its type into 0x002F, the mark of an
    // encrypted workbook; the length stays, so the records after it are still found.
    const char windowProtect[] = "\x19\x00\x02\x00";
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *message; // how the error text starts
    };
    // Sector n starts at (n + 1) * 512, after the header, and its table entry is 4 bytes at fat +
    // 4 * n that name the next sector. Setting entry 3 to 1 therefore sends the chain backwards.
    // In the header, 0x1E is the sector size as a power of two, 0x30 the directory's first sector,
    // and 0x38 the size below which a stream is kept in small sectors: raised to 65536, it sends
    // the reader to a table this file lacks.
    const Case cases[] = {
        {"signature only", signature, "Книга повреждена: "},
        {"signature and noise", signature + QByteArray(4096, 'x'), "Книга повреждена: "},
        {"cut to the header", good.left(512), "Книга повреждена: "},
        {"cut in half", good.left(good.size() / 2), "Книга повреждена: "},
        {"sector size absurd", QByteArray(good).replace(0x1E, 2, le16(0x30)), "Книга повреждена: "},
        {"directory past the end", QByteArray(good).replace(0x30, 4, le32(0xFFFFFF00)), "Книга повреждена: "},
        {"rows beyond the format", withRecordField(good, dimensions, 4, le32(0x7FFFFFFF)), "Книга повреждена: "},
        {"columns beyond the format", withRecordField(good, dimensions, 10, le16(0xFFFF)), "Книга повреждена: "},
        {"a format before Excel 97", withRecordField(good, "\x09\x08\x10\x00", 0, le16(0x0500)),
         "Книга сохранена в формате старше Excel 97"},
        {"no workbook stream", QByteArray(good).replace(entry, 2, QByteArray("X\0", 2)),
         "Книга повреждена: в файле нет книги"},
        {"stream longer than its sectors", QByteArray(good).replace(entry + 0x78, 4, le32(0x7FFFFFF0)),
         "Книга повреждена: "},
        {"sector chain in a loop", QByteArray(good).replace(fat + 4 * 3, 4, le32(1)), "Книга повреждена: "},
        {"sector chain out of the table", QByteArray(good).replace(fat + 4 * 2, 4, le32(0x00FFFFFF)),
         "Книга повреждена: "},
        {"table of sectors out of the file", QByteArray(good).replace(0x4C, 4, le32(0x00FFFFFF)),
         "Книга повреждена: "},
        {"short stream without its table", QByteArray(good).replace(0x38, 4, le32(0x10000)), "Книга повреждена: "},
        {"formulas", formula, "В книге формата .xls есть формулы"},
        {"string index out of range", withRecordField(good, sharedString, 6, le32(99999)), "Книга повреждена: "},
        {"cell outside its sheet", withRecordField(good, sharedString, 0, le16(60000)), "Книга повреждена: "},
        {"protected", QByteArray(good).replace(good.indexOf(QByteArray(windowProtect, 4)), 2, QByteArray("\x2F\x00", 2)),
         "Книга защищена паролем"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = withBytes(QStringLiteral("damaged.xls"), c.bytes);
        // Only Error is caught, so an exception of another type fails the test as well.
        try {
            const Workbook book = readWorkbookFile(path);
            ADD_FAILURE() << "read " << book.sheets.size() << " sheets";
        } catch (const Error &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(c.message))) << e.what();
        }
    }
    try {
        readWorkbookFile(dir.filePath(QStringLiteral("none.xls")));
        ADD_FAILURE() << "a missing file was read";
    } catch (const Error &e) {
        // The text is searched for anywhere in the message, unlike the prefixes above.
        EXPECT_TRUE(std::strstr(e.what(), "Не удалось открыть")) << e.what();
    }
}

// A number reads as its cell shows it: a date, a time or both as ISO text, other formats (quoted
// letters, colours) as the number.
TEST_F(XlsTest, NumbersInDateAndTimeFormatsReadAsTheirIsoText)
{
    struct Case {
        const char *format;
        const char *text; // empty: the number
    };
    // 45352.5 is noon on 1 March 2024: the whole part counts days and .5 is half a day. The format
    // decides which part is shown, so "HH:MM" drops the date and "DD.MM.YYYY" the time. MM is a
    // month in one and minutes in the other. The last four have letters like d or D only in quotes
    // or brackets, or none, and must stay numbers.
    const Case cases[] = {
        {"DD.MM.YYYY", "2024-03-01"},
        {"MMM YY", "2024-03-01"},
        {"HH:MM", "12:00:00"},
        {"[h]:mm", "12:00:00"},
        {"MM:SS", "12:00:00"},
        {"DD.MM.YYYY HH:MM", "2024-03-01 12:00:00"},
        {"0.00", ""},
        {"\"d\"0.0", ""},
        {"[Red]0.00", ""},
        {"#,##0 [$USD]", ""},
    };
    QString script = QStringLiteral("import sys, xlwt\nbook = xlwt.Workbook()\ns = book.add_sheet('Даты')\n");
    // One row for each format, row i in xlwt being row i + 1 in the model. The formats go between
    // single quotes unescaped, so a new case must not contain a quote of that kind or a backslash.
    for (size_t i = 0; i < std::size(cases); ++i)
        script += QStringLiteral("s.write(%1, 0, 45352.5, xlwt.easyxf(num_format_str=%2))\n")
                      .arg(i)
                      .arg(QString::fromUtf8(QByteArray("'") + cases[i].format + "'"));
    script += QStringLiteral("book.save(sys.argv[1])\n");
    const Workbook book = readWorkbookFile(writtenByXlwt(script.toUtf8().constData()));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].format);
        const Cell *cell = book.sheets.at(0).find(int(i) + 1, 1);
        ASSERT_NE(cell, nullptr);
        if (*cases[i].text) {
            EXPECT_EQ(cell->kind, Cell::Kind::Text);
            EXPECT_EQ(cell->text, QString::fromUtf8(cases[i].text));
        } else {
            EXPECT_EQ(cell->kind, Cell::Kind::Number);
            EXPECT_EQ(cell->number, 45352.5);
        }
    }
}

// A price list's many texts fill the shared strings past one record: the strings run on into the
// records that continue it, Latin ones stored 8-bit and Cyrillic ones as UTF-16, some cut in two.
TEST_F(XlsTest, ManyTextsReadAcrossTheRecordsThatContinueTheSharedStrings)
{
    // The row number makes all 6000 texts distinct, so none is shared. The Latin ones alone have
    // at least 23 characters each, 69,000 bytes in all, while one record holds 8224.
    const Workbook book = readWorkbookFile(writtenByXlwt(R"(
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet('Материалы')
for row in range(3000):
    sheet.write(row, 0, 'Profile %d of the system' % row)
    sheet.write(row, 1, 'Профиль рамы № %d' % row)
book.save(sys.argv[1])
)"));
    const Sheet &sheet = book.sheets.at(0);
    ASSERT_EQ(sheet.cells().size(), 6000u);
    for (int row = 0; row < 3000; ++row) {
        // A string joined wrongly at a record's end would shift those after it, so the first
        // mismatch stops the test and names its row.
        ASSERT_EQ(sheet.find(row + 1, 1)->text, QStringLiteral("Profile %1 of the system").arg(row)) << row;
        ASSERT_EQ(sheet.find(row + 1, 2)->text, QStringLiteral("Профиль рамы № %1").arg(row)) << row;
    }
}

// A workbook of an independent writer with a few bytes changed anywhere reads or is one clear error,
// never more (the library read before crashed and read past its buffers on such files).
TEST_F(XlsTest, AWorkbookWithBytesChangedReadsOrIsRefused)
{
    const QByteArray good = bytesOf(writtenByXlwt(PriceSheets));
    // A fixed seed makes the same 2000 files on each run, so a failing round can be repeated. The
    // unsigned arithmetic wraps by definition.
    quint32 seed = 223;
    const auto random = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        QByteArray damaged = good;
        // The top four bits modulo 4 plus 1 give 1 to 4 changes. High bits are used throughout, as
        // the low ones of such a generator repeat after few steps.
        for (quint32 changes = 1 + (random() >> 28) % 4; changes > 0; --changes)
            damaged[qsizetype((random() >> 8) % quint32(damaged.size()))] = char(random() >> 24);
        const QString path = withBytes(QStringLiteral("changed.xls"), damaged);
        try {
            // The result is dropped: a change can hit an unused byte or write the value already
            // there, so a successful read is allowed too.
            readWorkbookFile(path);
        } catch (const Error &) {
            ++refused;
        }
    }
    // Shows that the damage reaches the reader at all; the exact count is not fixed.
    EXPECT_GT(refused, 0);
}

} // namespace
