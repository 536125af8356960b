// A joint block between two constructions of a block in the running designer: its profile goes
// into the order's additional items with the screws it is fixed with, both priced, and both go
// when the block goes.
#include "designer/app/tests/NewWindowAnswers.h"
#include "designer/app/tests/DemoOrderRows.h"
#include "designer/app/tests/RunningDesigner.h"
#include "designer/app/tests/StoredOrders.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/block/SoedBlock.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One line of the additional items.
struct TItemLine {
    int32_t Article = 0;
    int32_t Count = 0;
    int32_t Length = 0;
    double Sale = 0;
};

QList<TItemLine> ItemLines(vh::db::DataSet &rows)
{
    QList<TItemLine> lines;
    for (rows.first(); !rows.eof(); rows.next())
        lines << TItemLine{rows.fieldByName("ID").asInteger(), rows.fieldByName("CNT").asInteger(),
                           rows.fieldByName("L").asInteger(), rows.fieldByName("COST_PROD").asFloat()};
    return lines;
}

// An order without designed windows, the test's own: demoOrderRows()'s.
class JointBlockItemsRunTest : public RunningDesigner {
protected:
    void SetUp() override
    {
        RunningDesigner::SetUp();
        prepare(demoOrderRows());
    }
    static constexpr int32_t Order = 81;
};

} // namespace

// An order's first position, two items of the demo's white PVC window made with the new-window
// dialog, and a second window placed beside it, joined as the new-product wizard joins
// it: the demo's connector of system 1 (780, "Соединитель 20") and its six screws a piece (701).
TEST_F(JointBlockItemsRunTest, AJointBlocksProfileAndItsScrewsArePricedInTheAdditionalItems)
{
    vh::ui::ScriptedUi ui;
    QList<TItemLine> joined, deleted;
    int32_t blockLength = 0;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      form.State.WindowDefaults.IdShtpStyle = 1; // the demo's bead style
                      new_window_answers::acceptNewWindow(ui, 1, 2);
                      StoredOrders::OpenCommandLineOrder(form, Order);
                      TForm2 *window = form.ListFrm->FindByNumber(1);
                      ASSERT_TRUE(window);
                      ASSERT_EQ(window->BlockFrames().size(), 1);
                      double right = 0;
                      for (const TImpost *bar : window->BlockFrames().first()->Bars)
                          for (const TGeoPoint &p : {bar->b1, bar->b2, bar->e1, bar->e2})
                              right = std::max(right, double(p.X));
                      window->BlockManager->AddFrame(
                          TMainFrame::CreateFromContour(700, 1400, 1, right, 0, 1, window, 1, 1, demoPricedGlass(), 1));
                      window->BlockManager->ConnectNewFrame(window->BlockFrames().back());
                      const QList<TSoedBlock *> blocks = window->BlockManager->JointBlocks();
                      ASSERT_EQ(blocks.size(), 1);
                      blockLength = blocks.first()->CalcLength();
                      joined = ItemLines(SelDopsWindow->DopInf);
                      window->DeleteConnector(blocks.first());
                      deleted = ItemLines(SelDopsWindow->DopInf);
                  }),
              0);
    ASSERT_EQ(joined.size(), 2);
    EXPECT_EQ(joined[0].Article, 780);
    EXPECT_EQ(joined[0].Count, 2) << "one connector for each of the two items";
    EXPECT_EQ(joined[0].Length, blockLength);
    EXPECT_GT(joined[0].Sale, 0) << "the profile priced";
    EXPECT_EQ(joined[1].Article, 701);
    EXPECT_EQ(joined[1].Count, 12) << "six screws a connector";
    EXPECT_GT(joined[1].Sale, 0) << "the screws priced";
    EXPECT_TRUE(deleted.isEmpty()) << "no screw outlives its connector";
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
}
