// The demo's first order, 1001/1, opened in the running designer by each of the user's ways.
#include "designer/app/tests/DemoOrderRows.h"
#include "designer/app/tests/RunningDesigner.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/CngNumFrm.h"
#include "designer/orders/forms/NewOrder2Full.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/forms/SetOrdPrmFrm.h"
#include "designer/ui/dialogs/SetKoeffFrm.h"
#include "designer/ui/dialogs/VodImg.h"
#include "designer/orders/money/PriceStruct.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/StartPanel.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/orders/forms/CntWinFrm.h"
#include "designer/ui/NewWindowDialog.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/dialogs/buttons/GmtrFrame.h"
#include "platform/ui/testing/LaidOut.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QDate>
#include <QMenu>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QTreeView>
#include <QLineEdit>
#include <functional>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

constexpr int32_t DemoOrder = 9001;
// The cases about an order without designed windows bring their own: demoOrderRows()'s.
constexpr int32_t OrderWithoutPositions = 81;

class DemoOrderRunTest : public RunningDesigner {
protected:
    // The template buttons the build stages, as the user's installation has them.
    void installStagedButtons()
    {
        QFile::link(qEnvironmentVariable("ORV_STAGE_DIR") + QStringLiteral("/Buttons"),
                    installFolder + QStringLiteral("/Buttons"));
    }
    // Each case after the first on a new demo copy.
    void nextCase(bool &first)
    {
        if (!first) {
            startAgain();
            writeSettledSettings();
        }
        first = false;
    }
    // "Заказ" > "Открыть" on that order (1001/1 unless named); one without designed windows asks
    // for its first one: not now.
    static void openDemoOrder(ScriptedUi &ui, TForm1 &form, int32_t order = DemoOrder)
    {
        ui.answerModal(vh::ui::mrOk, [order](QObject *) {
            ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("ID"), order));
        });
        if (order == OrderWithoutPositions)
            ui.answerModal(vh::ui::mrCancel);
        form.Action(QStringLiteral("N10"))->trigger();
    }
    // On 1001/1 as opened, "Общее" > "Дополнительная комплектация" with the window handed to work.
    static void inOrderItems(ScriptedUi &ui, TForm1 &form, const std::function<void(TSelDopsFrm &)> &work)
    {
        openDemoOrder(ui, form);
        ui.answerModal(vh::ui::mrOk, [&work](QObject *object) {
            auto *items = qobject_cast<TSelDopsFrm *>(object);
            ASSERT_TRUE(items);
            work(*items);
        });
        form.Action(QStringLiteral("N53"))->trigger();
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

// "b 9001" opens the order at start-up with the demo's two stored positions, the first one shown,
// their stored prices the order's total, which the status bar shows whole.
TEST_F(DemoOrderRunTest, StartOnTheOrderOpensItsStoredPositions)
{
    ScriptedUi ui;
    QString caption;
    int32_t orderId = 0;
    QList<int32_t> positions;
    QList<bool> shown;
    QList<int32_t> windows;
    double total = 0;
    QStringList cramped;
    EXPECT_EQ(run(
                  ui,
                  [&](TForm1 &form) {
                      caption = form.windowTitle();
                      orderId = form.State.OrderId;
                      for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber()) {
                          positions << w->PosNumber;
                          shown << form.ListFrm->MdiChildren().contains(w);
                          windows << w->GetCopyCount();
                      }
                      total = form.State.OrderTotal;
                      QCoreApplication::processEvents(); // the status bar laid out anew
                      cramped = vh::test::CrampedControls(form.statusBar());
                  },
                  {QStringLiteral("b"), QString::number(DemoOrder)}),
              0);
    EXPECT_EQ(caption, QStringLiteral("Заказ № 1001/1"));
    EXPECT_EQ(orderId, DemoOrder);
    EXPECT_EQ(positions, (QList<int32_t>{1, 2}));
    EXPECT_EQ(shown, (QList<bool>{true, false})) << "the first position shown, the other kept hidden";
    EXPECT_EQ(windows, (QList<int32_t>{1, 2}));
    EXPECT_NEAR(total, 4750.30 + 2 * 3712.47, 0.005);
    EXPECT_EQ(cramped.join(u'\n').toStdString(), "");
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
                      // "..." takes the production-day parameters the save asks for: 10 windows each,
                      // the 7 planned beside the 3 designed.
                      ui.answerModal(vh::ui::mrOk, [](QObject *object) {
                          auto *parameters = qobject_cast<TSetOrdPrmFrm *>(object);
                          ASSERT_TRUE(parameters);
                          for (QTreeWidgetItemIterator it(parameters->Insp); *it; ++it)
                              if ((*it)->flags() & Qt::ItemIsEditable) {
                                  (*it)->setText(1, QStringLiteral("10"));
                                  parameters->InspEdited(*it); // as the cell's editor commits it
                              }
                      });
                      orderForm->cxButton1->click();
                      orderForm->BSave->click();
                      planned = form.State.PlannedWindows;
                      // Leaving with fewer windows designed than planned, the changed order saved.
                      ui.answer(vh::ui::IdYes).answer(vh::ui::IdYes);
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

// A discount typed under "Скидка" on an open order is a change of the order: closing asks to save
// it even with no position drawn; Cancel keeps the order open with the discount, No closes and the
// order keeps its stored discount.
TEST_F(DemoOrderRunTest, ClosingAsksAboutAChangedDiscount)
{
    const QString question = QStringLiteral("Содержание заказа было изменено! Сохранить изменения?");
    const struct {
        const char *name;
        int answer;
        bool closed;
    } cases[] = {
        {"cancel", vh::ui::IdCancel, false},
        {"no", vh::ui::IdNo, true},
    };
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        nextCase(first);
        prepare(demoOrderRows());
        ScriptedUi ui;
        bool editable = false, closed = !c.closed;
        double typed = 0, kept = -1;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          openDemoOrder(ui, form, OrderWithoutPositions);
                          QAction *discount = form.Action(QStringLiteral("ButtSkidka"));
                          editable = discount->isEnabled();
                          typed = form.State.MAX_RED;
                          ui.answerModal(vh::ui::mrOk, [typed](QObject *dialog) {
                              qobject_cast<TSetKoeffFrm *>(dialog)->Value = typed;
                          });
                          discount->trigger();
                          ui.answer(c.answer);
                          closed = form.CheckUnsavedChanges(nullptr);
                          kept = form.State.Discount;
                      }),
                  0);
        EXPECT_TRUE(editable);
        EXPECT_GT(typed, 0) << "MANAGER may give a discount";
        ASSERT_FALSE(ui.messages().isEmpty());
        EXPECT_EQ(ui.messages().front().text, question);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(kept, c.closed ? 0 : typed);
        EXPECT_EQ(committed(QStringLiteral("select SKID from ORDERS where ID = %1").arg(OrderWithoutPositions)),
                  QStringList{"0"});
    }
}

// "Заказ" > "Полный перерасчет цены" and the tool button "Перерасчет цен" on the open 1001/1 say
// in the hint panel that the prices were recalculated, with the order's price; a command's empty
// hint does not wipe it, and closing the order does (leaving its re-priced positions unsaved).
TEST_F(DemoOrderRunTest, ThePriceRecalculationCommandsSayTheyAreDone)
{
    ScriptedUi ui;
    QStringList said;
    QString afterHint, afterClose;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      openDemoOrder(ui, form);
                      for (const char *command : {"miRecalcPrice", "TB_CalcPrice"}) {
                          form.SetStatusPanel(0, QString());
                          form.Action(QLatin1String(command))->trigger();
                          said << form.Panels[0]->text();
                      }
                      QStatusTipEvent leave{QString()};
                      QCoreApplication::sendEvent(&form, &leave);
                      afterHint = form.Panels[0]->text();
                      ui.answer(vh::ui::IdYes).answer(vh::ui::IdNo);
                      form.CheckUnsavedChanges(nullptr);
                      afterClose = form.Panels[0]->text();
                  }),
              0);
    const QString done = QStringLiteral("Цены пересчитаны. Цена заказа: 12175,24");
    EXPECT_EQ(said, (QStringList{done, done})) << said.join('\n').toStdString();
    EXPECT_EQ(afterHint, done);
    EXPECT_EQ(afterClose, QString());
    QStringList texts;
    for (const vh::ui::MessageRequest &m : ui.messages())
        texts << m.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Количество спроектированных окон меньше требуемого по заказу! Вы "
                                                 "действительно хотите выйти из заказа?"),
                                  QStringLiteral("Позиции заказа № 2,1 не сохранены!!! Сохранить изменения?")}))
        << texts.join('\n').toStdString();
}

// Commands that do not apply to an open order without a drawn position say why instead of doing
// nothing: the offer's commands, and the position commands that need a position.
TEST_F(DemoOrderRunTest, CommandsThatDoNotApplyToTheOpenOrderSayWhy)
{
    prepare(demoOrderRows());
    const QString offerOnly = QStringLiteral("Открыт заказ. Команда относится к коммерческому предложению.");
    const struct {
        const char *command;
        QString text;
    } cases[] = {
        {"miCommPropInfo", offerOnly},
        {"ToolButton21", offerOnly},
        {"N4", QStringLiteral("Не выбрана позиция для удаления")},
        {"ToolButton9", QStringLiteral("Не выбрана позиция для удаления")},
        {"N63", QStringLiteral("Не выбрана позиция с конструкцией для рисунка")},
    };
    ScriptedUi ui;
    QStringList enabled, said;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      openDemoOrder(ui, form, OrderWithoutPositions);
                      for (const auto &c : cases) {
                          QAction *action = form.Action(QLatin1String(c.command));
                          if (!action->isEnabled())
                              continue;
                          enabled << QLatin1String(c.command);
                          const qsizetype before = ui.messages().size();
                          ui.answer(vh::ui::IdOk);
                          action->trigger();
                          said << (ui.messages().size() > before ? ui.messages().back().text : QString());
                      }
                  }),
              0);
    QStringList commands, texts;
    for (const auto &c : cases) {
        commands << QLatin1String(c.command);
        texts << c.text;
    }
    EXPECT_EQ(enabled, commands);
    EXPECT_EQ(said, texts) << said.join('\n').toStdString();
}

// An order whose ordered windows are all designed (this fixture orders the three windows 1001/1
// holds) refuses a new position with the counts and where they change.
TEST_F(DemoOrderRunTest, ANewPositionBeyondTheOrderedWindowsSaysWhy)
{
    prepare({QStringLiteral("update ORDERS set WIN_NUM = 3 where ID = %1").arg(DemoOrder)});
    ScriptedUi ui;
    QStringList said;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      ui.answerModal(vh::ui::mrOk, [](QObject *) {
                          ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("ID"), DemoOrder));
                      });
                      form.Action(QStringLiteral("N10"))->trigger();
                      for (const char *command : {"N9", "ToolButton1"}) {
                          const qsizetype before = ui.messages().size();
                          ui.answer(vh::ui::IdOk);
                          form.Action(QLatin1String(command))->trigger();
                          said << (ui.messages().size() > before ? ui.messages().back().text : QString());
                      }
                  }),
              0);
    const QString full = QStringLiteral("Все окна заказа спроектированы (3 из 3).\nКоличество окон заказа меняется в "
                                        "\"Инфо/деньги\".");
    EXPECT_EQ(said, (QStringList{full, full}));
}

// "Общее" > "Дополнительная комплектация" on 1001/1 shows the order's lines beside the pages, wide
// enough for their columns, and a sill added with "Добавить >>" is the list's current line, in view.
TEST_F(DemoOrderRunTest, TheOrderItemsWindowShowsItsLinesAndTheOneAdded)
{
    ScriptedUi ui;
    bool listShown = false, addedShown = false;
    int listWidth = 0, columnsWidth = -1, lines = -1;
    QString added;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      inOrderItems(ui, form, [&](TSelDopsFrm &window) {
                          TSelDopsFrm *items = &window;
                          items->show();
                          QCoreApplication::processEvents();
                          listShown = items->cxDopLst->isVisible();
                          listWidth = items->cxDopLst->viewport()->width();
                          columnsWidth = items->cxDopLst->header()->length();
                          items->ActivateGroup(TSelDopsFrm::TNavGroup::Podok, true);
                          items->P_W->setText(QStringLiteral("250"));
                          items->P_L->setText(QStringLiteral("1400"));
                          items->P_BAdd->click();
                          QCoreApplication::processEvents();
                          lines = items->DopInf.recordCount();
                          const QModelIndex current = items->cxDopLst->currentIndex();
                          added = current.siblingAtColumn(0).data().toString();
                          addedShown = current.isValid() &&
                                       items->cxDopLst->viewport()->rect().intersects(items->cxDopLst->visualRect(current));
                          items->hide();
                      });
                  }),
              0);
    EXPECT_TRUE(listShown);
    EXPECT_GE(listWidth, columnsWidth) << "the columns fit";
    EXPECT_GE(listWidth, 300);
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(addedShown);
    EXPECT_FALSE(added.isEmpty());
}

// The demo's standard items priced on their pages of "Дополнительная комплектация" on 1001/1: the
// 250 mm sill is sold by the piece (480 у.е., sills +5 % at the dealer's level), the standard drip
// by the metre (225 у.е. a metre), whatever the length typed.
TEST_F(DemoOrderRunTest, TheDemosSillAndStandardDripArePricedByPieceAndByMetre)
{
    ScriptedUi ui;
    QStringList priced;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      inOrderItems(ui, form, [&](TSelDopsFrm &window) {
                          TSelDopsFrm *items = &window;
                          items->ActivateGroup(TSelDopsFrm::TNavGroup::Podok, true);
                          ASSERT_TRUE(FurDM->Podok.locate(QStringLiteral("DESCR"),
                                                          vh::db::Value(QStringLiteral("Подоконник 250 мм"))));
                          items->P_W->setText(QStringLiteral("250"));
                          items->P_L->setText(QStringLiteral("1400"));
                          items->P_BAddClick();
                          emit items->NBar->itemClicked(
                              items->NBar->topLevelItem(static_cast<int>(TSelDopsFrm::TNavGroup::Vodootliv))->child(1),
                              0);
                          items->VS_L->setText(QStringLiteral("1400"));
                          // The drip's cross-section is asked for its drawing; the first is taken.
                          ui.answerModal(vh::ui::mrOk, [](QObject *drip) {
                              ASSERT_TRUE(qobject_cast<TVodImg *>(drip));
                              qobject_cast<TVodImg *>(drip)->picList->setCurrentRow(0);
                          });
                          items->VS_BAddClick();
                          for (int row = 0; row < items->DopInf.recordCount(); ++row) {
                              items->DopInf.setRecNo(row + 1);
                              priced << items->DopInf.fieldByName(QStringLiteral("PURP")).asString() + u' ' +
                                            QString::number(items->DopInf.fieldByName(QStringLiteral("COST_PROD")).asFloat());
                          }
                      });
                  }),
              0);
    EXPECT_EQ(priced, (QStringList{"PDK1 504", "OTLS 315"}));
}

// An order without designed windows (the test's own), opened from the start panel, asks for its
// first window, drawn from the two-sash template. The window shows at once with the template's
// sizes, so the position can be copied and a next one made without typing sizes first; nothing is
// refused.
TEST_F(DemoOrderRunTest, AWindowFromATemplateComesWithItsSizes)
{
    prepare(demoOrderRows());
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
                          ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("ID"), OrderWithoutPositions));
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
