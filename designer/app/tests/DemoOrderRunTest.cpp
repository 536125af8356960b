// The demo's first order, 1001/1, opened in the running designer by each of the user's ways.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/app/tests/StoredOrders.h"
#include "designer/data/OVBase.h"
#include "designer/orders/money/PriceStruct.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/StartPanel.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/orders/forms/CntWinFrm.h"
#include "designer/ui/NewWindowDialog.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/dialogs/buttons/GmtrFrame.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

constexpr int32_t DemoOrder = 9001;

// The demo's price base is the database itself, under the copy's own name.
class DemoOrderRunTest : public RunningDesigner {
protected:
    // The template buttons the build stages, as the user's installation has them.
    void installStagedButtons()
    {
        QFile::link(qEnvironmentVariable("ORV_STAGE_DIR") + QStringLiteral("/Buttons"),
                    installFolder + QStringLiteral("/Buttons"));
    }
    void namePriceBase()
    {
        prepare({QStringLiteral("update S_COST_HYST set DBNAME = '%1' where ID = 1").arg(QFileInfo(database).fileName())});
    }
};

// "Заказ" > "Открыть", the open button's "Открыть заказ" and the start panel's "ОТКРЫТЬ ЗАКАЗ" each
// open 1001/1 chosen in the order list: its caption, its ordered windows and its money sheet's
// delivery.
TEST_F(DemoOrderRunTest, EachOpenCommandOpensTheDemoOrder)
{
    const struct {
        const char *way;
        std::function<void(TForm1 &)> press;
    } cases[] = {
        {"N10", [](TForm1 &form) { form.Action(QStringLiteral("N10"))->trigger(); }},
        {"N48", [](TForm1 &form) { form.Action(QStringLiteral("N48"))->trigger(); }},
        {"ОТКРЫТЬ ЗАКАЗ", [](TForm1 &form) { form.pnCntrlButt->btOpenOrder->click(); }},
    };
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        if (!first) {
            startAgain();
            writeSettledSettings();
        }
        first = false;
        namePriceBase();
        ScriptedUi ui;
        QString caption, chosen;
        int32_t orderId = 0, planned = 0;
        double delivery = 0;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          ui.answerModal(vh::ui::mrOk, [&](QObject *) {
                              ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("ID"), DemoOrder));
                              chosen = OVBase->LocOrders.fieldByName(QStringLiteral("NUMBER")).asString().trimmed();
                          });
                          // An order without designed windows asks for its first one: not now.
                          ui.answerModal(vh::ui::mrCancel);
                          c.press(form);
                          caption = form.windowTitle();
                          orderId = form.State.OrderId;
                          planned = form.State.PlannedWindows;
                          delivery = form.GetPriceStruct().Get(TPriceAmount::delivery_kons);
                      }),
                  0);
        EXPECT_EQ(chosen, QStringLiteral("1001/1")) << "in MANAGER's own list";
        EXPECT_EQ(caption, QStringLiteral("Заказ № 1001/1"));
        EXPECT_EQ(orderId, DemoOrder);
        EXPECT_EQ(planned, 5);
        EXPECT_FLOAT_EQ(delivery, 1500);
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
    }
}

// "b 9001" opens the order at start-up with its stored positions, the first one shown, as a
// later run of the designer finds them.
TEST_F(DemoOrderRunTest, StartOnTheOrderOpensItsStoredPositions)
{
    namePriceBase();
    {
        ScriptedUi ui;
        EXPECT_EQ(run(ui,
                      [](TForm1 &form) {
                          StoredOrders::StorePosition(form, DemoOrder, 1, {1300}, 1, true);
                          StoredOrders::StorePosition(form, DemoOrder, 2, {900, 700}, 2, true);
                      }),
                  0);
    }
    ScriptedUi ui;
    QString caption;
    int32_t orderId = 0;
    QList<int32_t> positions;
    QList<bool> shown;
    EXPECT_EQ(run(
                  ui,
                  [&](TForm1 &form) {
                      caption = form.windowTitle();
                      orderId = form.State.OrderId;
                      for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber()) {
                          positions << w->PosNumber;
                          shown << form.ListFrm->MdiChildren().contains(w);
                      }
                  },
                  {QStringLiteral("b"), QString::number(DemoOrder)}),
              0);
    EXPECT_EQ(caption, QStringLiteral("Заказ № 1001/1"));
    EXPECT_EQ(orderId, DemoOrder);
    EXPECT_EQ(positions, (QList<int32_t>{1, 2}));
    EXPECT_EQ(shown, (QList<bool>{true, false})) << "the first position shown, the other kept hidden";
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
}

// The user's day starts on 1001/1: opened from the start panel it asks for its first window,
// drawn from the two-sash template. The window shows at once with the template's sizes, so the
// position can be copied and a next one made without typing sizes first; nothing is refused.
TEST_F(DemoOrderRunTest, AWindowFromATemplateComesWithItsSizes)
{
    namePriceBase();
    installStagedButtons();
    ScriptedUi ui;
    bool shown = false, known = false, copied = false, nextAsked = false;
    QList<double> overall;
    QList<int32_t> positions;
    const auto count = [&ui](int32_t number) {
        ui.answerModal(vh::ui::mrOk, [number](QObject *form) {
            auto *c = qobject_cast<TCntWinFrm *>(form);
            ASSERT_TRUE(c);
            c->WinCount = 1;
            c->PosNumber = number;
        });
    };
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      ui.answerModal(vh::ui::mrOk, [](QObject *) {
                          ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("ID"), DemoOrder));
                      });
                      ui.answerModal(vh::ui::mrOk, [&](QObject *object) {
                          auto *dialog = qobject_cast<TForm3 *>(object);
                          ASSERT_TRUE(dialog);
                          count(1);
                          dialog->GmtrFrame1->ButtonClick(dialog->GmtrFrame1->SpeedButtons[1]);
                      });
                      form.pnCntrlButt->btOpenOrder->click();
                      TForm2 *window = TForm2::GetActiveDesignWindow(false);
                      ASSERT_TRUE(window);
                      shown = window->isVisible();
                      const TMainFrame *frame = window->GetCurrentFrame();
                      ASSERT_TRUE(frame);
                      known = frame->HorzSizesKnown && frame->VertSizesKnown;
                      for (const TSizeLine *line : frame->SizeLines)
                          if (line->IsOverall() && line->HasValue)
                              overall << line->Value;
                      count(2);
                      form.N5Click();
                      copied = form.ListFrm->Count() == 2;
                      // The next position's dialog opens: no refusal for want of sizes.
                      ui.answerModal(vh::ui::mrCancel, [&](QObject *object) { nextAsked = qobject_cast<TForm3 *>(object); });
                      form.N9Click();
                      for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber())
                          positions << w->PosNumber;
                  }),
              0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(known);
    EXPECT_EQ(overall.size(), 2);
    for (double value : overall)
        EXPECT_GT(value, 0);
    EXPECT_TRUE(copied);
    EXPECT_TRUE(nextAsked);
    EXPECT_EQ(positions, (QList<int32_t>{1, 2}));
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
}

} // namespace
