#include "catalog/ui/pages/StrikerPage.h"
#include "catalog/app/CatalogRegistry.h"
#include "catalog/hardware/OpDM.h"
#include "catalog/ui/tests/PagesFixture.h"

#include <QTableView>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

// The strike-plate page with the catalog's hooks and its hardware operations module, on the demo
// hardware system 1 (groups 1 and 2 for profile system 1, plates 38/39 and 40/41).
class StrikerPageTest : public PagesTest {
protected:
    // As the program frees them: the window, then the operations module, then the main module.
    void TearDown() override
    {
        form.reset();
        OpDM = nullptr;
        op.reset();
        PagesTest::TearDown();
    }

    TForm1 &open()
    {
        TForm1 &f = start("MANAGER", {}, {}, {}, CatalogHooks());
        op = std::make_unique<TOpDM>(*dm);
        OpDM = op.get();
        f.StrikerPage->SetData(TStrikerData{&op->GrpNotShtp, &op->GrpShtp, &op->OpsForNShtpL, &op->OpsForNShtpR,
                                            &op->OpsForShtpL, &op->OpsForShtpR, &op->ShtGetr});
        if (!dm->FurSys.active())
            dm->FurSys.open();
        EXPECT_TRUE(dm->FurSys.locate("ID", vh::db::Value(1)));
        dm->FurSysAfterScroll();
        f.ClickNavItem("nvRefItem11");
        return f;
    }

    static QString cell(QTableView *view, int row, int column)
    {
        return view->model()->index(row, column).data().toString();
    }

    std::unique_ptr<TOpDM> op;
};

} // namespace

// The page follows the hardware system and shows each group's plates and profile system by name;
// a name typed in the grid is stored.
TEST_F(StrikerPageTest, ShowsTheGroupsOfTheSystemAndStoresWhatIsTyped)
{
    TForm1 &f = open();
    EXPECT_EQ(f.ActivePageName(), "TabSheet13");
    EXPECT_FALSE(f.NavItem("nvRefItem11")->isDisabled());
    QTableView *grid = f.StrikerPage->tvGrpNotShtp;
    ASSERT_EQ(grid->model()->rowCount(), 2);
    const QString system = committed("select DESCR from PROF_SYSTM where ID = 1").value(0);
    EXPECT_EQ((QStringList{cell(grid, 0, 0), cell(grid, 0, 1), cell(grid, 0, 2), cell(grid, 0, 3)}),
              (QStringList{"Ответные планки", "Ответная планка левая", "Ответная планка правая", system}));
    EXPECT_EQ(cell(grid, 1, 1), "Ответная планка угловая левая");
    EXPECT_EQ(f.StrikerPage->tvGrpShtp->model()->rowCount(), 0);

    ASSERT_TRUE(grid->model()->setData(grid->model()->index(1, 0), QStringLiteral("Угловые")));
    ASSERT_TRUE(grid->model()->submit());
    EXPECT_EQ(committed("select DESCR, FUR_SYST from OP_GROUPS where ID = 2"), QStringList{"Угловые|1"});
    EXPECT_EQ(cell(grid, 1, 0), "Угловые");
    EXPECT_TRUE(ui.messages().isEmpty());
}
