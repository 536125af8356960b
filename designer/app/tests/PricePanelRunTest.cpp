// The price panel beside the running designer.
#include "designer/app/tests/RunningDesigner.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

class PricePanelRunTest : public RunningDesigner {};

TEST_F(PricePanelRunTest, ThePanelStandsBesideTheWindowAndTheMenuBringsItBack)
{
    vh::ui::ScriptedUi ui;
    bool shownAtStart = false, broughtBack = false;
    QPoint corner, leftEdge;
    QPointer<QWidget> panel;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      panel = form.PricePanel;
                      ASSERT_TRUE(panel);
                      shownAtStart = panel->isVisible();
                      corner = panel->frameGeometry().bottomLeft();
                      leftEdge = form.mapToGlobal(QPoint(0, 0));
                      panel->hide();
                      form.SetNoDocumentState(false); // the command belongs to an open document
                      form.Action("N101")->trigger();
                      broughtBack = panel->isVisible();
                  }),
              0);
    EXPECT_TRUE(shownAtStart);
    EXPECT_EQ(corner.x(), leftEdge.x()) << "on the window's left edge";
    EXPECT_TRUE(broughtBack) << "Панель расчета цены";
    EXPECT_TRUE(panel.isNull()) << "gone with the program";
}

} // namespace
