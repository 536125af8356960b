/*
 * Drives the RAL range dialog through its buttons against a test database. The fixture resets
 * variant 1 to one stored colour and loads that range; the tests then move rows between the full
 * list and the chosen list, and compare the dialog's own data with the committed rows once "Да" is
 * clicked.
 */
#include "catalog/materials/SetRALRange.h"

#include "testsupport/CatalogTest.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

namespace {

// The demo's RAL colours 7016, 8017 and 9016; the variant 1 offers 9016.
class SetRALRangeTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        // Runs before the dialog loads, so both tests start from exactly one link, whatever the
        // demo held; RAL row 10 is the one shown as 9016.
        prepare({"delete from WD_CL_USED_RAL where ID_WD_COLORS = 1",
                 "insert into WD_CL_USED_RAL (ID_WD_COLORS, ID_RAL) values (1, 10)"});
        start();
        dialog = std::make_unique<TfmSetRALRange>(*dm);
        dialog->show();
        dialog->LoadRanges(1);
    }

    QStringList chosen() const
    {
        QStringList texts;
        for (int row = 0; row < dialog->Chosen.recordCount(); ++row)
            texts << dialog->Chosen.valueAt(row, 0).asString();
        return texts;
    }

    // A null `ral` selects every row; a number that matches no row leaves the selection empty.
    void selectAll(const char *ral)
    {
        QTableView *all = dialog->tvAll;
        // The select calls below add to the current selection, so rows left from an earlier call
        // would otherwise be moved too.
        all->clearSelection();
        for (int row = 0; row < dialog->RalList.recordCount(); ++row)
            if (!ral || dialog->RalList.valueAt(row, 1).asString() == QLatin1String(ral))
                all->selectionModel()->select(all->model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QStringList stored()
    {
        return committed("select S.DESCR from WD_CL_USED_RAL U join STANDART_COLORS S on S.ID = U.ID_RAL "
                         "where U.ID_WD_COLORS = 1 order by 1");
    }

    std::unique_ptr<TfmSetRALRange> dialog;
};

} // namespace

// ">>" adds a colour once; "Да" writes the chosen list in place of the range.
TEST_F(SetRALRangeTest, ChosenColoursReplaceTheRangeEachOnce)
{
    EXPECT_EQ(chosen(), QStringList({"9016"}));
    selectAll("9016");
    dialog->btToLeft->click();
    EXPECT_EQ(chosen(), QStringList({"9016"})) << "already chosen";
    selectAll(nullptr);
    dialog->btToLeft->click();
    // The second click repeats the same selection, so a duplicate would push the count above the
    // full list's.
    dialog->btToLeft->click();
    EXPECT_EQ(chosen().size(), dialog->RalList.recordCount());
    // Keeps the equality above from passing on two empty lists.
    EXPECT_GE(chosen().size(), 3);
    dialog->btOk->click();
    EXPECT_EQ(stored().size(), dialog->RalList.recordCount());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// "<<" takes the selected colours out; "Да" with an empty list removes the whole range.
TEST_F(SetRALRangeTest, AnEmptyListRemovesTheRange)
{
    dialog->tvChosen->selectAll();
    dialog->btToRight->click();
    EXPECT_TRUE(chosen().isEmpty());
    dialog->btOk->click();
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}
