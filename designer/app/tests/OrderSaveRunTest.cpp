// Saving and closing an order in the running designer: what the save writes and refuses, the
// questions before an order is closed, and the readiness for production offered on closing.
#include "designer/app/tests/NewOrderAnswers.h"
#include "designer/app/tests/NewWindowAnswers.h"
#include "designer/app/tests/OrderSaveRun.h"
#include "designer/orders/money/PriceList.h"
#include "designer/data/OVBase.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/opening/Plane.h"
#include "designer/orders/forms/OpenWinDlg.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/StartPanel.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/SecondRun.h"
#include "testsupport/SmallDisk.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSpinBox>
#include <QTreeWidget>
#include <initializer_list>
#include <string>
#include <utility>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

// The user designs two positions of order 1001/1 and saves it ("Заказ" > "Сохранить"): both are
// written with their item counts, "Закрыть" closes the order without a question, and it opens again
// with the same positions and prices.
TEST_F(OrderSaveRunTest, ADesignedOrderIsSavedClosedAndOpensAgainWithItsPrices)
{
    ScriptedUi ui;
    bool saved = false, closed = false;
    QList<double> pricesBefore, pricesAfter;
    QList<int32_t> reopened;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      design(form, 1, 2, 1000);
                      design(form, 2, 1, 700);
                      form.Action(QStringLiteral("N13"))->trigger();
                      saved = form.State.Saved && !form.ListFrm->FirstByNumber()->Modified;
                      for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber())
                          pricesBefore << w->BlockManager->SaleTotal;
                      form.Action(QStringLiteral("N22"))->trigger();
                      closed = form.State.OrderId == -1 && form.ListFrm->Count() == 0;
                      open(form, ui);
                      for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber()) {
                          reopened << w->PosNumber;
                          pricesAfter << w->BlockManager->SaleTotal;
                      }
                  }),
              0);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(closed);
    EXPECT_EQ(messageTexts(ui), "");
    EXPECT_EQ(storedPositions(), "1:2 2:1");
    EXPECT_EQ(reopened, (QList<int32_t>{1, 2}));
    EXPECT_EQ(pricesAfter, pricesBefore);
    EXPECT_GT(pricesBefore.value(0), pricesBefore.value(1)) << "two wide items against one narrow";
}

// Every refusal of the save writes nothing and ends with its message; a dealer whose rule holds
// (permission 3, or a balance just at minus the limit) saves. The demo dealer paid 50000; its
// order 82, ready for production, is worth 51000.
TEST_F(OrderSaveRunTest, ARefusedSaveWritesNothingAndSaysWhy)
{
    const QString notSaved = QStringLiteral("Заказ не сохранен!");
    const QStringList dealerDebt{"insert into ORDERS (ID, DEALER, NUMBER, STATE) values (82, 1, '1002/1', 1000)",
                                 "insert into WINS (ID, \"ORDER\", POS, COST_PROD) values (9200, 82, 1, 51000)"};
    // Marks the stored parts of position 1 handed over to production after a first save.
    const auto handOver = [](const char *sql) {
        return [sql](TForm1 &form) {
            design(form, 1);
            ASSERT_TRUE(form.SaveOrder());
            const int32_t win = OVBase->GetPositionWinIds(SavedOrder, 1).value(0);
            vh::db::Statement(OVBase->TrW, QString::fromLatin1(sql).arg(win)).execute();
            OVBase->TrW.commit();
            form.ListFrm->FirstByNumber()->SetModified(true);
        };
    };
    const struct {
        const char *name;
        QStringList setup;
        std::function<void(TForm1 &)> act;
        QStringList messages;
        bool saved;
        std::string stored;
    } cases[] = {
        {"a construction recalculates",
         {},
         [](TForm1 &form) {
             design(form, 1);
             ASSERT_TRUE(form.TakeCalcToken());
         },
         {QStringLiteral("Повторите сохранение позже!")},
         false,
         ""},
        {"the order's items are ordered",
         {"insert into DOP_ELEMS (ID, ORD_ID, TRANS) values (9101, 81, 7)"},
         [](TForm1 &form) { design(form, 1); },
         {QStringLiteral("Есть заказанные допы. Заказ не сохранен!")},
         false,
         ""},
        {"glass is ordered",
         {"insert into GLASS_TRANS (ID, STATE) values (7, 1200)",
          "insert into GLASSES (ID, ORD_ID, POS, TRANS, UNPROJ) values (9102, 81, 1, 7, 0)"},
         [](TForm1 &form) { design(form, 1); },
         {QStringLiteral("Есть заказанные комплектующие. Заказ не сохранен!")},
         false,
         ""},
        {"a net is ordered",
         {"insert into MOSKIT_TYPES (ID, DESCR, COLOR_ID) values (9100, 'Сетка', 1)",
          "insert into MOSKITKI (ID, ORD_ID, POS, MOS_TP, TRANS) values (9103, 81, 1, 9100, 7)"},
         [](TForm1 &form) { design(form, 1); },
         {QStringLiteral("Есть заказанные комплектующие. Заказ не сохранен!")},
         false,
         ""},
        {"a bar is ordered",
         {},
         handOver("insert into ELEMS (ID, WIN, TRANS_ORD) values (9104, %1, 7)"),
         {QStringLiteral("Есть заказанные комплектующие. Заказ не сохранен!")},
         false,
         "1:1"},
        {"hardware is ordered",
         {},
         handOver("insert into FURNITURA (ID, WIN_ID, TRANS) values (9105, %1, 7)"),
         {QStringLiteral("Есть заказанные комплектующие. Заказ не сохранен!")},
         false,
         "1:1"},
        {"one item over the plan",
         {},
         [](TForm1 &form) {
             design(form, 1, 3);
             design(form, 2, 1);
         },
         {QStringLiteral("Количество спроектированных окон (4) превысило количество запланированных (3).\n"
                         "Сохранение спроектированных окон невозможно.\n"
                         "Приведите в соответствие количества окон и повторите попытку сохранения."),
          notSaved},
         false,
         ""},
        {"a position without dimensions",
         {},
         [](TForm1 &form) {
             design(form, 1);
             design(form, 3)->ArcToolsEnabled = false;
         },
         {QStringLiteral("В позиции3 не установлены размеры.\nСохранение спроектированных окон невозможно.\n"
                         "Проставьте размеры в данных позициях."),
          notSaved},
         false,
         ""},
        {"two positions without dimensions",
         {},
         [](TForm1 &form) {
             design(form, 4)->ArcToolsEnabled = false;
             design(form, 3)->ArcToolsEnabled = false;
         },
         {QStringLiteral("В позициях №3,4 не установлены размеры.\nСохранение спроектированных окон невозможно.\n"
                         "Проставьте размеры в данных позициях."),
          notSaved},
         false,
         ""},
        {"a dealer below its credit limit",
         dealerDebt + QStringList{"update S_CUSTOMERS set MILL_PERMISSION = 1, CREDIT_LIMIT = 999 where ID = 1"},
         [](TForm1 &form) { design(form, 1); },
         {QStringLiteral("Баланс дилера менее критической отметки.\n"), notSaved},
         false,
         ""},
        {"a dealer just at its credit limit",
         dealerDebt + QStringList{"update S_CUSTOMERS set MILL_PERMISSION = 1, CREDIT_LIMIT = 1000 where ID = 1"},
         [](TForm1 &form) { design(form, 1); },
         {},
         true,
         "1:1"},
        {"a dealer whose finances are checked",
         dealerDebt + QStringList{"update S_CUSTOMERS set MILL_PERMISSION = 3, CREDIT_LIMIT = 0 where ID = 1"},
         [](TForm1 &form) { design(form, 1); },
         {},
         true,
         "1:1"},
        // The database holds the line the program drew at the opening: the administrator takes
        // right 43 away while MANAGER works on CLERK's order.
        {"another user's order without right 43",
         {"update ORDERS set CUSER = 'CLERK' where ID = 81", "update STAGE set CUSER_MAN = 'CLERK' where ID = 71"},
         [this](TForm1 &form) {
             prepare({"delete from RIGHTS_FOR_USR where USR = 1 and RGHT = 43"});
             design(form, 1);
         },
         {QStringLiteral("Ошибка при сохранении заказа. Заказ не сохранен!\nНет права 43.")},
         false,
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        prepare(c.setup);
        ScriptedUi ui;
        bool saved = !c.saved;
        bool modified = c.saved;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          open(form, ui);
                          c.act(form);
                          for (qsizetype i = 0; i < c.messages.size(); ++i)
                              ui.answer(vh::ui::IdOk);
                          saved = form.SaveOrder();
                          modified = form.ListFrm->FirstByNumber()->Modified;
                          form.ReturnCalcToken();
                      }),
                  0);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(modified, !c.saved) << "a refused save leaves the positions to be saved";
        EXPECT_EQ(messageTexts(ui), c.messages.join(u'|').toStdString());
        EXPECT_EQ(storedPositions(), c.stored);
    }
}

// The discount and markup are stored packed: 12.5 % as 12 | 50 << 8, a markup of 0 with the
// markup-mode flag clear as 100 << 8 (0 | 30 << 8 with the flag set); a block window's revision
// counts the saves. A position deleted from an order left without windows is still deleted from
// the database.
TEST_F(OrderSaveRunTest, TheSaveStoresPackedPercentagesAndDeletesRemovedPositions)
{
    ScriptedUi ui;
    QStringList packed;
    std::string afterFirst, afterDeletion;
    bool deleted = false;
    QList<int32_t> revisions;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      design(form, 1);
                      design(form, 2);
                      TForm2 *block = blockWindow(form);
                      const struct {
                          double discount, markup;
                          bool markupOnItems;
                      } settings[] = {{12.5, 0, false}, {0, 0.3, true}};
                      for (const auto &s : settings) {
                          form.State.Discount = s.discount;
                          form.State.Markup = s.markup;
                          form.State.MarkupOnItems = s.markupOnItems;
                          form.ListFrm->FirstByNumber()->SetModified(true);
                          ASSERT_TRUE(form.SaveOrder());
                          packed << committed(QStringLiteral("select SKID || '/' || NACEN from ORDERS where ID = 81"));
                          revisions << block->BlockIndex;
                      }
                      afterFirst = storedPositions();
                      for (TForm2 *w : {form.ListFrm->FindByNumber(1), form.ListFrm->FindByNumber(2), block}) {
                          w->CloseWithoutAsking = 1;
                          w->close();
                          delete w;
                      }
                      form.State.DeletedPositions = {1, 2};
                      deleted = form.SaveOrder();
                      afterDeletion = storedPositions();
                  }),
              0);
    EXPECT_EQ(packed, (QStringList{QString::number(12 | 50 << 8) + "/" + QString::number(100 << 8),
                                   "0/" + QString::number(30 << 8)}));
    EXPECT_EQ(revisions, (QList<int32_t>{0, 1})) << "a block window counts each save from -1";
    EXPECT_EQ(afterFirst, "1:1 2:1");
    EXPECT_TRUE(deleted);
    EXPECT_EQ(afterDeletion, "");
    EXPECT_EQ(messageTexts(ui), "");
}

// A database error while the second position is written rolls the whole save back: the first
// position and the discount are not stored, every window stays modified, the block window's
// revision as it was and the order unsaved.
TEST_F(OrderSaveRunTest, AnErrorAmongThePositionsLeavesTheDatabaseAsItWas)
{
    prepare({"create exception E_LOCKED 'Позиция заблокирована'", "grant usage on exception E_LOCKED to public",
             "create trigger WINS_LOCKED for WINS before insert as begin if (new.POS = 2) then exception "
             "E_LOCKED; end"});
    ScriptedUi ui;
    bool saved = true, savedFlag = true;
    QList<uint8_t> modified;
    int32_t revision = 0;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      design(form, 1);
                      design(form, 2);
                      TForm2 *block = blockWindow(form);
                      form.State.Discount = 12.5;
                      ui.answer(vh::ui::IdOk);
                      saved = form.SaveOrder();
                      savedFlag = form.State.Saved;
                      revision = block->BlockIndex;
                      for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber())
                          modified << w->Modified;
                  }),
              0);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(savedFlag);
    EXPECT_EQ(modified, (QList<uint8_t>{1, 1}));
    EXPECT_EQ(revision, -1) << "the block window's revision as before the save";
    EXPECT_EQ(storedPositions(), "");
    EXPECT_EQ(committed("select SKID from ORDERS where ID = 81"), QStringList{"0"});
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("Ошибка при сохранении заказа. Заказ не сохранен!\n")));
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("Позиция заблокирована")))
        << ui.messages()[0].text.toStdString();
}

// What the main window shows without an order beside its caption, to compare the state after
// closing with the one after start-up.
struct NoOrderView {
    int32_t orderId = 0;
    bool noDocument = false;
    int32_t windows = -1;
    qsizetype buttons = -1, deleted = -1;
    QStringList panels;
    QString discount;
    bool printing = true, closeButton = true, startPanel = false;
    friend bool operator==(const NoOrderView &, const NoOrderView &) = default;
};

NoOrderView noOrderView(TForm1 &form)
{
    NoOrderView v;
    v.orderId = form.State.OrderId;
    v.noDocument = form.State.NoDocument;
    v.windows = form.ListFrm->Count();
    v.buttons = form.Panel1->findChildren<TSpeedPos *>().size();
    v.deleted = form.State.DeletedPositions.size();
    for (int i = 3; i <= 8; ++i)
        v.panels << form.Panels[size_t(i)]->text();
    v.discount = form.Label1->text();
    v.printing = form.DocumentsMenu->menuAction()->isEnabled() || form.Action(QStringLiteral("tbPrint"))->isEnabled();
    v.closeButton = form.Action(QStringLiteral("btClose"))->isVisible();
    v.startPanel = form.pnCntrlButt && !form.pnCntrlButt->isHidden();
    return v;
}

// The questions before an order is closed: the unsaved positions by number ("Б" and the button's
// number for a block window), a deleted position alone, and the window count against the plan.
// No closes without saving, Cancel and a refused Yes keep the order open; after closing the main
// window looks as after its start-up.
TEST_F(OrderSaveRunTest, ClosingAsksAboutUnsavedChangesAndTheWindowCount)
{
    const QString title = QStringLiteral("Предупреждение о не сохраненных изменениях");
    const QString countQuestion = QStringLiteral(
        "Количество спроектированных окон меньше требуемого по заказу! Вы действительно хотите выйти из заказа?");
    const struct {
        const char *name;
        std::function<void(TForm1 &)> act;
        QList<int> answers;
        QStringList questions; // "caption: text"
        bool closed;
    } cases[] = {
        {"position 3",
         [](TForm1 &form) {
             design(form, 1)->SetModified(false);
             design(form, 2)->SetModified(false);
             design(form, 3);
         },
         {vh::ui::IdNo},
         {title + ": Позиция заказа № 3 не сохранена!!! Сохранить изменения?"},
         true},
        {"positions 2 and 5",
         [](TForm1 &form) {
             design(form, 1)->SetModified(false);
             design(form, 2);
             design(form, 5);
         },
         {vh::ui::IdCancel},
         {title + ": Позиции заказа № 2,5 не сохранены!!! Сохранить изменения?"},
         false},
        {"a block window, saving refused",
         [](TForm1 &form) {
             design(form, 1, 2)->SetModified(false);
             design(form, 2)->SetModified(false);
             TForm2 *block = design(form, 1, 0, 1000, true);
             block->PositionButton->SetItemCount(0);
             ASSERT_TRUE(form.TakeCalcToken());
         },
         {vh::ui::IdYes, vh::ui::IdOk},
         {title + ": Позиция заказа № Б1 не сохранена!!! Сохранить изменения?",
          "Varnholt.Vozovadiduv: Повторите сохранение позже!"},
         false},
        {"a deleted position alone",
         [](TForm1 &form) {
             design(form, 1, 3)->SetModified(false);
             form.State.DeletedPositions = {4};
         },
         {vh::ui::IdNo},
         {title + ": Содержание заказа было изменено! Сохранить изменения?"},
         true},
        {"two windows of three, staying",
         [](TForm1 &form) { design(form, 1, 2)->SetModified(false); },
         {vh::ui::IdNo},
         {"Предупреждение!: " + countQuestion},
         false},
        // The ordered-count check refuses a fourth window of three, so fewer it is.
        {"one window of three, leaving",
         [](TForm1 &form) { design(form, 1, 1)->SetModified(false); },
         {vh::ui::IdYes},
         {"Предупреждение!: " + countQuestion},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        ScriptedUi ui;
        bool closed = !c.closed;
        NoOrderView startUp, after;
        QString caption;
        int32_t windowsLeft = -1;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          startUp = noOrderView(form);
                          open(form, ui);
                          c.act(form);
                          for (const int answer : c.answers)
                              ui.answer(answer);
                          form.Action(QStringLiteral("N22"))->trigger();
                          closed = form.State.OrderId == -1;
                          windowsLeft = form.ListFrm->Count();
                          after = noOrderView(form);
                          caption = form.windowTitle();
                          form.ReturnCalcToken();
                      }),
                  0);
        QStringList questions;
        for (const vh::ui::MessageRequest &m : ui.messages())
            questions << m.caption + ": " + m.text;
        EXPECT_EQ(questions.join('|').toStdString(), c.questions.join('|').toStdString());
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(storedPositions(), "") << "nothing is saved";
        if (c.closed) {
            EXPECT_TRUE(after == startUp);
            EXPECT_TRUE(after.startPanel) << "the start panel is back";
            EXPECT_EQ(caption, QStringLiteral("Нет открытых заказов"));
        } else {
            EXPECT_GT(windowsLeft, 0);
        }
    }
}

// Readiness for production offered when a saved order is closed (CHK_READY "1", right 20): the
// dealer's rule decides between ready (1000) and designed (550), naming why; without CHK_READY, or
// with an unprojected position not set "В работу", nothing is asked. The demo dealer paid 50000;
// its order 82, ready for production, is worth 51000 and some days old.
TEST_F(OrderSaveRunTest, ClosingOffersReadinessByTheDealersRule)
{
    const QString question = QStringLiteral("Установить готовность к производству?");
    const QString notReady =
        QStringLiteral("Готовность к производству не установлена.\nУстановлен статус \"Спроектирован\"");
    const struct {
        const char *name;
        bool checkReady;
        int permission, creditDays, age;
        bool unprojected;
        QStringList messages;
        QString state;
    } cases[] = {
        {"not asked for", false, 2, 30, 30, false, {}, "550"},
        {"a debt as old as allowed", true, 2, 30, 30, false, {question}, "1000"},
        {"a debt a day too old",
         true,
         2,
         30,
         31,
         false,
         {question, QStringLiteral("Время критического баланса дилера больше установленного срока.\n") + notReady},
         "550"},
        {"finances checked by hand",
         true,
         3,
         999,
         0,
         false,
         {question, QStringLiteral("Готовность будет установлена после проверки лицом,\nответсвенным за финансовые "
                                   "расчеты с дилером.\n") +
                        notReady},
         "550"},
        {"an unprojected position not at work", true, 0, 0, 0, true, {}, "550"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        prepare({QStringLiteral("update PARAMS set VAL = '%1' where PAR_NAME = 'CHK_READY'").arg(c.checkReady ? 1 : 0),
                 "insert into RIGHTS_FOR_USR (USR, RGHT) values (1, 20)",
                 QStringLiteral("insert into ORDERS (ID, DEALER, NUMBER, STATE, DT_TM) "
                                "values (82, 1, '1002/1', 1000, dateadd(-%1 day to current_date))")
                     .arg(c.age),
                 "insert into WINS (ID, \"ORDER\", POS, COST_PROD) values (9200, 82, 1, 51000)"});
        ScriptedUi ui;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          open(form, ui);
                          TForm2 *window = design(form, 1, 3);
                          if (c.unprojected) {
                              window->SetModified(false);
                              window->Unprojected = 1;
                              window->chConfirm->setChecked(false);
                          } else {
                              ASSERT_TRUE(form.SaveOrder());
                          }
                          // The dealer's rule, changed after the save, which the same rule could refuse.
                          // The catalog's data, which the designer's role only reads.
                          prepare({QStringLiteral("update S_CUSTOMERS set MILL_PERMISSION = %1, CREDIT_LIMIT "
                                                  "= 0, CREDIT_DAYS = %2 where ID = 1")
                                       .arg(c.permission)
                                       .arg(c.creditDays)});
                          if (!c.messages.isEmpty())
                              ui.answer(vh::ui::IdYes);
                          for (qsizetype i = 1; i < c.messages.size(); ++i)
                              ui.answer(vh::ui::IdOk);
                          form.Action(QStringLiteral("N22"))->trigger();
                          EXPECT_EQ(form.State.OrderId, -1);
                      }),
                  0);
        EXPECT_EQ(messageTexts(ui), c.messages.join(u'|').toStdString());
        EXPECT_EQ(committed("select STATE from ORDERS where ID = 81"), QStringList{c.state});
    }
}

// The roads out of an open order with an unsaved position: closing the program and closing the
// position's design window ("Закрыть заказ") both ask, then save on Yes, discard on No, and stay on
// Cancel.
TEST_F(OrderSaveRunTest, LeavingTheProgramOrTheDesignWindowSavesOrDiscardsOnTheUsersWord)
{
    const QString question = QStringLiteral("Позиция заказа № 1 не сохранена!!! Сохранить изменения?");
    const struct {
        const char *name;
        bool program;
        int answer;
        std::string stored;
        bool left;
    } cases[] = {
        {"program, Yes", true, vh::ui::IdYes, "1:3", true},
        {"program, No", true, vh::ui::IdNo, "", true},
        {"program, Cancel", true, vh::ui::IdCancel, "", false},
        {"design window, Yes", false, vh::ui::IdYes, "1:3", true},
        {"design window, Cancel", false, vh::ui::IdCancel, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshOrder();
        ScriptedUi ui;
        bool left = !c.left;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          open(form, ui);
                          TForm2 *window = design(form, 1, 3);
                          ui.answer(c.answer);
                          if (c.program) {
                              form.close();
                              left = !form.isVisible() && form.State.OrderId == -1;
                              return;
                          }
                          form.ListFrm->MakeMdiChild(window);
                          window->show();
                          form.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(window->parentWidget()));
                          form.Action(QStringLiteral("btClose"))->trigger();
                          left = form.State.OrderId == -1 && form.ListFrm->Count() == 0;
                      }),
                  0);
        EXPECT_EQ(messageTexts(ui), question.toStdString());
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(storedPositions(), c.stored);
    }
}

// The save stores the order's vent valves again after deleting every stored one: a valve that
// stands on no bar cannot be stored, and is named by its position after the commit instead of
// being lost in silence.
TEST_F(OrderSaveRunTest, AVentValveThatCannotBeStoredIsNamedAfterTheSave)
{
    ScriptedUi ui;
    bool saved = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      design(form, 1);
                      design(form, 2);
                      design(form, 3);
                      ASSERT_TRUE(SelDopsFrm);
                      // Article 930 of the demo, 400 mm: on bar 0 of position 1, on no bar in 2 and 3.
                      for (const auto &[pos, bar] : {std::pair{1, 0}, std::pair{2, -1}, std::pair{3, -1}})
                          SelDopsFrm->AddItem(930, pos, 1, 0, 400, QStringLiteral("VEVA"), QString(), 0, 0, nullptr,
                                              false, bar, 100, 1, QString());
                      ui.answer(vh::ui::IdOk);
                      saved = form.SaveOrder();
                  }),
              0);
    EXPECT_TRUE(saved);
    EXPECT_EQ(messageTexts(ui), "Приточные клапаны, не установленные на профиль окна, не сохранены.\nПозиции: 2, 3");
    EXPECT_EQ(committed("select count(*) from DOP_ELEMS where ORD_ID = 81 and PURP = 'VEVA'"), QStringList{"1"});
}

// "Сохранить фурнитуру" asks first; on Yes it saves every position again, changed or not, writing
// only hardware: a position whose window already holds hardware is named and kept. The marks it set
// are gone afterwards.
TEST_F(OrderSaveRunTest, SavingTheHardwareAsksAndWritesEveryPositionAgain)
{
    const QString question = QStringLiteral("Вы хотите сохранить фурнитуру для данного заказа?");
    for (const int answer : {vh::ui::IdNo, vh::ui::IdYes}) {
        SCOPED_TRACE(answer);
        freshOrder();
        ScriptedUi ui;
        int32_t flags = -1, resave = -1;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          open(form, ui);
                          TForm2 *window = design(form, 1, 3);
                          ASSERT_TRUE(form.SaveOrder());
                          const int32_t win = OVBase->GetPositionWinIds(SavedOrder, 1).value(0);
                          vh::db::Statement(
                              OVBase->TrW,
                              QStringLiteral("insert into FURNITURA (ID, WIN_ID, TRANS) values (9300, %1, 0)").arg(win))
                              .execute();
                          OVBase->TrW.commit();
                          ui.answer(answer);
                          if (answer == vh::ui::IdYes)
                              ui.answer(vh::ui::IdOk);
                          form.Action(QStringLiteral("N98"))->trigger();
                          flags = window->BlockManager->ChangeFlags;
                          resave = window->Resave;
                      }),
                  0);
        EXPECT_EQ(messageTexts(ui),
                  (answer == vh::ui::IdYes ? question + "|Сохранение фурнитуры для позиции № 1 не возможно" : question)
                      .toStdString());
        EXPECT_EQ(flags, 0);
        EXPECT_EQ(resave, 0);
        EXPECT_EQ(committed("select count(*) from FURNITURA where ID = 9300"), QStringList{"1"});
    }
}

// A reopened position whose windows are in production (state above 1000) is not asked about when
// it changed: alone it closes the order without a question, beside another changed position only
// that one is named.
TEST_F(OrderSaveRunTest, APositionInProductionIsNotAskedAbout)
{
    ScriptedUi ui;
    bool closedAlone = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      design(form, 1, 2);
                      design(form, 2, 1);
                      ASSERT_TRUE(form.SaveOrder());
                      vh::db::Statement(
                          OVBase->TrW,
                          QStringLiteral("update WINS_LIST set STATE = 1300 where \"ORDER\" = 81 and POS = 1"))
                          .execute();
                      OVBase->TrW.commit();
                      form.Action(QStringLiteral("N22"))->trigger();
                      open(form, ui);
                      form.ListFrm->FindByNumber(1)->SetModified(true);
                      form.Action(QStringLiteral("N22"))->trigger();
                      closedAlone = form.State.OrderId == -1;
                      open(form, ui);
                      form.ListFrm->FindByNumber(1)->SetModified(true);
                      form.ListFrm->FindByNumber(2)->SetModified(true);
                      ui.answer(vh::ui::IdNo);
                      form.Action(QStringLiteral("N22"))->trigger();
                  }),
              0);
    EXPECT_TRUE(closedAlone);
    EXPECT_EQ(messageTexts(ui), "Позиция заказа № 2 не сохранена!!! Сохранить изменения?");
}

// A position of several constructions in its own window is written whole by the order save, when
// it is new and when it changes after the order opened again; the saved order closes without a
// question and every construction comes back.
TEST_F(OrderSaveRunTest, APositionOfSeveralConstructionsIsWrittenWhole)
{
    ScriptedUi ui;
    std::string designed, reopened, changedAgain;
    bool blockLayout = false, savedQuietly = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      designSeveral(form, 1, {1000, 700, 500});
                      design(form, 2, 2, 900);
                      designed = constructionWidths(form);
                      form.Action(QStringLiteral("N13"))->trigger();
                      form.Action(QStringLiteral("N22"))->trigger();
                      savedQuietly = form.State.OrderId == -1;
                      open(form, ui);
                      reopened = constructionWidths(form);
                      TForm2 *several = form.ListFrm->FindByNumber(1);
                      blockLayout = several->EditMode == TEditMode::BlockLayout;
                      // Two items of it and one of the other: the stage's three windows still.
                      const std::pair<int32_t, int32_t> counts[] = {{2, 1}, {1, 2}};
                      for (const auto &[pos, count] : counts) {
                          TForm2 *window = form.ListFrm->FindByNumber(pos);
                          window->PositionButton->SetItemCount(count);
                          window->CSpinEdit1->setValue(count);
                          window->BlockManager->ChangeFlags = TBlockChange::Position;
                          window->SetModified(true);
                      }
                      form.Action(QStringLiteral("N13"))->trigger();
                      form.Action(QStringLiteral("N22"))->trigger();
                      open(form, ui);
                      changedAgain = constructionWidths(form);
                  }),
              0);
    EXPECT_EQ(designed, "1:1000,700,500 2:900");
    EXPECT_TRUE(savedQuietly);
    EXPECT_EQ(messageTexts(ui), "");
    EXPECT_EQ(reopened, designed);
    EXPECT_TRUE(blockLayout);
    EXPECT_EQ(changedAgain, designed);
    EXPECT_EQ(storedPositions(), "1:2 2:1");
}

// "Позиция" > "Удалить" takes the deleted position out of the order's price and the price panel at
// once, before any save: they show what the saved order of the other position alone shows.
TEST_F(OrderSaveRunTest, ADeletedPositionLeavesTheOrdersPriceAndThePanel)
{
    struct Shown {
        QString orderPrice, panel;
    };
    const auto shown = [](TForm1 &form) {
        return Shown{form.Panels[3]->text(),
                     FormatPriceInfo(form.GetPriceStruct(), TPriceCurrency{form.State.CurrencyName,
                                                                           form.State.PriceFactor, form.State.CurrencyId})
                         .join(u'\n')};
    };
    Shown before, afterDelete, alone;
    {
        ScriptedUi ui;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          open(form, ui);
                          TForm2 *first = design(form, 1, 2, 1000);
                          design(form, 2, 1, 700);
                          form.Action(QStringLiteral("N13"))->trigger();
                          before = shown(form);
                          first->PositionButton->GoToPosition();
                          ui.answer(vh::ui::IdOk);
                          form.Action(QStringLiteral("N4"))->trigger();
                          afterDelete = shown(form);
                      }),
                  0);
    }
    freshOrder();
    ScriptedUi ui;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      design(form, 2, 1, 700);
                      form.Action(QStringLiteral("N13"))->trigger();
                      alone = shown(form);
                  }),
              0);
    EXPECT_NE(before.orderPrice, alone.orderPrice) << "position 1 has its price";
    EXPECT_NE(before.panel, alone.panel);
    EXPECT_EQ(afterDelete.orderPrice, alone.orderPrice);
    EXPECT_EQ(afterDelete.panel, alone.panel);
}

// An unprojected position as the new-window dialog's "unprojected" button makes it, with a price
// typed and a drawing attached, is saved and opens again with its profile data, drawing and price.
TEST_F(OrderSaveRunTest, AnUnprojectedPositionOpensAgainWithItsDescription)
{
    ScriptedUi ui;
    struct Seen {
        int32_t unprojected = 0, profSys = 0, color = 0, material = 0;
        QString profSysText, drawing, price;
        double saved = 0;
    } before, after;
    const auto seen = [](TForm1 &form) {
        Seen s;
        TForm2 *w = form.ListFrm->FirstByNumber();
        if (!w)
            return s;
        s.unprojected = w->Unprojected;
        s.profSys = w->IdProfSys;
        s.color = w->IdClr;
        s.material = w->Mat;
        s.profSysText = w->DescrProfSys;
        s.drawing = w->lstPics && w->lstPics->topLevelItemCount() ? w->lstPics->topLevelItem(0)->text(0) : QString();
        s.price = w->ePrice->text();
        s.saved = w->UnprojectedPrice();
        return s;
    };
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      TDesignParams params;
                      params.Unprojected = 1;
                      params.Mat = 1;
                      params.IdProfSys = 1;
                      params.IdClr = 1;
                      params.DescrProfSys = QStringLiteral("Система 1");
                      params.OrderId = form.State.OrderId;
                      auto *window = new TForm2(&form, params);
                      window->hide();
                      form.ListFrm->Add(window);
                      window->PosNumber = 1;
                      window->PositionButton.reset(
                          new TSpeedPos(form.Panel1, 0, false, 1, 3, form.State.OrderId, window));
                      window->CSpinEdit1->setValue(3);
                      window->Loading = 0;
                      window->AddPictureItems({{1, QStringLiteral("эскиз.pdf"), QByteArray("%PDF-1.4"), 0}});
                      window->ePrice->setText(QStringLiteral("1 500,25"));
                      window->BlockManager->ChangeFlags = TBlockChange::Position;
                      window->SetModified(true);
                      before = seen(form);
                      form.Action(QStringLiteral("N13"))->trigger();
                      form.Action(QStringLiteral("N22"))->trigger();
                      open(form, ui);
                      after = seen(form);
                  }),
              0);
    EXPECT_EQ(messageTexts(ui), "");
    EXPECT_EQ(before.saved, 1500.25);
    EXPECT_EQ(after.unprojected, 1);
    EXPECT_EQ(after.profSys, before.profSys);
    EXPECT_EQ(after.color, before.color);
    EXPECT_EQ(after.material, before.material);
    EXPECT_EQ(after.profSysText, before.profSysText);
    EXPECT_EQ(after.drawing, QStringLiteral("эскиз.pdf"));
    EXPECT_EQ(after.saved, before.saved);
}

namespace {

// The demo database as dbcreate makes it, without an order of the test's own.
class DemoOrderSaveRunTest : public OrderSaveRunTest {
protected:
    void prepareOrder() override {}
};

} // namespace

// The demo's own order 1001/1 holds the values its stage promises: a third position designed in
// it, of the two windows its stored positions leave to the five it plans, is saved without a
// question.
TEST_F(DemoOrderSaveRunTest, TheDemoOrderSavesWithoutEnteringItsStageValues)
{
    constexpr int32_t DemoOrder = 9001;
    ScriptedUi ui;
    bool saved = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui, DemoOrder);
                      design(form, 3, 2, 1300);
                      saved = form.SaveOrder();
                  }),
              0);
    EXPECT_TRUE(saved);
    EXPECT_EQ(messageTexts(ui), "");
    EXPECT_EQ(storedPositions(DemoOrder), "1:1 2:2 3:2");
}

namespace {

// The rows of a position's "Общие настройки" as the user reads them: "caption: value" of every
// shown row whose value is a text (a trailing space is not seen).
QStringList generalSettings(const TForm2 &window)
{
    QStringList rows;
    const auto *form = window.nbAll->Body()->findChild<QFormLayout *>();
    for (int row = 0; form && row < form->rowCount(); ++row) {
        const auto text = [form, row](QFormLayout::ItemRole role) {
            const QLayoutItem *item = form->itemAt(row, role);
            return item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
        };
        const QLabel *caption = text(QFormLayout::LabelRole), *value = text(QFormLayout::FieldRole);
        if (caption && value && !value->isHidden())
            rows << caption->text() + QStringLiteral(": ") + value->text().trimmed();
    }
    return rows;
}

} // namespace

// A new order for one PVC window ("Создать"), its first window drawn from the demo's template
// with the mullion in white, a tilt-turn sash put into each opening, saved, closed and opened
// again ("Заказ" > "Открыть"): the reopened position's general settings show what they showed
// before the save, the names of its system, colour, hardware and bead style and the order's counts,
// and its tool bar has no button of sizes between outer axes, as before.
TEST_F(DemoOrderSaveRunTest, AReopenedPositionShowsItsGeneralSettingsAsBeforeTheSave)
{
    QFile::link(qEnvironmentVariable("ORV_STAGE_DIR") + "/capacitygate.so", installFolder + "/capacitygate.so");
    QFile::link(qEnvironmentVariable("ORV_STAGE_DIR") + "/Buttons", installFolder + "/Buttons");
    ScriptedUi ui;
    QStringList before, after;
    qsizetype sashes = 0;
    bool axesSizesBefore = true, axesSizesAfter = true;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      answerNewOrderForm(ui, {QStringLiteral("2001"), QStringLiteral("Окна-Сервис"),
                                              QStringLiteral("Иванов"), 1, 0, 10});
                      ui.answerModal(vh::ui::mrOk, [&ui](QObject *object) {
                          auto *dialog = qobject_cast<TForm3 *>(object);
                          ASSERT_TRUE(dialog);
                          dialog->PInf->SetColor(1);
                          ui.answerModal(vh::ui::mrOk, [](QObject *count) {
                              auto *c = qobject_cast<TCntWinFrm *>(count);
                              ASSERT_TRUE(c);
                              c->WinCount = 1;
                              c->PosNumber = 1;
                          });
                          dialog->GmtrFrame1->ButtonClick(dialog->GmtrFrame1->SpeedButtons[1]);
                      });
                      form.Action(QStringLiteral("ToolButton17"))->trigger();
                      const int32_t stageId = form.State.StageId;
                      TForm2 *window = TForm2::GetActiveDesignWindow(false);
                      ASSERT_TRUE(window && window->GetCurrentFrame());
                      TMainFrame *frame = window->GetCurrentFrame();
                      const QList<TPlane *> openings(frame->Planes.begin(), frame->Planes.end());
                      for (qsizetype i = 0; i < openings.size(); ++i) {
                          frame->DeselectPlanesExcept(nullptr);
                          openings[i]->Selected = 1;
                          frame->AddSash(i == 0 ? TFrameKind::TiltTurnL : TFrameKind::TiltTurnR,
                                         TOpeningType::WindowSash, QString(), 0);
                      }
                      frame->DeselectPlanesExcept(nullptr);
                      sashes = frame->Sashes.size();
                      // The sizes entered. (The entry's walk does not yet open the overall line
                      // of a template window, so their end is taken as the walk would end.)
                      window->SetArcToolsEnabled(true);
                      before = generalSettings(*window);
                      axesSizesBefore = window->tbSizeOutAxes->isVisible();
                      form.Action(QStringLiteral("N13"))->trigger();
                      form.Action(QStringLiteral("N22"))->trigger();
                      ui.answerModal(vh::ui::mrOk, [stageId](QObject *object) {
                          auto *dialog = qobject_cast<TOpenWinDlg *>(object);
                          ASSERT_TRUE(dialog);
                          ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("MAN_ID"), vh::db::Value(stageId)));
                          dialog->cxButton1->click();
                      });
                      form.Action(QStringLiteral("N10"))->trigger();
                      TForm2 *reopened = TForm2::GetActiveDesignWindow(false);
                      ASSERT_TRUE(reopened);
                      after = generalSettings(*reopened);
                      axesSizesAfter = reopened->tbSizeOutAxes->isVisible();
                  }),
              0);
    EXPECT_EQ(sashes, 2);
    EXPECT_EQ(before, (QStringList{"Система профиля: Варнхольт Классик 70", "Цвет: Белый",
                                   "Фурнитура: Фурнитура Стандарт", "Стиль штапика: Прямой",
                                   "Цвет уплотнителя: Чёрный уплотнитель", "По заказу: 1",
                                   "из них спроектировано: 1"}));
    EXPECT_EQ(after.join(u'\n').toStdString(), before.join(u'\n').toStdString());
    // The sizes between outer axes are a wooden window's: no button for them on PVC.
    EXPECT_FALSE(axesSizesBefore);
    EXPECT_FALSE(axesSizesAfter);
    EXPECT_EQ(messageTexts(ui), "");
}

// An arched window from the shape module of the installation, drawn at the sizes typed into the
// module's dialog: its outline keeps them, and so do its dimension rows beside the overlap strip.
TEST_F(OrderSaveRunTest, AnArchedWindowKeepsTheSizesTypedForIt)
{
    const struct {
        const char *width, *height;
    } cases[] = {{"1300", "650"}, {"1400", "700"}, {"1200", "400"}};
    QDir().mkpath(installFolder + "/PlugIns");
    QFile::link(qEnvironmentVariable("ORV_STAGE_DIR") + "/PlugIns/lunette.gmt", installFolder + "/PlugIns/lunette.gmt");
    ScriptedUi ui;
    QStringList drawn;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      form.State.WindowDefaults.IdShtpStyle = 1;
                      int32_t position = 0;
                      for (const auto &c : cases) {
                          new_window_answers::acceptShapeWindow(ui, ++position, QString::fromLatin1(c.width),
                                                                QString::fromLatin1(c.height));
                          form.Action(QStringLiteral("N9"))->trigger();
                      }
                      for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber()) {
                          if (w->BlockManager->Frames().isEmpty())
                              continue;
                          TMainFrame *frame = w->BlockManager->Frames().first();
                          QStringList rows;
                          for (const auto &line : frame->SizeLines)
                              if (!line->IsOverall() && line->Value > 100)
                                  rows << QString::number(line->Value, 'f', 1);
                          drawn << QStringLiteral("%1 x %2: %3")
                                       .arg(frame->GetOuterWidth())
                                       .arg(frame->GetOuterHeight())
                                       .arg(rows.join(u' '));
                      }
                  }),
              0);
    EXPECT_EQ(drawn, QStringList({"1300 x 650: 1300.0 650.0", "1400 x 700: 1400.0 700.0", "1200 x 400: 1200.0 400.0"}));
}

// SIGTERM to the running program (the test's own process, as a system's shutdown sends it): the
// designer closes without a question although position 3 is unsaved, writes nothing, and its
// connections end with the run; the database client no longer takes the signal for itself.
TEST_F(OrderSaveRunTest, SigtermClosesWithoutAQuestionAndWritesNothing)
{
    ScriptedUi ui;
    bool closedBySignal = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      design(form, 1)->SetModified(false);
                      design(form, 3);
                      ::kill(::getpid(), SIGTERM);
                      QElapsedTimer waited;
                      waited.start();
                      while (form.isVisible() && waited.elapsed() < 10000)
                          QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                      closedBySignal = !form.isVisible() && vh::ui::terminationRequested();
                      form.ReturnCalcToken();
                  }),
              0);
    EXPECT_TRUE(closedBySignal);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
    EXPECT_EQ(storedPositions(), "") << "nothing is saved";
    EXPECT_EQ(committed("select count(*) from MON$ATTACHMENTS where MON$USER = 'MANAGER'"), QStringList{"0"});
}

// A full disk (fault injection: the database on a small tmpfs, its room taken by a filler file):
// "Сохранить" says so and writes nothing, the designed position stays unsaved in its window, and
// once there is room again the same save goes through. Mounting needs root; elsewhere it is
// skipped.
TEST_F(OrderSaveRunTest, AFullDiskRefusesTheSaveWithAMessageAndTheChangesStay)
{
    vh::test::SmallDisk disk;
    if (!disk.failure().isEmpty())
        GTEST_SKIP() << disk.failure().toStdString();
    moveDatabaseTo(disk.path());
    ScriptedUi ui;
    bool refused = false, kept = false, savedAfter = false;
    std::string storedWhileFull;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      design(form, 1, 2, 1000);
                      ASSERT_TRUE(disk.fill());
                      ui.answer(vh::ui::IdOk);
                      refused = !form.SaveOrder();
                      kept = form.ListFrm->FirstByNumber()->Modified;
                      disk.unfill();
                      storedWhileFull = storedPositions(); // a connection of its own needs the room too
                      savedAfter = form.SaveOrder();
                  }),
              0);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(kept);
    EXPECT_EQ(storedWhileFull, "");
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.messages()[0].text.startsWith("На диске недостаточно места для работы с базой данных"))
        << ui.messages()[0].text.toStdString();
    EXPECT_TRUE(ui.messages()[0].text.endsWith("Заказ не сохранен!"));
    EXPECT_TRUE(savedAfter);
    EXPECT_EQ(storedPositions(), "1:2");
}

namespace {

// Where the test below mounted the small disk for its second process.
const char *const SmallDiskVariable = "ORV_SMALL_DISK";

} // namespace

// The second process of the test below, its database and the engine's lock files on the small
// disk: MANAGER designs a position, the disk fills to its last byte, the program's connection
// reads the monitoring tables (which the engine writes into its mapped lock files) and then
// "Сохранить" is pressed; once there is room again the save goes through.
TEST_F(OrderSaveRunTest, OnADiskFullAfterTheLogin)
{
    const QString disk = qEnvironmentVariable(SmallDiskVariable);
    if (disk.isEmpty())
        GTEST_SKIP() << "run by OrderSaveRunTest.ADiskThatFillsAfterTheLoginDoesNotEndTheProgram";
    moveDatabaseTo(disk);
    ScriptedUi ui;
    bool refused = false, kept = false, savedAfter = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      design(form, 1, 2, 1000);
                      ASSERT_TRUE(vh::test::SmallDisk::fill(disk, 0));
                      vh::db::Statement statements(OVBase->TrW, QStringLiteral("select count(*) from MON$STATEMENTS"));
                      statements.execute();
                      EXPECT_TRUE(statements.fetch());
                      OVBase->TrW.commit();
                      ui.answer(vh::ui::IdOk);
                      refused = !form.SaveOrder();
                      kept = form.ListFrm->FirstByNumber()->Modified;
                      vh::test::SmallDisk::unfill(disk);
                      savedAfter = form.SaveOrder();
                  }),
              0);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(kept);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.startsWith("На диске недостаточно места для работы с базой данных"))
        << ui.messages()[0].text.toStdString();
    EXPECT_TRUE(savedAfter);
    EXPECT_EQ(storedPositions(), "1:2");
}

// A disk that fills after the login (fault injection: a small tmpfs holding the database and the
// engine's lock folder, which the engine fixes at a process's first connection, hence a second
// process of this program): the program is not ended by the engine's growing lock files, says
// the disk is full at "Сохранить" and keeps the work. Mounting needs root; elsewhere it is skipped.
TEST(OrderSaveOnASmallDisk, ADiskThatFillsAfterTheLoginDoesNotEndTheProgram)
{
    vh::test::SmallDisk disk;
    if (!disk.failure().isEmpty())
        GTEST_SKIP() << disk.failure().toStdString();
    ASSERT_TRUE(QDir().mkpath(disk.filePath(".firebird-lock")));
    const vh::test::SecondRun second = vh::test::runInSecondProcess(
        "OrderSaveRunTest.OnADiskFullAfterTheLogin",
        {{SmallDiskVariable, disk.path()}, {"FIREBIRD_LOCK", disk.filePath(".firebird-lock")}});
    EXPECT_TRUE(second.passed) << second.output;
}

// Two designers on one position: this one reopens order 1001/1 and changes position 1 while
// another connection (the other designer's save, as the administrator) writes the same position.
// Both the position's save and the order's refuse to write over it and ask; "Да" reads the
// position again as stored, "Нет" keeps this version as position 2 beside the other's.
TEST_F(OrderSaveRunTest, APositionChangedByAnotherUserIsNotWrittenOver)
{
    const struct {
        const char *Name;
        bool PositionSave; // "Позиция" > "Сохранить", else "Заказ" > "Сохранить"
        int Answer;
        const char *Stored; // POS:DESCR of the window rows
        QString Shown;      // the marking of position 1 in the program afterwards
    } cases[] = {
        {"position save, reload", true, vh::ui::IdYes, "1:чужая", QStringLiteral("чужая")},
        {"position save, copy", true, vh::ui::IdNo, "1:чужая 2:моя", QString()},
        {"order save, reload", false, vh::ui::IdYes, "1:чужая", QStringLiteral("чужая")},
        {"order save, copy", false, vh::ui::IdNo, "1:чужая 2:моя", QString()},
    };
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        if (!std::exchange(first, false))
            freshOrder();
        ScriptedUi ui;
        bool copySaved = false;
        QString shown;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          open(form, ui);
                          design(form, 1, 1, 1000);
                          ASSERT_TRUE(form.SaveOrder());
                          ui.answer(vh::ui::IdYes); // one window of the three planned: closed all the same
                          form.Action(QStringLiteral("N22"))->trigger();
                          open(form, ui);
                          prepare({"update WINS set DESCR = 'чужая' where \"ORDER\" = 81 and POS = 1"});
                          TForm2 *window = form.ListFrm->FindByNumber(1);
                          ASSERT_TRUE(window);
                          ASSERT_EQ(TForm2::GetActiveDesignWindow(false), window);
                          window->Edit2->setText(QStringLiteral("моя"));
                          window->BlockManager->ChangeFlags = TBlockChange::Position;
                          window->SetModified(true);
                          ui.answer(c.Answer);
                          if (c.Answer == vh::ui::IdYes)
                              ui.answer(vh::ui::IdYes); // the reload closes the order first
                          if (c.PositionSave)
                              form.N6Click();
                          else
                              form.SaveOrder();
                          copySaved = window->PosNumber == 2 && !window->Modified;
                          // The reload runs once the command is through.
                          QCoreApplication::processEvents();
                          if (TForm2 *reloaded = form.ListFrm->FindByNumber(1))
                              shown = reloaded->Edit2->text();
                      }),
                  0);
        QStringList asked;
        for (const vh::ui::MessageRequest &m : ui.messages())
            if (!m.text.startsWith(QStringLiteral("Количество спроектированных окон меньше требуемого")))
                asked << m.text.section(u'.', 0, 0);
        EXPECT_EQ(asked, QStringList{QStringLiteral("Позиция № 1 изменена пользователем SYSDBA после того, как вы её "
                                                    "открыли")})
            << messageTexts(ui);
        EXPECT_EQ(committed("select POS || ':' || DESCR from WINS where \"ORDER\" = 81 order by POS").join(u' '),
                  QString::fromUtf8(c.Stored));
        EXPECT_EQ(shown, c.Shown);
        EXPECT_EQ(copySaved, c.Answer == vh::ui::IdNo);
    }
}
