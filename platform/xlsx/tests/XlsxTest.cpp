/*
 * Checks the .xlsx writer and reader, first against each other and then against openpyxl and an
 * office suite, so that a mistake made alike on both sides is noticed. Most tests start from
 * priceBook, which uses the model's features together, and save it through the fixture into a
 * temporary directory. The tests on damage open the written file as a zip archive, change one part
 * and expect readWorkbook to throw an Error. Cell names and column fitting are tested without
 * files.
 */
#include "platform/xlsx/Workbook.h"
#include "platform/zip/Archive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vh::xlsx;

// Texts in failure reports as texts.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Two sheets as a price export makes them: a bold header with a filter and frozen panes, number
// formats on columns, a comment, a yellow row, a formula, Cyrillic names and texts.
Workbook priceBook()
{
    Workbook book;
    Sheet &m = book.addSheet(QStringLiteral("Материалы"));
    const QStringList headers = {"Материалы", "Арт.", "Описание", "Цена закуп.", "Коэфф."};
    // Columns count from 1 and the list from 0. Bold and centred are set on the same cells, which
    // the read-back test relies on when it compares both with one flag.
    for (int c = 1; c <= headers.size(); ++c) {
        m.setText(1, c, headers[c - 1]);
        m.cell(1, c).bold = true;
        m.cell(1, c).centred = true;
    }
    // Set on columns only; the writer hands them down to cells without a format of their own. "@"
    // is the text format, for article numbers like "0012" whose leading zeros matter.
    m.column(2).numberFormat = QStringLiteral("@");
    m.column(4).numberFormat = QStringLiteral("0.00");
    m.column(5).numberFormat = QStringLiteral("0.0000");
    m.setNumber(2, 1, 17);
    m.setText(2, 2, QStringLiteral("0012"));
    m.setText(2, 3, QStringLiteral("Профиль «Рама» & <створка>"));
    m.setNumber(2, 4, 12345.67);
    m.setNumber(2, 5, 0.1);
    m.cell(2, 3).comment = QStringLiteral("Полное описание\nв две строки");
    m.setNumber(3, 1, 18);
    m.setNumber(3, 4, 0.1);
    // B3, C3 and E3 get a fill but no value, so they reach the writer as empty cells that must
    // still be written.
    for (int c = 1; c <= 5; ++c)
        m.cell(3, c).fill = QColor(255, 255, 0);
    Cell &sum = m.cell(4, 4);
    sum.kind = Cell::Kind::Formula;
    sum.formula = QStringLiteral("SUM(D2:D3)");
    // The result kept with the formula, 12345.67 + 0.1. It is given here because the writer does
    // not calculate it.
    sum.number = 12345.77;
    m.cell(4, 3).kind = Cell::Kind::Text;
    m.cell(4, 3).text = QStringLiteral("Итого");
    m.cell(4, 3).fontColour = QColor(255, 0, 0);
    // Row 2, column 9 is I2: row 1 and the eight columns A to H stay in place, more columns than
    // the sheet fills.
    m.frozenAt = std::pair{2, 9};
    m.filterRow = 1;
    m.column(3).width = 40;

    // Has no frozen panes and no filter, so the tests can see that those of the first sheet do not
    // spread.
    Sheet &n = book.addSheet(QStringLiteral("1 Окна-Сервис Рулонная"));
    n.setText(1, 1, QStringLiteral("Москитки"));
    n.setText(4, 2, QStringLiteral("500 - 700"));
    return book;
}

// A file that cannot be opened is reported with its path, and the test goes on with empty bytes.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class XlsxTest : public ::testing::Test {
protected:
    // Two calls with the default name write the same path, and the second replaces the first.
    QString written(const Workbook &book, const QString &name = QStringLiteral("prices.xlsx"))
    {
        const QString path = dir.filePath(name);
        writeWorkbook(book, path);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(XlsxTest, AWrittenWorkbookReadsBackAsItWasBuilt)
{
    const Workbook book = readWorkbook(fileBytes(written(priceBook())));
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, "Материалы");
    EXPECT_EQ(book.sheets[1].name, "1 Окна-Сервис Рулонная");
    const Sheet &m = book.sheets[0];
    struct Case {
        const char *cell;
        Cell::Kind kind;
        const char *text;
        double number;
        const char *format;
        bool bold;
    };
    // D1 expects "0.00" although priceBook sets it only on the column, so this row checks the
    // handing down to a bold cell. For the formula the number is the stored result.
    const Case cases[] = {
        {"A1", Cell::Kind::Text, "Материалы", 0, "", true},
        {"D1", Cell::Kind::Text, "Цена закуп.", 0, "0.00", true},
        {"A2", Cell::Kind::Number, "", 17, "", false},
        {"B2", Cell::Kind::Text, "0012", 0, "@", false},
        {"C2", Cell::Kind::Text, "Профиль «Рама» & <створка>", 0, "", false},
        {"D2", Cell::Kind::Number, "", 12345.67, "0.00", false}, // a double, exactly
        {"E2", Cell::Kind::Number, "", 0.1, "0.0000", false},
        {"D4", Cell::Kind::Formula, "", 12345.77, "0.00", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell);
        // Dereferenced without a check, as the names in the table are valid ones.
        const auto [row, column] = *parseCellName(QString::fromLatin1(c.cell));
        const Cell *cell = m.find(row, column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->kind, c.kind);
        EXPECT_EQ(cell->text, QString::fromUtf8(c.text));
        EXPECT_EQ(cell->number, c.number);
        EXPECT_EQ(cell->numberFormat, QString::fromUtf8(c.format));
        EXPECT_EQ(cell->bold, c.bold);
        EXPECT_EQ(cell->centred, c.bold) << "the headers are bold and centred";
    }
    EXPECT_EQ(m.find(4, 4)->formula, "SUM(D2:D3)");
    EXPECT_EQ(m.find(2, 3)->comment, "Полное описание\nв две строки");
    EXPECT_EQ(m.find(3, 2)->fill, QColor(255, 255, 0)) << "a filled cell without a value keeps its fill";
    EXPECT_FALSE(m.find(2, 2)->fill.isValid());
    EXPECT_EQ(m.find(4, 3)->fontColour, QColor(255, 0, 0));
    EXPECT_EQ(m.frozenAt, (std::pair{2, 9}));
    EXPECT_EQ(m.filterRow, 1);
    ASSERT_NE(m.findColumn(4), nullptr);
    EXPECT_EQ(m.findColumn(4)->numberFormat, "0.00");
    EXPECT_EQ(m.findColumn(5)->numberFormat, "0.0000");
    // The file stores the width with the cell's padding, about 40.71 for 40, so an exact
    // comparison would be too strict.
    EXPECT_NEAR(m.findColumn(3)->width, 40, 1);
    EXPECT_FALSE(book.sheets[1].frozenAt);
    EXPECT_FALSE(book.sheets[1].filterRow);
    EXPECT_EQ(book.sheets[1].find(4, 2)->text, "500 - 700");
}

TEST_F(XlsxTest, AnIndependentReaderSeesValuesFormatsCommentsFillsAndPanes)
{
    const QString path = written(priceBook());
    // openpyxl is loaded without data_only, so D4 comes back as its formula and not as the stored
    // result.
    const char *script = R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(wb.sheetnames)
m = wb.worksheets[0]
for ref in ('A1', 'B2', 'C2', 'D2', 'E2', 'D4'):
    c = m[ref]
    print(ref, repr(c.value), c.number_format, c.font.b, c.alignment.horizontal)
print(m['C2'].comment.text)
print(m['A3'].fill.fill_type, m['A3'].fill.fgColor.rgb)
print(m.freeze_panes, m.auto_filter.ref)
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The final line break would leave an empty last entry. The comment's own line break splits
    // its text into two of the expected entries.
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The whole list is compared, so a missing or an extra line fails too. The fill has FF for
    // alpha before yellow's FFFF00, and the filter A1:E4 spans all four rows and five columns in
    // use.
    EXPECT_EQ(lines, QStringList({"['Материалы', '1 Окна-Сервис Рулонная']", "A1 'Материалы' General True center",
                                  "B2 '0012' @ False None", "C2 'Профиль «Рама» & <створка>' General False None",
                                  "D2 12345.67 0.00 False None", "E2 0.1 0.0000 False None",
                                  "D4 '=SUM(D2:D3)' 0.00 False None", "Полное описание", "в две строки",
                                  "solid FFFFFF00", "I2 A1:E4"}));
}

TEST_F(XlsxTest, AnOfficeSuiteConvertsASheetToItsValues)
{
    // The office suite is optional: where it is missing the test is skipped and not failed.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    Workbook book;
    Sheet &s = book.addSheet(QStringLiteral("Цены"));
    s.setText(1, 1, QStringLiteral("Описание"));
    s.setNumber(1, 2, 12345.67);
    // The converter writes values as shown, so the column's format fixes the two decimals that the
    // comparison expects.
    s.column(2).numberFormat = QStringLiteral("0.00");
    const QString path = written(book, QStringLiteral("convert.xlsx"));
    // The CSV filter's options name UTF-8 (76) with comma and quote, whatever the locale; a profile
    // of its own keeps the user's office settings and a running office out of the test.
    QProcess office;
    office.start(soffice, {QStringLiteral("-env:UserInstallation=") +
                               QUrl::fromLocalFile(dir.filePath(QStringLiteral("office-profile"))).toString(),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                           QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"), QStringLiteral("--outdir"),
                           dir.path(), path});
    ASSERT_TRUE(office.waitForFinished(120000));
    // The converter names its output after the input, convert.xlsx to convert.csv. Trimming takes
    // off the line break at the end.
    const QString csv = QString::fromUtf8(fileBytes(dir.filePath(QStringLiteral("convert.csv")))).trimmed();
    // The office may quote a text field; the field's value is what counts.
    QStringList fields = csv.split(u',');
    // Splitting at commas works because neither value contains one. The size check keeps a lone
    // quote from being taken for both the opening and the closing one.
    for (QString &field : fields)
        if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
            field = field.mid(1, field.size() - 2);
    EXPECT_EQ(fields, (QStringList{QStringLiteral("Описание"), QStringLiteral("12345.67")})) << csv.toStdString();
}

TEST_F(XlsxTest, WritingReplacesAnExistingFileWhole)
{
    const QString path = written(priceBook());
    // Smaller than the workbook already at the path: anything left of the old file would show as a
    // second sheet or as more cells.
    Workbook small;
    small.addSheet(QStringLiteral("Лист")).setNumber(1, 1, 1);
    writeWorkbook(small, path);
    const Workbook back = readWorkbook(fileBytes(path));
    ASSERT_EQ(back.sheets.size(), 1u);
    EXPECT_EQ(back.sheets[0].cells().size(), 1u);
    // Hidden files are listed because the partial file's name starts with a dot and a leftover
    // would otherwise go unseen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"prices.xlsx"})
        << "no partial file is left beside it";
}

TEST(CellName, ReferencesInsideTheSheetOnly)
{
    struct Case {
        const char *name;
        int row, column; // 0: refused
    };
    // XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column, and 1048576 the last row; XFE1 and
    // A1048577 are one past them. A01 is refused, so a cell has one spelling only. The number in
    // A99999999999 does not fit in 32 bits and must be refused, not wrapped into a valid row.
    const Case cases[] = {{"A1", 1, 1},   {"I2", 2, 9},       {"AA10", 10, 27}, {"XFD1048576", 1048576, 16384},
                          {"XFE1", 0, 0}, {"A1048577", 0, 0}, {"A0", 0, 0},     {"A01", 0, 0},
                          {"1A", 0, 0},   {"A", 0, 0},        {"", 0, 0},       {"AAAA1", 0, 0},
                          {"a1", 0, 0},   {"A1B", 0, 0},      {"A-1", 0, 0},    {"A99999999999", 0, 0}};
    for (const Case &c : cases) {
        const auto parsed = parseCellName(QString::fromLatin1(c.name));
        if (c.row == 0) {
            EXPECT_FALSE(parsed) << c.name;
            continue;
        }
        ASSERT_TRUE(parsed) << c.name;
        EXPECT_EQ(*parsed, (std::pair{c.row, c.column})) << c.name;
        // The way back has to give the same spelling, which ties cellName and parseCellName to one
        // numbering.
        EXPECT_EQ(cellName(c.row, c.column), QString::fromLatin1(c.name));
    }
}

TEST(FitColumns, WidthsFollowTheLongestShownText)
{
    Sheet s(QStringLiteral("Лист"));
    s.setText(1, 1, QStringLiteral("Цена"));
    s.setNumber(2, 1, 12345.678);
    s.column(1).numberFormat = QStringLiteral("0.00"); // shows 12345.68: 8 characters
    s.setText(1, 2, QStringLiteral("Описание материала"));
    s.fitColumns();
    // Two more than the longest shown text: 8 + 2. The stored 12345.678 would be 9 characters, so
    // 11 here would mean that the format was ignored.
    EXPECT_EQ(s.findColumn(1)->width, 10);
    // 18 characters and 2 more. The test never touches column 2's settings, so fitColumns has to
    // create them.
    EXPECT_EQ(s.findColumn(2)->width, 20);
}

// A part of a good workbook replaced, as damage or an attack would change it.
QByteArray withPart(const QByteArray &good, const QString &part, const QByteArray &text)
{
    // The archive is changed in memory and packed again, so the zip itself stays valid and the
    // error has to come from the part's content.
    vh::zip::Archive zip(good, vh::zip::NameCodePage::Utf8);
    zip.replace(part, text);
    return zip.bytes();
}

// Replaces each occurrence of the text in the part, not just the first.
QByteArray withEdit(const QByteArray &good, const QString &part, const QByteArray &from, const QByteArray &to)
{
    vh::zip::Archive zip(good, vh::zip::NameCodePage::Utf8);
    QByteArray text = zip.extract(part);
    // Without this a change in the writer's output could leave the part untouched, and the case
    // would then feed the reader a good workbook.
    EXPECT_TRUE(text.contains(from)) << part.toStdString() << " lacks " << from.toStdString();
    text.replace(from, to);
    zip.replace(part, text);
    return zip.bytes();
}

TEST_F(XlsxTest, ADamagedWorkbookIsOneClearError)
{
    const QByteArray good = fileBytes(written(priceBook()));
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    // Each x becomes an opening tag, giving 100,000 nested elements that are never closed. A
    // reader that recurses for each level could run out of stack.
    const QByteArray deep = "<a>" + QByteArray(100000, 'x').replace('x', "<b>") + "</a>";
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The first three are no complete archives; the others are valid zip files with one thing
    // wrong inside. Several values lie just past a limit: XFE is column 16385, and row 1048577 is
    // one too many. "17abc" starts with a valid number, so the reader must check that the whole
    // text was used.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"no archive", QByteArray("PK\3\4 this is no zip at all")},
        {"truncated", good.left(good.size() / 2)},
        {"no workbook part",
         [&] {
             // Works on its own archive, so good stays whole for the cases after it.
             vh::zip::Archive zip(good, vh::zip::NameCodePage::Utf8);
             zip.remove(QStringLiteral("xl/workbook.xml"));
             return zip.bytes();
         }()},
        {"deep nesting", withPart(good, sheet, deep)},
        {"not xml", withPart(good, sheet, "<worksheet><sheetData><row>")},
        {"column past XFD", withEdit(good, sheet, "r=\"A2\"", "r=\"XFE2\"")},
        {"row past the last", withEdit(good, sheet, "r=\"A2\"", "r=\"A1048577\"")},
        {"shared string out of range", withEdit(good, sheet, "<v>0</v>", "<v>99999</v>")},
        {"negative shared string", withEdit(good, sheet, "<v>0</v>", "<v>-1</v>")},
        {"style out of range", withEdit(good, sheet, "s=\"1\"", "s=\"4000\"")},
        {"font out of range", withEdit(good, QStringLiteral("xl/styles.xml"), "fontId=\"1\"", "fontId=\"77\"")},
        {"number not a number", withEdit(good, sheet, "<v>17</v>", "<v>17abc</v>")},
        {"frozen pane outside", withEdit(good, sheet, "topLeftCell=\"I2\"", "topLeftCell=\"ZZZZ2\"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            readWorkbook(c.bytes);
            ADD_FAILURE() << "read";
        } catch (const Error &e) {
            // The common prefix is required for all cases, wherever in the package the damage is.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Книга повреждена: ")) << e.what();
        }
    }
}

// A package of some 65 KB whose sheet unpacks to 66 MB of empty cells is refused before the sheet
// is parsed (TinyXML built it in 3.7 GB).
TEST_F(XlsxTest, AFloodOfElementsIsRefusedBeforeItIsParsed)
{
    const QByteArray good = fileBytes(written(priceBook()));
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    const QByteArray head = "<worksheet><sheetData><row r=\"1\">", tail = "</row></sheetData></worksheet>";
    vh::zip::Archive zip(good, vh::zip::NameCodePage::Utf8);
    // Each <c/> is 4 bytes, so this makes 16,500,000 elements, over eight times the limit of
    // 2,000,000. The strongest compression keeps the package small.
    zip.replace(sheet, head + QByteArray("<c/>").repeated(66'000'000 / 4) + tail, vh::zip::Best);
    const QByteArray flood = zip.bytes();
    // Makes sure the package itself is small, so that a limit on its size could not be what
    // refuses it.
    EXPECT_LT(flood.size(), 100'000);
    try {
        readWorkbook(flood);
        ADD_FAILURE() << "read";
    } catch (const Error &e) {
        // The whole message is compared, because another error about damage could also come from a
        // later stage; this one names the part and the limit on elements.
        EXPECT_STREQ(e.what(), "Книга повреждена: в части xl/worksheets/sheet1.xml больше 2000000 элементов");
    }
}

} // namespace
