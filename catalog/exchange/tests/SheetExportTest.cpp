/*
 * Exports a query into an in-memory workbook and checks cells, formats, comments and row colours.
 * exportInto() runs the query through ExportQueryToSheet, and rows() turns the resulting sheet
 * into short text lines that the tests compare. Exporting twice into one workbook shows how rows
 * are matched by the ID in column A. The last tests cover the count query that is derived from an
 * export's select.
 */
#include "catalog/exchange/SheetExport.h"

#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

#include <gtest/gtest.h>

using vh::xlsx::Cell;
using vh::xlsx::Sheet;

// Texts in failure reports as texts.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// IDs above 9000 limit the export to the rows inserted here, and the order by fixes which sheet
// row each one gets.
const QString Select = "select ID, ART, DESCR, COST_ZKUP from PROFILE where ID > 9000 order by ID";

// Captions and Formats run parallel, one entry for each selected column; an empty format leaves
// that column without one.
const TSheetLayout Layout{
    "Материалы", false, 2, {"Материалы", "Арт.", "Описание", "Цена закуп."}, {"", "@", "", "0.00"}};

class SheetExportTest : public vh::test::DbTest {
protected:
    void run(const QString &sql)
    {
        vh::db::Statement st(tr, sql);
        st.execute();
    }

    // Three materials: a price with cents, a type's abbreviation with its description, a NULL price.
    void SetUp() override
    {
        // The base set-up comes first, as run() needs its transaction tr.
        DbTest::SetUp();
        run("insert into PROFILE (ID, ART, DESCR, COST_ZKUP) values (9001, '0012', 'Рама', 12345.67)");
        // "###" separates the abbreviation, which goes into the cell, from the description, which
        // becomes the cell's comment.
        run("insert into PROFILE (ID, ART, DESCR, COST_ZKUP) values (9002, 'Ш', 'ШТП###Штапик полукруглый', 0.1)");
        run("insert into PROFILE (ID, ART, DESCR, COST_ZKUP) values (9003, 'Н', 'Без цены', null)");
    }

    // Exports the query into the workbook; running() is false after stopAfter rows.
    void exportInto(vh::xlsx::Workbook &book, int stopAfter = -1)
    {
        TExportBook sheets(book);
        vh::db::Statement query(tr, Select);
        query.execute();
        int rows = 0;
        // With stopAfter 1 the first callback is true while rows is 0; the second callback then
        // raises rows to 1, and the next check ends the export. The default of -1 lets it run to
        // the end.
        ExportQueryToSheet(
            query, sheets, Layout, [&] { return stopAfter < 0 || rows < stopAfter; }, [&] { ++rows; });
    }

    // The sheet's rows from row 2: column A to D as shown, "+" for a yellow row.
    static QStringList rows(const Sheet &s)
    {
        QStringList lines;
        for (int row = 2; row <= s.lastRow(); ++row) {
            QStringList cells;
            for (int column = 1; column <= 4; ++column) {
                const Cell *c = s.find(row, column);
                // Seventeen significant digits show the stored double itself, so 0.1 appears as
                // 0.10000000000000001 and a rounding on the way would be noticed. A missing cell
                // and an empty one both give an empty text.
                cells << (!c || c->kind == Cell::Kind::Empty ? QString()
                          : c->kind == Cell::Kind::Text      ? c->text
                                                             : QString::number(c->number, 'g', 17));
            }
            const Cell *a = s.find(row, 1);
            lines << cells.join('|') + (a && a->fill == NewRowColour ? "+" : "");
        }
        return lines;
    }
};

TEST_F(SheetExportTest, AFirstExportLaysTheSheetOut)
{
    vh::xlsx::Workbook book;
    exportInto(book);
    ASSERT_EQ(book.sheets.size(), 1u);
    const Sheet &s = book.sheets[0];
    EXPECT_EQ(rows(s), QStringList({"9001|0012|Рама|12345.67", "9002|Ш|ШТП|0.10000000000000001", "9003|Н|Без цены|"}))
        << "prices are the database's values as doubles; a NULL leaves the cell";
    EXPECT_EQ(s.find(3, 3)->comment, "Штапик полукруглый");
    for (int column = 1; column <= 4; ++column) {
        SCOPED_TRACE(column);
        const Cell *header = s.find(1, column);
        EXPECT_EQ(header->text, Layout.Captions[column - 1]);
        EXPECT_TRUE(header->bold);
        EXPECT_TRUE(header->centred);
        // A header over a formatted column is formatted as text, even above the price column,
        // whose own format is 0.00.
        EXPECT_EQ(header->numberFormat, Layout.Formats[column - 1].isEmpty() ? "" : "@");
    }
    EXPECT_EQ(s.findColumn(4)->numberFormat, "0.00");
    // Column A has an empty format, so no column entry is made for it.
    EXPECT_EQ(s.findColumn(1), nullptr);
    EXPECT_EQ(s.filterRow, 1);
    EXPECT_EQ(s.frozenAt, (std::pair{2, 3}));
}

TEST_F(SheetExportTest, ASecondExportOverwritesByIdAndMarksOnlyNewRows)
{
    vh::xlsx::Workbook book;
    book.addSheet("Моя таблица").setText(1, 1, "своё");
    exportInto(book);
    Sheet *m = book.sheet("Материалы");
    // The first export filled rows 2 to 4, so this empty text sits exactly where the next new row
    // has to go.
    m->setText(5, 1, QString()); // an empty text in A ends the rows as an empty cell does
    run("update PROFILE set COST_ZKUP = 99.5, DESCR = 'ШТП###Другое' where ID = 9002");
    run("delete from PROFILE where ID = 9001");
    run("insert into PROFILE (ID, ART, DESCR, COST_ZKUP) values (9004, 'Н2', 'Новый', 7)");
    m->setNumber(4, 4, 55); // a price typed into the sheet, which a NULL does not clear
    // 9002 is found by its ID and overwritten in row 3. 9001 is gone from the database, yet its
    // row stays. 9004 is not found and goes into row 5 with the new-row colour, while 9003 keeps
    // the typed 55 because its price is NULL.
    exportInto(book);
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[1].name, "Моя таблица") << "a sheet of the user's stays";
    EXPECT_EQ(rows(*book.sheet("Материалы")),
              QStringList({"9001|0012|Рама|12345.67", "9002|Ш|ШТП|99.5", "9003|Н|Без цены|55", "9004|Н2|Новый|7+"}));
    EXPECT_EQ(book.sheet("Материалы")->find(3, 3)->comment, "Штапик полукруглый")
        << "a sheet that had rows gets no comments";
    EXPECT_TRUE(book.sheet("Материалы")->find(5, 3)->comment.isEmpty());
}

TEST_F(SheetExportTest, AStoppedExportStillGetsItsFilterAndPanes)
{
    vh::xlsx::Workbook book;
    // Stops after one row, so only 9001 is written, but the steps that follow the rows still have
    // to happen.
    exportInto(book, 1);
    const Sheet &s = book.sheets[0];
    EXPECT_EQ(rows(s), QStringList{"9001|0012|Рама|12345.67"});
    EXPECT_EQ(s.filterRow, 1);
    EXPECT_EQ(s.frozenAt, (std::pair{2, 3}));
}

TEST_F(SheetExportTest, NewSheetsGoBeforeTheOneWorkedOnLast)
{
    vh::xlsx::Workbook book;
    TExportBook sheets(book);
    // Each new sheet goes in front of the one fetched before it, so the names end up in reverse
    // order of these calls.
    for (const char *name : {"Лакокрасочные дерево", "Покраска дерево", "Стеклопакеты", "Материалы"})
        sheets.GetSheet(name);
    sheets.GetSheet("Стеклопакеты").setText(1, 1, "Стеклопакеты"); // found again, not added
    QStringList names;
    for (const Sheet &s : book.sheets)
        names << s.name;
    EXPECT_EQ(names, QStringList({"Материалы", "Стеклопакеты", "Покраска дерево", "Лакокрасочные дерево"}));
}

TEST_F(SheetExportTest, ATextThatIsNoIdInColumnAIsAnError)
{
    vh::xlsx::Workbook book;
    // Row 2 is the first data row, where the export reads column A as IDs; a text that is no
    // number there throws instead of being skipped or overwritten.
    book.addSheet("Материалы").setText(2, 1, "девять");
    EXPECT_THROW(exportInto(book), vh::xlsx::Error);
}

TEST(CountQueryText, CountsOverTheSelectsOwnRows)
{
    struct Case {
        const char *select, *count;
    };
    // The field list up to the from is replaced by the count, even across a line break, and the
    // order by is cut. The blank before the order by remains, which is why two of the expected
    // texts end in one. The select's own letter case is kept.
    const Case cases[] = {
        {"select ID, DESCR from PROFILE order by ID", "select count(*) cnt from PROFILE "},
        {"SELECT p.ID,\n  c.DESCR FROM PROFILE p LEFT JOIN COLORS c on c.ID = p.COLOR_ID WHERE p.UN_USE = 0 ORDER BY "
         "p.SYS",
         "SELECT count(*) cnt FROM PROFILE p LEFT JOIN COLORS c on c.ID = p.COLOR_ID WHERE p.UN_USE = 0 "},
        {"select ID from FUR_COMPONENTS", "select count(*) cnt from FUR_COMPONENTS"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CountQueryText(c.select), c.count) << c.select;
}

TEST_F(SheetExportTest, TheRowCountMatchesTheRowsWritten)
{
    EXPECT_EQ(CountQueryRows(tr, Select), 3);
    // The parameter is bound for the count as well: of 9001 to 9003, two IDs are greater than
    // 9001.
    EXPECT_EQ(CountQueryRows(tr, "select ID from PROFILE where ID > :FROM_ID order by ID", {{"FROM_ID", 9001}}), 2);
}

} // namespace
