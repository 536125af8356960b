// The price panel beside the running designer.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/forms/SelDopsFrm.h"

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

// The order-wide items and installation act on any open document: a closed items window with the
// lines unchanged leaves the items unchanged, a changed one marks them and says so in the trace;
// the installation window marks the installation changed. Without a document neither opens.
TEST_F(PricePanelRunTest, TheOrderItemsAndInstallationWindowsOfAnOpenDocument)
{
    vh::ui::ScriptedUi ui;
    bool changedWhenKept = true, changedWhenEdited = false, montageChanged = false;
    QStringList log;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      form.ToolButton32Click();
                      form.ToolButton30Click();
                      form.SetNoDocumentState(false);
                      ui.answerModal(vh::ui::mrOk);
                      form.Action("ToolButton32")->trigger();
                      changedWhenKept = form.State.ItemsChanged;
                      ui.answerModal(vh::ui::mrOk, [](QObject *window) {
                          TSelDopsFrm *items = qobject_cast<TSelDopsFrm *>(window);
                          items->DopInf.append();
                          items->DopInf.fieldByName("PURP").setAsString("PROF");
                          items->DopInf.fieldByName("CNT").setAsInteger(1);
                          items->DopInf.post();
                      });
                      form.Action("N53")->trigger();
                      changedWhenEdited = form.State.ItemsChanged;
                      ui.answerModal(vh::ui::mrOk, [](QObject *window) {
                          EXPECT_EQ(window, MntgFrm);
                      });
                      form.Action("ToolButton30")->trigger();
                      montageChanged = form.State.MontageChanged;
                      for (const TOrderLogItem &item : form.State.OrderLog)
                          log << item.Text;
                  }),
              0);
    EXPECT_FALSE(changedWhenKept);
    EXPECT_TRUE(changedWhenEdited);
    EXPECT_TRUE(montageChanged);
    EXPECT_EQ(log, QStringList({"Произошло изменение комплекта допов", "Произошло изменение монтажей"}));
}

} // namespace
