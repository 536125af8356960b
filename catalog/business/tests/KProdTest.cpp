/*
 * Drives the editor of factor sets and the picker that chooses one of them, through their real
 * buttons and keys, and checks what reaches S_PROD_KOEFF. Editor tests prepare rows, open the
 * frame, fill its panel, click and then read the table back with committed(). The picker test
 * works on the shared list dm->qrKP instead. Answers to message boxes are queued before the click
 * that raises them.
 */
#include "catalog/business/KProdFrame.h"

#include "catalog/business/SelectKProd.h"
#include "catalog/data/CatalogRoutines.h"
#include "testsupport/CatalogTest.h"
#include "testsupport/MouseClicks.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// The factors as whole hundredths, whatever the locale's separator.
const QString Hundredths = "cast(P * 100 as integer), cast(W * 100 as integer), cast(A * 100 as integer)";

// The demo holds the sets 1 and 2.
class KProdTest : public vh::test::CatalogTest {
protected:
    // Calls start() first, because the editor is built on *dm. The frame is sized and shown so
    // that the grid has laid-out cells for load() to click.
    TfrKProd &frame()
    {
        start();
        editor = std::make_unique<TfrKProd>(*dm);
        editor->resize(600, 500);
        editor->show();
        editor->RefreshData();
        return *editor;
    }

    // Double-clicks the first cell of the row of a set.
    void load(int32_t id)
    {
        // The row is found through valueAt, which leaves the list's current row alone; the
        // double-click then fills the panel, as a user would.
        QTableView &grid = *editor->tvList;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            if (editor->List.valueAt(row, editor->List.fieldByName("ID").index()).asInt() == id)
                return vh::test::doubleClick(grid.viewport(), grid.visualRect(grid.model()->index(row, 0)).center());
        FAIL() << "no set " << id;
    }

    std::unique_ptr<TfrKProd> editor;
};

TEST_F(KProdTest, AddingStoresOneForEmptyFactorsAndRefusesABlankName)
{
    TfrKProd &f = frame();
    f.edDescr->setText("  Алюминиевые сетки ");
    f.edW->setText("1,5");
    f.btAdd->click();
    // The name is stored trimmed, the blank P and A become 1 (100 hundredths) and 1,5 becomes 150.
    // The demo ends at ID 2, so ID > 2 finds just the new set.
    EXPECT_EQ(committed("select DESCR, " + Hundredths + " from S_PROD_KOEFF where ID > 2"),
              QStringList({"Алюминиевые сетки|100|150|100"}));
    EXPECT_EQ(f.edDescr->text(), QString()) << "the panel is emptied";
    EXPECT_EQ(f.List.recordCount(), 3);

    ui.answer(vh::ui::IdOk);
    f.edDescr->setText("   ");
    f.btAdd->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Описание пусто.");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    // Still the two demo sets and the one added above: the refused click stored nothing.
    EXPECT_EQ(committed("select count(*) from S_PROD_KOEFF").value(0), "3");
}

TEST_F(KProdTest, ASetLoadedAndSavedUnchangedKeepsTwoDecimals)
{
    // Three decimals on purpose: the panel shows two, so saving it untouched writes 1.23, 1.00 and
    // 3.46 in place of 1.234, 0.999 and 3.456.
    prepare({"insert into S_PROD_KOEFF (ID, DESCR, P, W, A) values (7, 'Точные', 1.234, 0.999, 3.456)"});
    TfrKProd &f = frame();
    load(7);
    EXPECT_EQ(f.edDescr->text(), "Точные");
    EXPECT_EQ(LocalTextToFloat(f.edP->text()), 1.23);
    f.btUpd->click();
    EXPECT_EQ(committed("select DESCR, " + Hundredths + " from S_PROD_KOEFF where ID = 7"),
              QStringList({"Точные|123|100|346"}));
    EXPECT_EQ(CurrentId(f.List), 7) << "the list is back on the row that was current";
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(KProdTest, OnAnEmptyListChangeAndDeleteDoNothing)
{
    prepare({"delete from S_PROD_KOEFF"});
    TfrKProd &f = frame();
    f.btUpd->click(); // an empty panel would say "Описание пусто." if it were read
    f.btDel->click();
    EXPECT_TRUE(ui.messages().isEmpty());
    // Neither click may leave a write transaction open behind it.
    EXPECT_FALSE(dm->TrW.isActive());
}

TEST_F(KProdTest, DeletingTheCurrentSetAndAFailedDelete)
{
    TfrKProd &f = frame();
    ASSERT_TRUE(f.List.locate("ID", vh::db::Value(2)));
    f.btDel->click();
    EXPECT_EQ(committed("select ID from S_PROD_KOEFF"), QStringList({"1"}));
    EXPECT_TRUE(ui.messages().isEmpty()) << "no question is asked";

    // The trigger makes the database itself refuse the delete, which is how the failure path is
    // reached.
    prepare({"create exception KEEP_SETS 'kept'",
             "create trigger S_PROD_KOEFF_KEEP for S_PROD_KOEFF before delete as begin exception KEEP_SETS; end"});
    ui.answer(vh::ui::IdOk);
    f.btDel->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Не удалось удалить запись.");
    EXPECT_EQ(committed("select ID from S_PROD_KOEFF"), QStringList({"1"}));
    // The failed delete must also end its transaction, not just report the error.
    EXPECT_FALSE(dm->TrW.isActive());
}

TEST_F(KProdTest, ThePickerStartsOnTheChosenSetAndClearsOrCancels)
{
    start();
    dm->qrKP.close();
    dm->qrKP.open();
    // Row 2 is the starting point of each case; the first one passes 0 and so expects 2 back.
    ASSERT_TRUE(dm->qrKP.locate("ID", vh::db::Value(2)));
    struct Case {
        const char *name;
        int32_t passed;
        std::function<void(TfmSelectKProd &)> act;
        int result;
        int32_t id;
        const char *descr;
    };
    // Clearing counts as accepted with ID 0 and no description, while cancel and escape keep the
    // ID passed in and leave the description empty.
    const Case cases[] = {
        {"0 starts on the current row", 0, [](TfmSelectKProd &p) { p.btOK->click(); }, QDialog::Accepted, 2,
         "Покраска дерева и дерево-алюминия"},
        {"a set moves the list", 1, [](TfmSelectKProd &p) { QTest::keyClick(p.tvKP, Qt::Key_Return); },
         QDialog::Accepted, 1, "Фурнитура для дерева дороже"},
        {"clear", 2, [](TfmSelectKProd &p) { p.btClear->click(); }, QDialog::Accepted, 0, ""},
        {"cancel", 2, [](TfmSelectKProd &p) { p.btCancel->click(); }, QDialog::Rejected, 2, ""},
        {"escape", 1, [](TfmSelectKProd &p) { QTest::keyClick(p.tvKP, Qt::Key_Escape); }, QDialog::Rejected, 1, ""},
    };
    for (const Case &c : cases) {
        TfmSelectKProd picker(*dm);
        picker.SelectedID = c.passed;
        // Called by hand because the picker is never executed as a dialog here; it has to come
        // after SelectedID is set, as it places the list on that ID.
        picker.FormShow();
        c.act(picker);
        EXPECT_EQ(picker.result(), c.result) << c.name;
        EXPECT_EQ(picker.SelectedID, c.id) << c.name;
        EXPECT_EQ(picker.SelectedDescr, c.descr) << c.name;
        // The picker moves the shared list, for example to set 1 in the second case, so the row is
        // put back for the next one.
        ASSERT_TRUE(dm->qrKP.locate("ID", vh::db::Value(2)));
    }
}

} // namespace
