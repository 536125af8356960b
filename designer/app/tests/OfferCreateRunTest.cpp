// Creating commercial offers in the running designer: the menu, the start panel's buttons and
// their quick calculation, and the group store of an offer never stored.
#include "designer/app/tests/NewOrderAnswers.h"
#include "designer/app/tests/OfferAnswers.h"
#include "designer/app/tests/RunningDesigner.h"
#include "designer/orders/forms/CustInfoFull.h"
#include "designer/orders/forms/OpenProp.h"
#include "designer/orders/forms/OpenWinDlg.h"
#include "designer/orders/offers/OfferStream.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/StartPanel.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using offer_answers::acceptNewWindow;
using offer_answers::chooseCustomer;
using vh::ui::ScriptedUi;

const QString NoOrderCaption = QStringLiteral("Нет открытых заказов");

// What the main window shows after a command.
struct Shown {
    bool offerOpen = false, noDocument = true, closeShown = false, panelShown = true;
    QString caption, title, number, address;
    int32_t dealerId = -1;
    double markup = -1;
    QList<int32_t> frames; // per position, in number order
};

Shown shown(TForm1 &form)
{
    Shown s;
    s.offerOpen = form.State.OfferOpen;
    s.noDocument = form.State.NoDocument;
    s.closeShown = form.Action(QStringLiteral("btClose"))->isVisible();
    s.panelShown = form.pnCntrlButt->isVisible();
    s.caption = form.windowTitle();
    s.title = vh::ui::applicationTitle();
    s.number = form.State.OrderNumber;
    s.address = form.State.CustomerAddress;
    s.dealerId = form.State.DealerId;
    s.markup = form.State.Markup;
    for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber())
        s.frames << int32_t(w->BlockManager->Frames().size());
    return s;
}

QStringList texts(const ScriptedUi &ui)
{
    QStringList all;
    for (const vh::ui::MessageRequest &m : ui.messages())
        all << m.text;
    return all;
}

class OfferCreateRunTest : public RunningDesigner {
protected:
};

} // namespace

// Through the customer dialog: the offer takes the chosen category's data and the typed markup read
// with the decimal comma and held within the user's limits (2..20 here), its number stays empty; a
// cancelled new-window dialog leaves it open without positions.
TEST_F(OfferCreateRunTest, AnOfferThroughTheCustomerDialog)
{
    const struct {
        const char *name, *typed;
        double markup;
    } cases[] = {
        {"above the maximum", "35", 20},
        {"with a decimal comma", "12,5", 12.5},
        {"below the minimum", "1", 2},
    };
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false)) {
            startAgain();
            writeSettledSettings();
        }
        // The demo's right 7 lets the user change the markup.
        prepare({"update USERS set MIN_CHRG = 2, MAX_CHRG = 20 where ID = 1"});
        ScriptedUi ui;
        Shown s;
        bool markupBoxShown = false;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          chooseCustomer(ui, QString::fromUtf8(c.typed), markupBoxShown);
                          ui.answerModal(vh::ui::mrCancel);
                          form.Action(QStringLiteral("CommProp"))->trigger();
                          s = shown(form);
                      }),
                  0);
        EXPECT_TRUE(markupBoxShown);
        EXPECT_DOUBLE_EQ(s.markup, c.markup);
        EXPECT_TRUE(s.offerOpen);
        EXPECT_FALSE(s.noDocument);
        EXPECT_EQ(s.caption, QStringLiteral("Коммерческое предложение "));
        EXPECT_EQ(s.title, QStringLiteral("Предложение - "));
        EXPECT_EQ(s.number, QString());
        EXPECT_EQ(s.dealerId, 1);
        EXPECT_EQ(s.address, QStringLiteral("ул. Садовая, 12"));
        EXPECT_TRUE(s.frames.isEmpty());
        EXPECT_TRUE(s.closeShown);
        EXPECT_FALSE(s.panelShown);
        EXPECT_TRUE(texts(ui).isEmpty()) << texts(ui).join('\n').toStdString();
    }
}

// A cancelled customer dialog leaves nothing open; without a current price period nothing is
// asked at all.
TEST_F(OfferCreateRunTest, AnOfferThatIsNotCreated)
{
    const struct {
        const char *name;
        bool periodCurrent;
        QStringList messages;
        int forms; // besides the login
    } cases[] = {
        {"customer dialog cancelled", true, {}, 1},
        {"no current period", false,
         {QStringLiteral("Не установлен текущий ценовой период!\nСоздание коммерческого предложения невозможно.")}, 0},
    };
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false)) {
            startAgain();
            writeSettledSettings();
        }
        if (!c.periodCurrent) // the case's own fixture: a database without a current period
            prepare({"alter trigger S_COST_HYST_BU inactive", "update S_COST_HYST set \"CURRENT\" = 0"});
        ScriptedUi ui;
        Shown s;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          if (c.forms)
                              ui.answerModal(vh::ui::mrCancel);
                          for (qsizetype i = 0; i < c.messages.size(); ++i)
                              ui.answer(vh::ui::IdOk);
                          form.pnCntrlButt->btCommProp->click();
                          s = shown(form);
                      }),
                  0);
        EXPECT_EQ(texts(ui), c.messages);
        EXPECT_EQ(ui.forms().size(), 1 + c.forms);
        EXPECT_FALSE(s.offerOpen);
        EXPECT_TRUE(s.noDocument);
        EXPECT_EQ(s.caption, NoOrderCaption);
        EXPECT_EQ(s.dealerId, -1);
        EXPECT_TRUE(s.panelShown);
    }
}

// "Позиция" > "Создать" with nothing open starts an offer whose first position is the window the
// new-window dialog describes; the group store of that offer, never stored, says what to do.
TEST_F(OfferCreateRunTest, TheFirstPositionStartsAnOffer)
{
    prepare({"delete from RIGHTS_FOR_USR where USR = 1 and RGHT = 7"});
    ScriptedUi ui;
    Shown s;
    bool markupBoxShown = true;
    bool groupEnabled = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      form.State.WindowDefaults.IdShtpStyle = 1; // the demo's bead style
                      chooseCustomer(ui, QStringLiteral("5"), markupBoxShown);
                      acceptNewWindow(ui);
                      form.Action(QStringLiteral("N9"))->trigger();
                      s = shown(form);
                      ui.answer(vh::ui::IdOk);
                      groupEnabled = form.Action(QStringLiteral("btSaveGroup"))->isEnabled();
                      form.Action(QStringLiteral("btSaveGroup"))->trigger();
                  }),
              0);
    EXPECT_FALSE(markupBoxShown) << "without right 7 the markup is not offered";
    EXPECT_DOUBLE_EQ(s.markup, 0) << "the markup stays the user's minimum";
    EXPECT_TRUE(s.offerOpen);
    EXPECT_EQ(s.frames, QList<int32_t>{1});
    EXPECT_TRUE(s.closeShown);
    EXPECT_TRUE(groupEnabled);
    EXPECT_EQ(texts(ui), QStringList{QStringLiteral("Сохраните предложение или откройте предложение из архива.")});
}

// "РАСЧЕТ1".."РАСЧЕТ3" start an offer for the customer the settings keep for the button (the
// leading number of the text), without the customer dialog and with the number "новое"; a
// customer whose company is not enabled, or none at all, is refused.
TEST_F(OfferCreateRunTest, QuickCalculationForThePresetCustomers)
{
    const QString refused = QStringLiteral("Не настроена или выбрана неактивная категория заказчика.");
    const struct {
        const char *name, *dil2;
        bool opens;
        QStringList messages;
    } cases[] = {
        {"an enabled customer after blanks, letters following", " 1abc", true, {}},
        {"a customer without an enabled company", "22", false, {refused}},
        {"no number", "abc", false, {refused}},
    };
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false))
            startAgain();
        // The user's own file, which the last case saved, would win over the shared one.
        QFile::remove(dir.filePath(QStringLiteral("config/Orvell/Glazier_MANAGER.ini")));
        writeInstallFile("Glazier.ini",
                         QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><prop>"
                                    "<clrs><i_p p=\"1\" s=\"0\" c=\"1\" u=\"0\"/></clrs>"
                                    "<glss><i_g pckTp=\"1\" prov=\"-1\"/></glss>"
                                    "<usrs Firm=\"\" Dil2=\"") +
                             c.dil2 + "\"/><mnets id=\"1\"/><otlv id=\"1\"/><pod id=\"1\"/></prop>");
        ScriptedUi ui;
        Shown s;
        QString caption2, caption3;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          caption2 = form.pnCntrlButt->btCalc2->text();
                          caption3 = form.pnCntrlButt->btCalc3->text();
                          for (qsizetype i = 0; i < c.messages.size(); ++i)
                              ui.answer(vh::ui::IdOk);
                          if (c.opens)
                              ui.answerModal(vh::ui::mrCancel);
                          form.pnCntrlButt->btCalc2->click();
                          s = shown(form);
                      }),
                  0);
        EXPECT_EQ(texts(ui), c.messages);
        EXPECT_EQ(s.offerOpen, c.opens);
        EXPECT_EQ(ui.forms().size(), c.opens ? 2 : 1) << "login and the new-window dialog only";
        EXPECT_EQ(caption3, QStringLiteral("не настроен"));
        if (c.opens) {
            EXPECT_EQ(caption2, QStringLiteral("ООО «Окна-Сервис»"));
            EXPECT_EQ(s.dealerId, 1);
            EXPECT_EQ(s.number, QStringLiteral("новое"));
            EXPECT_EQ(s.title, QStringLiteral("Предложение - новое"));
            EXPECT_EQ(s.caption, QStringLiteral("Коммерческое предложение новое"));
        } else {
            EXPECT_TRUE(s.noDocument);
        }
    }
}

// The open button's "Открыть предложение" forgets the number read from a file and shows the
// offer list; the start panel's "ОТКРЫТЬ ПРЕДЛОЖЕНИЕ" shows it too.
TEST_F(OfferCreateRunTest, TheOfferListFromTheOpenButtonAndTheStartPanel)
{
    ScriptedUi ui;
    QString numberFromFile = QStringLiteral("kept");
    QStringList entries;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      auto *menu = form.findChild<QMenu *>(QStringLiteral("tbOpenMenu"));
                      ASSERT_TRUE(menu);
                      for (const QAction *entry : menu->actions())
                          entries << entry->text();
                      form.State.OfferNumberFromFile = QStringLiteral("77");
                      ui.answerModal(vh::ui::mrCancel);
                      form.Action(QStringLiteral("N52"))->trigger();
                      numberFromFile = form.State.OfferNumberFromFile;
                      ui.answerModal(vh::ui::mrCancel);
                      form.pnCntrlButt->btOpenCommProp->click();
                  }),
              0);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Открыть предложение"), QStringLiteral("Открыть заказ")}));
    EXPECT_TRUE(numberFromFile.isEmpty());
    ASSERT_EQ(ui.forms().size(), 3);
    EXPECT_EQ(ui.forms()[1].title, QStringLiteral("Открытие коммерческого предложения"));
    EXPECT_EQ(ui.forms()[2].title, QStringLiteral("Открытие коммерческого предложения"));
}

// A user creates an offer for the demo dealer, designs its first position, stores it "Как
// предложение", closes it and opens it again from "Предложение" > "Открыть".
TEST_F(OfferCreateRunTest, AnOfferIsCreatedStoredAndOpenedAgain)
{
    ScriptedUi ui;
    bool markupBoxShown = false, stored = false;
    Shown created, closed, reopened;
    QStringList rows;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      form.State.WindowDefaults.IdShtpStyle = 1; // the demo's bead style
                      chooseCustomer(ui, QString(), markupBoxShown);
                      acceptNewWindow(ui);
                      form.Action(QStringLiteral("CommProp"))->trigger();
                      created = shown(form);

                      ui.answerModal(vh::ui::mrOk); // "Как предложение"
                      ui.answerModal(vh::ui::mrOk, [](QObject *f) {
                          auto *info = qobject_cast<TfmCustInfoFull *>(f);
                          ASSERT_TRUE(info);
                          info->edNumber->setText(QStringLiteral("КП-1"));
                          info->edFIO->setText(QStringLiteral("Петров"));
                      });
                      ui.answer(vh::ui::IdOk); // "Данные сохранены в базе."
                      stored = form.SaveOffer(false);
                      rows = committed("select trim(NUMBER), CUST_NAME, DEALER, WINS_P from PROPOSAL");

                      form.Action(QStringLiteral("N22"))->trigger();
                      closed = shown(form);
                      ui.answerModal(vh::ui::mrOk);
                      form.Action(QStringLiteral("OpenCommProp"))->trigger();
                      reopened = shown(form);
                  }),
              0);
    EXPECT_EQ(created.frames, QList<int32_t>{1});
    EXPECT_TRUE(stored);
    EXPECT_EQ(rows, QStringList{QStringLiteral("КП-1|Петров|1|1")});
    EXPECT_FALSE(closed.offerOpen);
    EXPECT_TRUE(closed.frames.isEmpty());
    EXPECT_TRUE(closed.panelShown);
    EXPECT_TRUE(reopened.offerOpen);
    EXPECT_EQ(reopened.caption, QStringLiteral("Коммерческое предложение - КП-1 (Петров)"));
    EXPECT_EQ(reopened.frames, QList<int32_t>{1});
    EXPECT_EQ(reopened.dealerId, 1);
    EXPECT_EQ(texts(ui), QStringList{QStringLiteral("Данные сохранены в базе.")});
}

// An offer file given as the program's first argument opens at start-up, also under an absolute
// path, which begins like a switch; a switch-like argument naming no file opens nothing.
TEST_F(OfferCreateRunTest, AnOfferFileGivenAtStartUp)
{
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("Петров.vhobp"));
    {
        ScriptedUi ui;
        bool markupBoxShown = false, written = false;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          form.State.WindowDefaults.IdShtpStyle = 1; // the demo's bead style
                          chooseCustomer(ui, QString(), markupBoxShown);
                          acceptNewWindow(ui);
                          form.Action(QStringLiteral("CommProp"))->trigger();
                          written = form.WriteOfferFile(path, TDeliveryInfo{}, false);
                      }),
                  0);
        ASSERT_TRUE(written);
    }
    const struct {
        const char *name;
        QString argument;
        bool opens;
    } cases[] = {
        {"absolute path", path, true},
        {"unknown switch", QStringLiteral("/nofile"), false},
        {"missing file", files.filePath(QStringLiteral("нет.vhobp")), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        Shown s;
        // A start-up that never reaches the loaded window must not hold the suite.
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [] {
            ADD_FAILURE() << "the designer did not finish";
            QCoreApplication::exit(1);
        });
        deadline.start(60000);
        EXPECT_EQ(run(ui, [&](TForm1 &form) { s = shown(form); }, {c.argument}), 0);
        EXPECT_EQ(s.offerOpen, c.opens);
        if (c.opens) {
            EXPECT_EQ(s.caption, QStringLiteral("Коммерческое предложение - Петров.vhobp"));
            EXPECT_EQ(s.frames, QList<int32_t>{1});
            EXPECT_EQ(s.dealerId, 1);
        }
        EXPECT_TRUE(texts(ui).isEmpty()) << texts(ui).join('\n').toStdString();
    }
}

// "Создать новый заказ" in the order choice of "Сохранить как заказ": the order form makes the
// order, and the offer's position goes into it, which stays open as the order.
TEST_F(OfferCreateRunTest, AnOfferSavedIntoANewOrderMadeInTheChoice)
{
    // The production-day library checks the new order's dates.
    QFile::link(qEnvironmentVariable("ORV_STAGE_DIR") + "/capacitygate.so", installFolder + "/capacitygate.so");
    const QString ordersBefore = committed("select count(*) from ORDERS").value(0);
    ScriptedUi ui;
    bool saved = false;
    Shown after;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      form.State.WindowDefaults.IdShtpStyle = 1; // the demo's bead style
                      bool markupBoxShown = false;
                      chooseCustomer(ui, QString(), markupBoxShown);
                      acceptNewWindow(ui);
                      form.Action(QStringLiteral("CommProp"))->trigger();
                      if (TForm2 *window = form.ListFrm->FindByNumber(1))
                          window->ArcToolsEnabled = true; // the sizes were entered
                      ui.answerModal(vh::ui::mrOk, [](QObject *object) {
                          auto *dialog = qobject_cast<TOpenWinDlg *>(object);
                          ASSERT_TRUE(dialog);
                          dialog->CreateNew->setChecked(true);
                          dialog->cxButton1->click();
                      });
                      ui.answer(vh::ui::IdYes); // "Вы действительно хотите создать новый заказ?"
                      // Every stage parameter planned above what one window makes.
                      answerNewOrderForm(ui, {QStringLiteral("2001"), QStringLiteral("Окна-Сервис"),
                                              QStringLiteral("Иванов"), 1, 0, 10});
                      saved = form.SaveOfferIntoOrder();
                      after = shown(form);
                      after.number = form.State.OrderNumber + "|" + QString::number(form.State.OrderId);
                  }),
              0);
    EXPECT_TRUE(saved);
    EXPECT_EQ(texts(ui), QStringList{QStringLiteral("Вы действительно хотите создать новый заказ?")});
    EXPECT_FALSE(after.offerOpen);
    EXPECT_EQ(after.caption, QStringLiteral("Заказ № 2001/1"));
    EXPECT_EQ(committed("select count(*) from ORDERS").value(0).toInt(), ordersBefore.toInt() + 1);
    const QString order = committed("select ID from ORDERS where trim(NUMBER) = '2001/1'").value(0);
    EXPECT_EQ(after.number, QStringLiteral("2001/1|") + order);
    EXPECT_EQ(committed(QStringLiteral("select POS from WINS where \"ORDER\" = %1").arg(order)), QStringList{"1"});
}

// "Сохранить как заказ": the offer's positions go into the order chosen, which stays open as the
// order; an order with a window in production is refused before anything changes, and a cancelled
// choice changes nothing either.
TEST_F(OfferCreateRunTest, AnOfferSavedIntoAnOrder)
{
    const QString inProduction =
        QStringLiteral("Выбранный заказ №2001/1 находится в производстве!\r\n Сохранение не ВОЗМОЖНО!");
    const struct {
        const char *name;
        bool windowInProduction, chosen;
        bool saved;
        QStringList messages;
    } cases[] = {
        {"an order without windows", false, true, true, {}},
        {"an order in production", true, true, false, {inProduction}},
        {"no order chosen", false, false, false, {}},
        {"an order with windows, kept", false, true, false,
         {QStringLiteral("Выбранный заказ №2001/1 имеет спроектированные окна!\r\n Изменить содержание заказа?")}},
    };
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false)) {
            startAgain();
            writeSettledSettings();
        }
        // Order 2001/1 of the demo dealer, MANAGER's, ordering 3 PVC windows, the only order of the
        // list; the demo's right 9 saves orders.
        prepare({"delete from STAGE_MONEY where ORDERID = 9001", "delete from STAGE_WINNUM where STAGE_ID = 9001",
                 "delete from ORDERS where ID = 9001", "delete from STAGE where ID = 9001",
                 "delete from WINORDER where ID = 9001",
                 "insert into WINORDER (ID, NUMBER) values (52, '2001')",
                 "insert into STAGE (ID, ORDERID, CUSER_MAN) values (62, 52, 'MANAGER')",
                 "insert into ORDERS (ID, DEALER, NUMBER, MAN_ID, WIN_NUM, CUSER) "
                 "values (72, 1, '2001/1', 62, 3, 'MANAGER')",
                 "insert into STAGE_WINNUM (ID, STAGE_ID, MATERIAL, WINNUM) values (1, 62, 'P', 3)"});
        if (c.windowInProduction)
            prepare({"insert into WINS (ID, \"ORDER\", POS, STATE) values (9200, 72, 7, 1100)"});
        const bool hasWindows = QByteArray(c.name).contains("with windows");
        if (hasWindows)
            prepare({"insert into WINS (ID, \"ORDER\", POS) values (9200, 72, 7)"});
        ScriptedUi ui;
        bool saved = !c.saved;
        Shown before, after;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          form.State.WindowDefaults.IdShtpStyle = 1; // the demo's bead style
                          bool markupBoxShown = false;
                          chooseCustomer(ui, QString(), markupBoxShown);
                          acceptNewWindow(ui);
                          form.Action(QStringLiteral("CommProp"))->trigger();
                          before = shown(form);
                          // The sizes were entered.
                          if (TForm2 *window = form.ListFrm->FindByNumber(1))
                              window->ArcToolsEnabled = true;
                          // The offer's attached files, as the container keeps them.
                          form.State.OfferFiles = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
                          ui.answerModal(c.chosen ? vh::ui::mrOk : vh::ui::mrCancel);
                          for (qsizetype i = 0; i < c.messages.size(); ++i)
                              ui.answer(hasWindows ? vh::ui::IdCancel : vh::ui::IdOk);
                          saved = form.SaveOfferIntoOrder();
                          after = shown(form);
                          after.number = form.State.OrderNumber + "|" + QString::number(form.State.OrderId);
                      }),
                  0);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(texts(ui), c.messages);
        EXPECT_EQ(after.offerOpen, !c.saved);
        EXPECT_EQ(after.frames, QList<int32_t>{1});
        if (c.saved) {
            EXPECT_EQ(after.caption, QStringLiteral("Заказ № 2001/1"));
            EXPECT_EQ(after.number, QStringLiteral("2001/1|72"));
            EXPECT_EQ(committed("select POS from WINS where \"ORDER\" = 72"), QStringList{"1"});
            EXPECT_EQ(committed("select HAV_FIL, octet_length(FILES) from ORDERS where ID = 72"), QStringList{"Y|22"});
        } else {
            EXPECT_EQ(after.caption, before.caption);
            EXPECT_EQ(after.number, QStringLiteral("|-1"));
            EXPECT_EQ(committed("select count(*) from WINS where \"ORDER\" = 72 and POS = 1"), QStringList{"0"});
        }
    }
}
