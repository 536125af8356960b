// The main window's priced extra records over an order's stored additional items: made when the
// order opens, without a price recalculation asked for, and gone with the order when it closes.
#include "designer/app/tests/DemoOrderRows.h"
#include "designer/app/tests/RunningDesigner.h"
#include "designer/app/tests/StoredOrders.h"
#include "designer/ui/MainForm.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t ExtrasOrder = 81;

class PricedExtrasRunTest : public RunningDesigner {
protected:
    void SetUp() override
    {
        RunningDesigner::SetUp();
        QStringList rows = demoOrderRows();
        // One row per piece, as the order save stores them: two pieces of the demo's sill 21, one
        // used as a sill end cap, three standard drips 22 and one frame profile 1 as an extra profile.
        const struct {
            int32_t article;
            const char *purpose;
            int pieces;
        } items[] = {{21, "PDK1", 2}, {21, "ZPDK", 1}, {22, "OTLS", 3}, {1, "PROF", 1}};
        int32_t id = 9300;
        for (const auto &item : items)
            for (int i = 0; i < item.pieces; ++i)
                rows << QStringLiteral(
                            "insert into DOP_ELEMS (ID, ORD_ID, ELEM_ID, PURP, \"LENGTH\", WIDTH, CNT, "
                            "COST_ZKUP, COST_PROD, INWIN) values (%1, %2, %3, '%4', 1000, 0, 1, 10, 15, 'N')")
                            .arg(++id)
                            .arg(ExtrasOrder)
                            .arg(item.article)
                            .arg(QLatin1String(item.purpose));
        prepare(rows);
    }
};

} // namespace

TEST_F(PricedExtrasRunTest, AnOpenedOrderCountsItsStoredItemsAndAClosedOneNothing)
{
    vh::ui::ScriptedUi ui;
    TDocExtrasCounts opened, closed;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      StoredOrders::StorePosition(form, ExtrasOrder, 1, {1000});
                      StoredOrders::OpenCommandLineOrder(form, ExtrasOrder);
                      ASSERT_EQ(form.State.OrderId, ExtrasOrder);
                      opened = form.CountExtraRowsByKind();
                      ui.answer(vh::ui::IdYes); // leave it with fewer windows than ordered
                      ASSERT_TRUE(form.CheckUnsavedChanges(nullptr));
                      closed = form.CountExtraRowsByKind();
                  }),
              0);
    EXPECT_EQ(opened.Sills, 2);
    EXPECT_EQ(opened.SillCaps, 1);
    EXPECT_EQ(opened.Drips, 3);
    EXPECT_EQ(opened.ExtraProfiles, 1);
    EXPECT_EQ(opened.Nets, 0);
    EXPECT_EQ(closed.Sills + closed.SillCaps + closed.Drips + closed.ExtraProfiles + closed.Nets, 0);
}
