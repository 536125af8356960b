#include "catalog/ui/pages/WoodCutterPage.h"
#include "catalog/ui/tests/PagesFixture.h"
#include "designer/data/DataSetSetup.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/ui/Command.h"

#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The cutters A, B and C of the profile system 90 and the operation 9601, with the wood module's
// lists made here on the catalog's connection: the pairs are posted into its write transaction.
class WoodCutterPageTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        prepare({"insert into WD_FREZ (ID, DESCR, SYS) values (9501, 'Фреза A', 90)",
                 "insert into WD_FREZ (ID, DESCR, SYS) values (9502, 'Фреза B', 90)",
                 "insert into WD_FREZ (ID, DESCR, SYS) values (9503, 'Фреза C', 90)",
                 "insert into WD_OPERATIONS (ID, DESCR) values (9601, 'Операция 9601')"});
        TForm1 &f = openPage("niColors");
        SetUpQuery(frez, dm->TrR, "select * from WD_FREZ where SYS = :SYS order by ID");
        frez.setParam("SYS", vh::db::Value(90));
        SetUpQuery(oper, dm->TrR, "select ID, DESCR from WD_OPERATIONS order by ID");
        SetUpQuery(pairs, dm->TrR, "select ID, FREZ, OPER, DEF from WD_FREZ_COMPAT order by ID");
        pairs.setCachedUpdates(true);
        pairs.setGeneratorField("ID", "GEN_WD_FREZ_COMPAT_ID");
        pairsU.SetUpdateTransaction(&dm->TrW);
        pairsU.insertSql().setText("insert into WD_FREZ_COMPAT (ID, FREZ, OPER, DEF) values (:ID, :FREZ, :OPER, :DEF)");
        pairsU.modifySql().setText("update WD_FREZ_COMPAT set DEF = :DEF where ID = :OLD_ID");
        pairsU.deleteSql().setText("delete from WD_FREZ_COMPAT where ID = :OLD_ID");
        pairs.setUpdateObject(&pairsU);
        page = f.WoodCutterPage;
        page->SetData({&frez, &oper, &pairs, nullptr});
        f.ClickNavItem("nvRefItem5");
        column = -1;
        for (int c = 1; c < page->WoodGrid->columnCount(); ++c)
            if (page->WoodGrid->item(0, c)->text() == "Операция 9601")
                column = c;
        ASSERT_GT(column, 0);
    }

    void TearDown() override
    {
        pairs.close();
        PagesTest::TearDown();
    }

    // The column of the operation, top to bottom.
    QString shown() const
    {
        QString cells;
        for (int row = 1; row <= 3; ++row)
            cells += page->Cell(row, column).isEmpty() ? QString("-") : page->Cell(row, column);
        return cells;
    }

    QString stored()
    {
        QString cells;
        for (int id : {9501, 9502, 9503}) {
            const QStringList def = committed(QString("select coalesce(DEF, '?') from WD_FREZ_COMPAT where OPER = 9601 "
                                                      "and FREZ = %1")
                                                  .arg(id));
            cells += def.isEmpty() ? QString("-") : def.join("+");
        }
        return cells;
    }

    void act(int row, const char *what)
    {
        page->WoodGrid->setCurrentCell(row, column);
        page->UpdateMenu();
        vh::ui::Command *command = QString(what) == "set"       ? page->miFrezSet
                                   : QString(what) == "default" ? page->miFrezDefault
                                                                : page->miFrezClear;
        ASSERT_TRUE(command->isVisible()) << what << " on row " << row;
        command->trigger();
    }

    vh::db::QueryDataSet frez, oper, pairs;
    TvhIBUpdateSQL pairsU;
    TWoodCutterPage *page = nullptr;
    int column = -1;
};

} // namespace

// Each step keeps exactly one default per served operation, in the grid and in the database.
TEST_F(WoodCutterPageTest, OneDefaultPerServedOperation)
{
    struct Step {
        int row;
        const char *what;
        const char *after;
    };
    const Step steps[] = {
        {1, "set", "D--"},                          // the first pair becomes the default at once
        {2, "set", "DN-"},                          // a second one serves
        {2, "default", "ND-"},                      // making it the default demotes the first
        {3, "set", "NDN"},     {2, "clear", "D-N"}, // clearing the default makes the topmost served one the default
        {1, "clear", "--D"},   {3, "clear", "---"}, // clearing the only one empties the column
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(std::string(step.what) + " " + std::to_string(step.row));
        act(step.row, step.what);
        EXPECT_EQ(shown(), step.after);
        EXPECT_EQ(stored(), step.after);
    }
    EXPECT_EQ(committed("select count(*) from WD_FREZ_COMPAT where OPER = 9601"), QStringList{"0"});
}

// The menu offers what the cell allows.
TEST_F(WoodCutterPageTest, MenuFollowsTheCell)
{
    struct Case {
        const char *cell;
        bool set, setDefault, clear;
    };
    act(1, "set");
    act(2, "set");
    for (const auto &[row, expected] :
         {std::pair{1, Case{"D", false, false, true}}, std::pair{2, Case{"N", false, true, true}},
          std::pair{3, Case{"", true, true, false}}}) {
        SCOPED_TRACE(expected.cell);
        page->WoodGrid->setCurrentCell(row, column);
        page->UpdateMenu();
        EXPECT_EQ(page->miFrezSet->isVisible(), expected.set);
        EXPECT_EQ(page->miFrezDefault->isVisible(), expected.setDefault);
        EXPECT_EQ(page->miFrezClear->isVisible(), expected.clear);
    }
}

// A pair the database refuses: the error is shown and the grid shows again what is stored.
TEST_F(WoodCutterPageTest, AStoringErrorRefillsTheGrid)
{
    prepare({"create exception NO_C 'cutter C refused'", "grant usage on exception NO_C to public",
             "create trigger FREZ_NO_C for WD_FREZ_COMPAT before insert as begin "
             "if (new.FREZ = 9503) then exception NO_C; end"});
    act(1, "set");
    ui.answer(vh::ui::IdOk);
    act(3, "set");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(shown(), "D--");
    EXPECT_EQ(stored(), "D--");
}

// A system without cutters still shows a grid of two rows.
TEST_F(WoodCutterPageTest, NoCuttersStillTwoRows)
{
    frez.close();
    frez.setParam("SYS", vh::db::Value(91));
    page->FillWoodCutterGrid();
    EXPECT_EQ(page->WoodGrid->rowCount(), 2);
    EXPECT_GE(page->WoodGrid->columnCount(), 2);
}
