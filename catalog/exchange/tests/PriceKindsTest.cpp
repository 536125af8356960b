/*
 * Runs the price export against the demo database and checks the workbook it fills. TExportBook
 * wraps the Workbook that the assertions read, so one book gathers the sheets of successive
 * ExportPriceKind calls. Expected row counts come from the same Select with the same parameters,
 * counted by CountQueryRows, so the tests do not depend on how many rows the demo holds.
 */
#include "catalog/exchange/PriceKinds.h"

#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

#include <gtest/gtest.h>

namespace {

class PriceKindsTest : public vh::test::DbTest {};

TEST_F(PriceKindsTest, EveryKindOfTheDemoLandsOnItsSheet)
{
    struct Case {
        const TPriceKind &kind;
        const char *a1;
        std::pair<int, int> frozen;
        // True where the export must store a positive width for column 2; otherwise the sheet has
        // no entry for that column or a width of 0.
        bool fitted;
    };
    // In the export's order; each new sheet goes before the last, so materials come first.
    const Case cases[] = {
        {WoodPaintCostsKind(), "Лакокрасочные (дерево)", {2, 1}, true},
        {WoodPaintPricesKind(), "Покраска (дерево)", {2, 1}, true},
        {NonStdUnitsKind(), "Нестандартные пакеты", {2, 1}, false},
        {FrameReplacementKind(), "Замена рамок", {2, 1}, false},
        {GlassReplacementKind(), "Замена стекол", {2, 1}, false},
        {StdUnitsKind(), "Стеклопакеты", {2, 1}, false},
        {HardwareKind(), "Фурнитура", {2, 7}, false},
        {MaterialsKind(), "Материалы", {2, 9}, false},
    };
    vh::xlsx::Workbook book;
    TExportBook sheets(book);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a1);
        // The kind is recognised by its address, so MaterialsKind() has to return the same object
        // on each call; a fresh one would leave the materials query without USED_ONLY.
        const std::vector<std::pair<QString, vh::db::Value>> params =
            &c.kind == &MaterialsKind() ? std::vector<std::pair<QString, vh::db::Value>>{{"USED_ONLY", 0}}
                                        : std::vector<std::pair<QString, vh::db::Value>>{};
        ExportPriceKind(
            tr, sheets, c.kind, [] { return true; }, params);
        const vh::xlsx::Sheet &s = *book.sheet(c.kind.Layout.SheetName);
        EXPECT_EQ(s.find(1, 1)->text, c.a1);
        EXPECT_EQ(s.frozenAt, c.frozen);
        EXPECT_EQ(s.lastColumn(), c.kind.Layout.Captions.size());
        const int rows = CountQueryRows(tr, c.kind.Select, params);
        // Row 1 is the heading, so ten query rows must end at sheet row 11.
        EXPECT_EQ(s.lastRow() - 1, rows);
        EXPECT_EQ(s.findColumn(2) && s.findColumn(2)->width > 0, c.fitted);
    }
    // The expected names are the cases in reverse; the two wood sheets drop the brackets that
    // their A1 text keeps.
    QStringList names;
    for (const vh::xlsx::Sheet &s : book.sheets)
        names << s.name;
    EXPECT_EQ(names, QStringList({"Материалы", "Фурнитура", "Стеклопакеты", "Замена стекол", "Замена рамок",
                                  "Нестандартные пакеты", "Покраска дерево", "Лакокрасочные дерево"}));
    // Glass and frame types show their abbreviation, their description goes to the comment.
    const vh::xlsx::Sheet &units = *book.sheet("Стеклопакеты");
    // Row 2 must exist before its cells are dereferenced below, so this has to stop the test and
    // not just record a failure.
    ASSERT_GT(units.lastRow(), 1) << "the demo's standard glass units";
    for (int column : {5, 7, 9, 11, 13})
        EXPECT_FALSE(units.find(2, column)->text.contains("###")) << column;
    EXPECT_TRUE(QStringList({"Без пакета", "Сэндвич", "Стекло", "Однокамерный", "Двухкамерный"})
                    .contains(units.find(2, 3)->text))
        << units.find(2, 3)->text.toStdString();
    EXPECT_GT(book.sheet("Материалы")->lastRow(), 10) << "the demo's materials";
    EXPECT_GT(book.sheet("Фурнитура")->lastRow(), 2) << "the demo's hardware";
}

TEST_F(PriceKindsTest, UsedOnlyLeavesOutUnusedMaterials)
{
    // min(ID) marks exactly one profile, which is why the two counts below differ by one. The
    // update needs no commit, because the counts and the export run in the same transaction.
    vh::db::Statement mark(tr, "update PROFILE set UN_USE = 1 where ID = (select min(ID) from PROFILE)");
    mark.execute();
    const int all = CountQueryRows(tr, MaterialsKind().Select, {{"USED_ONLY", 0}});
    const int used = CountQueryRows(tr, MaterialsKind().Select, {{"USED_ONLY", 1}});
    EXPECT_EQ(used, all - 1);
    vh::xlsx::Workbook book;
    TExportBook sheets(book);
    ExportPriceKind(tr, sheets, MaterialsKind(), [] { return true; }, {{"USED_ONLY", 1}});
    EXPECT_EQ(book.sheets[0].lastRow() - 1, used);
}

} // namespace
