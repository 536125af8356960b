/*
 * Runs ExportPrices into workbooks in memory and on disk, and checks which sheets appear, their
 * order, the marking of new rows, the progress calls and cancelling. The export reads through the
 * fixture's transaction, so rows a test inserts there are seen without a commit. Net sheets depend
 * on the suppliers and types in the database, so the tests that compare sheet lists tell them
 * apart or leave them out.
 */
#include "catalog/exchange/PriceExport.h"
#include "catalog/exchange/ExportFile.h"
#include "catalog/exchange/SheetExport.h"

#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PriceExportTest : public vh::test::DbTest {
protected:
    QStringList names(const vh::xlsx::Workbook &book) const
    {
        QStringList list;
        for (const vh::xlsx::Sheet &s : book.sheets)
            list << s.name;
        return list;
    }
};

TEST_F(PriceExportTest, TheChosenKindsLandInTheExportsOrder)
{
    struct Case {
        const char *name;
        TPriceExportOptions options;
        QStringList sheets; // without the net sheets
    };
    TPriceExportOptions onlyTwo;
    // The flags are set by position, so a change in the order of the option fields would silently
    // choose other kinds. Two flags give three sheets here, as the last one brings both wood
    // sheets.
    onlyTwo = {true, false, false, false, false, false, false, false, true};
    const Case cases[] = {
        {"all",
         {},
         {"Материалы", "Фурнитура", "Стеклопакеты", "Замена стекол", "Замена рамок", "Нестандартные пакеты",
          "Покраска дерево", "Лакокрасочные дерево"}},
        {"materials and wood colours", onlyTwo, {"Материалы", "Покраска дерево", "Лакокрасочные дерево"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vh::xlsx::Workbook book;
        ExportPrices(tr, book, c.options, [] { return true; });
        QStringList kinds;
        for (const QString &name : names(book))
            if (book.sheet(name)->find(1, 1)->text != "Москитки")
                kinds << name;
        EXPECT_EQ(kinds, c.sheets);
        const bool nets = names(book).size() > kinds.size();
        EXPECT_EQ(nets, c.options.Nets);
    }
}

TEST_F(PriceExportTest, ASecondExportIntoTheSameFileMarksOnlyNewRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prices.xlsx");
    TPriceExportOptions materials;
    materials = {true, false, false, false, false, false, false, false, false};
    {
        // The file does not exist yet, so this starts as an empty book; the user's own table goes
        // in before the first export.
        vh::xlsx::Workbook book = OpenExportWorkbook(path);
        book.addSheet("Моя таблица").setText(1, 1, "своё");
        ExportPrices(tr, book, materials, [] { return true; });
        vh::xlsx::writeWorkbook(book, path);
    }
    vh::db::Statement add(tr, "insert into PROFILE (ID, DESCR, COST_ZKUP) values (9100, 'Новый профиль', 12345.67)");
    add.execute();
    vh::xlsx::Workbook book = OpenExportWorkbook(path);
    ExportPrices(tr, book, materials, [] { return true; });
    vh::xlsx::writeWorkbook(book, path);

    const vh::xlsx::Workbook back = OpenExportWorkbook(path);
    EXPECT_EQ(names(back), QStringList({"Материалы", "Моя таблица"}));
    const vh::xlsx::Sheet &m = back.sheets[0];
    int marked = 0, newRow = 0;
    // Row 1 holds the headings. Only row 9100 may have the colour: the rows of the first export
    // must not carry it, although they were new to the file then.
    for (int row = 2; row <= m.lastRow(); ++row) {
        if (m.find(row, 1)->fill == NewRowColour)
            ++marked;
        if (m.find(row, 1)->number == 9100)
            newRow = row;
    }
    EXPECT_EQ(marked, 1);
    ASSERT_EQ(newRow, m.lastRow()) << "appended after the rows of the first export";
    EXPECT_EQ(m.find(newRow, 9)->number, 12345.67);
    EXPECT_EQ(m.find(newRow, 9)->numberFormat, "0.00");
    EXPECT_EQ(m.frozenAt, (std::pair{2, 9}));
}

TEST_F(PriceExportTest, ProgressNamesEachSheetWithItsRowCount)
{
    TPriceExportOptions options;
    options.Nets = false;
    QStringList started;
    int rows = 0, expected = 0;
    TExportProgress progress;
    progress.SheetStarted = [&](const QString &label, int count) {
        started << label;
        // The announced counts are summed over all sheets and compared with the number of RowDone
        // calls, so a row skipped without a step would show as a difference.
        expected += count;
    };
    progress.RowDone = [&] { ++rows; };
    vh::xlsx::Workbook book;
    ExportPrices(
        tr, book, options, [] { return true; }, progress);
    // The kinds are written in the reverse of their final order in the book, with the first sheet,
    // the materials, written last.
    EXPECT_EQ(started, QStringList({"Лакокрасочные дерево", "Покраска дерево", "Нестандартные пакеты", "Замена рамок",
                                    "Замена стекол", "Стеклопакеты", "Фурнитура", "Материалы"}));
    EXPECT_EQ(rows, expected) << "one step per row the counts announced";
    EXPECT_GT(rows, 0);
}

TEST_F(PriceExportTest, ACancelledExportWritesNoFurtherKinds)
{
    vh::xlsx::Workbook book;
    int checks = 0;
    // The callback agrees four times and refuses from the fifth call on. A full export gives at
    // least eight sheets, so fewer than three shows that it stopped early.
    ExportPrices(tr, book, {}, [&] { return ++checks < 5; });
    EXPECT_LT(book.sheets.size(), 3u);
}

} // namespace
