#include "catalog/ui/pages/LaminPage.h"
#include "catalog/ui/pages/ProfSysPage.h"
#include "catalog/ui/tests/PagesFixture.h"
#include "platform/ui/Command.h"

#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// The profile 9901 of the test, painted (its colour has no lamination), with a price row whose
// outside painting purchase price is 7 and the surcharge on one colour 5, the rest unset.
class LaminPageTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        prepare({"insert into PROFILE (ID, ART, DESCR, COLOR_ID, SYS) values (9901, 'L-1', 'Профиль 9901', 901, 90)",
                 "insert into S_KRAS_LAMIN (ID, KRAS_NARUZ_ZKUP, KRAS_SAMPLE) values (9901, 7, 5)"});
        openPage("niPaint");
        EXPECT_TRUE(dm->KrasLamin.locate("ID", vh::db::Value(9901)));
    }

    TLaminPage &page() { return *form->LaminPage; }

    QStringList prices()
    {
        return committed("select KRAS_NARUZ_ZKUP, KRAS_NARUZ_PROD, KRAS_RAZN, LAMIN_VNUT_PROD, KRAS_SAMPLE "
                         "from S_KRAS_LAMIN where ID = 9901");
    }
};

using ProfSysPageTest = PagesTest;

} // namespace

// Unset prices become 0 (the surcharge on different colours 1) and set ones stay; clearing
// empties every price; the surcharge on one colour is no price and stays.
TEST_F(LaminPageTest, CommandsChangeThePricesOfTheFocusedProfile)
{
    page().miLaminZero->trigger();
    dm->TrW.commitIfActive();
    EXPECT_EQ(prices(), QStringList{"7|0|1|0|5"});
    page().miLaminClear->trigger();
    dm->TrW.commitIfActive();
    EXPECT_EQ(prices(), QStringList{"||||5"});
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A command the database refuses shows nothing and leaves the row as it was, not in editing.
TEST_F(LaminPageTest, AFailingCommandLeavesTheRowAsItWas)
{
    prepare({"create exception NO_RAZN 'refused'", "grant usage on exception NO_RAZN to public",
             "create trigger KRAS_NO_RAZN for S_KRAS_LAMIN before update as begin "
             "if (new.KRAS_RAZN = 1) then exception NO_RAZN; end"});
    page().miLaminZero->trigger();
    dm->TrW.commitIfActive();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(dm->KrasLamin.state(), vh::db::DataSetState::Browse);
    EXPECT_TRUE(dm->KrasLamin.fieldByName("KRAS_RAZN").isNull());
    EXPECT_FALSE(dm->KrasLamin.updatesPending());
    EXPECT_EQ(prices(), QStringList{"7||||5"});
}

// The sill buttons show the system's construction (bit 0 wins) without storing anything when the
// system changes; ticking the other button stores its value alone.
TEST_F(ProfSysPageTest, SillConstructionFollowsTheSystem)
{
    prepare({"update PROF_SYSTM set CONSTR_PRM = 3, GLS_DELTA = 4 where ID = 90",
             "insert into PROF_SYSTM (ID, COMPANY, DESCR, MATERIAL, CONSTR_PRM) values (91, 'Тест', 'Система 91', "
             "'P', 2)"});
    TForm1 &f = openPage("niProfSys");
    TProfSysPage &page = *f.ProfSysPage;
    dm->ProfSysAfterScroll();
    EXPECT_TRUE(page.cbPSPorog1->isChecked());
    EXPECT_FALSE(page.cbPSPorog2->isChecked());
    EXPECT_EQ(page.edGlsDelta->value(), 4);

    ASSERT_TRUE(dm->ProfSys.locate("ID", vh::db::Value(91)));
    dm->ProfSysAfterScroll();
    EXPECT_FALSE(page.cbPSPorog1->isChecked());
    EXPECT_TRUE(page.cbPSPorog2->isChecked());
    ASSERT_TRUE(dm->ProfSys.locate("ID", vh::db::Value(90)));
    dm->ProfSysAfterScroll();
    EXPECT_FALSE(dm->TrW.isActive()) << "switching systems stores nothing";

    page.cbPSPorog2->click();
    page.btPSCommit->trigger();
    EXPECT_EQ(committed("select CONSTR_PRM, GLS_DELTA from PROF_SYSTM where ID in (90, 91) order by ID"),
              (QStringList{"2|4", "2|"}));
}

// "Откатить" drops every change still pending in the catalog's write transaction, those of other
// pages too.
TEST_F(ProfSysPageTest, RollbackDropsEveryPendingChange)
{
    TForm1 &f = openPage("niProfSys");
    f.ProfSysPage->edGlsDelta->setValue(9);
    dm->ProfSys.edit();
    dm->ProfSys.fieldByName("MOS_DELTA").setAsInteger(7);
    dm->ProfSys.post();
    ASSERT_TRUE(dm->TrW.isActive());
    f.ProfSysPage->btPSRollback->trigger();
    EXPECT_FALSE(dm->TrW.isActive());
    EXPECT_EQ(committed("select coalesce(GLS_DELTA, 0), coalesce(MOS_DELTA, 0) from PROF_SYSTM where ID = 90"),
              QStringList{"0|0"});
}
