// The demo's first order, 1001/1, opened in the running designer by each of the user's ways.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/app/tests/StoredOrders.h"
#include "designer/data/OVBase.h"
#include "designer/orders/forms/CngNumFrm.h"
#include "designer/orders/forms/NewOrder2Full.h"
#include "designer/orders/forms/SetOrdPrmFrm.h"
#include "designer/orders/money/PriceStruct.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/StartPanel.h"
#include "designer/ui/design/Form2.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QFile>
#include <QLineEdit>
#include <functional>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

constexpr int32_t DemoOrder = 9001;

class DemoOrderRunTest : public RunningDesigner {
protected:
    // Each case after the first on a new demo copy.
    void nextCase(bool &first)
    {
        if (!first) {
            startAgain();
            writeSettledSettings();
        }
        first = false;
    }
    // "Заказ" > "Открыть" on 1001/1, its first position not drawn now.
    static void openDemoOrder(ScriptedUi &ui, TForm1 &form)
    {
        ui.answerModal(vh::ui::mrOk, [](QObject *) {
            ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("ID"), DemoOrder));
        });
        ui.answerModal(vh::ui::mrCancel);
        form.Action(QStringLiteral("N10"))->trigger();
    }
};

// "Заказ" > "Открыть", the open button's "Открыть заказ" and the start panel's "ОТКРЫТЬ ЗАКАЗ" each
// open 1001/1 chosen in the order list: its caption, its ordered windows, its money sheet's
// delivery, and "Документы" with the print buttons for its documents.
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
        nextCase(first);
        ScriptedUi ui;
        QString caption, chosen;
        int32_t orderId = 0, planned = 0;
        double delivery = 0;
        QStringList printing;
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
                          if (form.DocumentsMenu->menuAction()->isEnabled())
                              printing << QStringLiteral("Документы");
                          for (const char *name : {"tbPrint", "tbViewComm", "tbWinAllScreen"})
                              if (form.Action(QLatin1String(name))->isEnabled())
                                  printing << QLatin1String(name);
                      }),
                  0);
        EXPECT_EQ(chosen, QStringLiteral("1001/1")) << "in MANAGER's own list";
        EXPECT_EQ(caption, QStringLiteral("Заказ № 1001/1"));
        EXPECT_EQ(orderId, DemoOrder);
        EXPECT_EQ(planned, 5);
        EXPECT_FLOAT_EQ(delivery, 1500);
        EXPECT_EQ(printing, (QStringList{"Документы", "tbPrint", "tbViewComm", "tbWinAllScreen"}));
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
    }
}

// "b 9001" opens the order at start-up with its stored positions, the first one shown, as a
// later run of the designer finds them.
TEST_F(DemoOrderRunTest, StartOnTheOrderOpensItsStoredPositions)
{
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

// "Изменить номер заказа" on the open 1001/1 renames the customer order; the new number typed as
// the stage's, with its "/1", names the order as a bare one does, and the stage keeps its suffix.
TEST_F(DemoOrderRunTest, TheOpenOrderIsRenumberedWithoutDoublingItsStage)
{
    const struct {
        const char *typed;
        const char *customerOrder, *stage;
    } cases[] = {
        {"2002/1", "2002", "2002/1"},
        {"2003", "2003", "2003/1"},
        {"2004/7", "2004/7", "2004/7/1"},
    };
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        nextCase(first);
        ScriptedUi ui;
        QString proposed, caption;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          openDemoOrder(ui, form);
                          ui.answerModal(vh::ui::mrOk, [&](QObject *object) {
                              auto *dialog = qobject_cast<TCngNumFrm *>(object);
                              ASSERT_TRUE(dialog);
                              proposed = dialog->Edit1->text();
                              dialog->Edit2->setText(QString::fromUtf8(c.typed));
                          });
                          form.Action(QStringLiteral("N88"))->trigger();
                          caption = form.windowTitle();
                      }),
                  0);
        EXPECT_EQ(proposed, QStringLiteral("1001/1"));
        EXPECT_EQ(caption, QStringLiteral("Заказ № ") + QString::fromUtf8(c.stage));
        EXPECT_EQ(committed(QStringLiteral("select trim(W.NUMBER) || '|' || trim(O.NUMBER) from ORDERS O "
                                           "join STAGE S on S.ID = O.MAN_ID join WINORDER W on W.ID = S.ORDERID "
                                           "where O.ID = %1")
                                .arg(DemoOrder)),
                  QStringList{QString::fromUtf8(c.customerOrder) + '|' + QString::fromUtf8(c.stage)});
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
    }
}

// "Инфо/деньги" on the open 1001/1: the stage's PVC windows changed from 5 to 7 and confirmed with
// OK (with today's dates) count as a change of the order; closing asks to save it, and the save stores the count.
TEST_F(DemoOrderRunTest, TheStageWindowCountOfTheOrderFormIsStored)
{
    // The production-day library the staged installation holds checks the form's dates.
    ASSERT_TRUE(QFile::link(qEnvironmentVariable("ORV_STAGE_DIR") + "/capacitygate.so", installFolder + "/capacitygate.so"));
    ScriptedUi ui;
    QString shownBefore;
    int32_t planned = 0;
    bool closed = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      openDemoOrder(ui, form);
                      form.Action(QStringLiteral("N67"))->trigger();
                      auto *orderForm = form.findChild<TFNewOrder2Full *>();
                      ASSERT_TRUE(orderForm && orderForm->isVisible());
                      ASSERT_EQ(orderForm->gdWStg->rowCount(), 1);
                      QTableWidgetItem *count = orderForm->gdWStg->item(0, 1);
                      shownBefore = count->text();
                      count->setText(QStringLiteral("7"));
                      // The demo's dates lie in the past: the form takes none before today.
                      const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
                      orderForm->DB1->setText(today);
                      orderForm->DB2->setText(today);
                      // "..." takes the production-day parameters the save asks for: 7 windows each.
                      ui.answerModal(vh::ui::mrOk, [](QObject *object) {
                          auto *parameters = qobject_cast<TSetOrdPrmFrm *>(object);
                          ASSERT_TRUE(parameters);
                          for (QTreeWidgetItemIterator it(parameters->Insp); *it; ++it)
                              if ((*it)->flags() & Qt::ItemIsEditable) {
                                  (*it)->setText(1, QStringLiteral("7"));
                                  parameters->InspEdited(*it); // as the cell's editor commits it
                              }
                      });
                      orderForm->cxButton1->click();
                      orderForm->BSave->click();
                      planned = form.State.PlannedWindows;
                      ui.answer(vh::ui::IdYes); // save the changed order
                      closed = form.CheckUnsavedChanges(nullptr);
                  }),
              0);
    EXPECT_EQ(shownBefore, QStringLiteral("5"));
    EXPECT_EQ(planned, 7);
    QStringList texts;
    for (const vh::ui::MessageRequest &m : ui.messages())
        texts << m.text;
    EXPECT_TRUE(closed) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Содержание заказа было изменено! Сохранить изменения?")))
        << texts.join('\n').toStdString();
    EXPECT_EQ(committed(QStringLiteral("select W.WINNUM || '|' || S.WINNUM || '|' || O.WIN_NUM from STAGE_WINNUM W "
                                       "join STAGE S on S.ID = W.STAGE_ID join ORDERS O on O.MAN_ID = S.ID "
                                       "where O.ID = %1")
                            .arg(DemoOrder)),
              QStringList{QStringLiteral("7|7|7")});
}

} // namespace
