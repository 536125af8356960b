// Two designers on one Firebird server (scripts/test-firebird-server.sh starts it and names it in
// ORV_TEST_SERVER): MANAGER saves through the main window while CLERK's save of an order is
// half-way, and a save whose connection the server drops half-way.
#include "designer/app/tests/OrderSaveRun.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QAction>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString SaveFailed = QStringLiteral("Ошибка при сохранении заказа. Заказ не сохранен!\n");

// The demo copy served by the test server: its users are the server's accounts MANAGER (1) and
// CLERK (2, MANAGER's rights), both holding the role DESIGNER; CLERK's order 1002/1 beside
// MANAGER's 1001/1.
class ServerOrderSaveRunTest : public ServedOrderSaveRunTest {
protected:
    void SetUp() override
    {
        ServedOrderSaveRunTest::SetUp();
        if (IsSkipped())
            return;
        prepare({"insert into USERS (ID, LOGIN, MIN_RED, MAX_RED, MIN_CHRG, MAX_CHRG, DISABLED) "
                 "values (2, 'CLERK', 0, 10, 0, 20, 0)",
                 "insert into RIGHTS_FOR_USR (USR, RGHT) select 2, RGHT from RIGHTS_FOR_USR where USR = 1",
                 "grant DESIGNER to MANAGER", "grant DESIGNER to CLERK",
                 "insert into WINORDER (ID, NUMBER) values (962, '1002')",
                 "insert into STAGE (ID, ORDERID, CUSER_MAN) values (972, 962, 'CLERK')",
                 "insert into ORDERS (ID, DEALER, NUMBER, MAN_ID, WIN_NUM, SKID, NACEN, CUSER, STATE) "
                 "values (982, 1, '1002/1', 972, 3, 0, 0, 'CLERK', 550)"});
    }

    // CLERK's connection as the designer makes it, with the transaction of the order save.
    struct Clerk {
        explicit Clerk(const QString &name)
        {
            db.setDatabaseName(name);
            db.setParams(DesignerConnectionParams(QStringLiteral("CLERK"), testServerPassword("CLERK")));
            db.open();
            save.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        }
        void run(const QStringList &statements)
        {
            save.startIfNotActive();
            for (const QString &sql : statements)
                vh::db::Statement(save, sql).execute();
        }
        vh::db::Database db;
        vh::db::Transaction save{db};
    };

    QString served() const { return vh::db::Database::connectionString(server, database); }

    // What a command with the server away did: its result, what it said after its questions, and
    // whether the changed position stayed unsaved.
    struct AwayRun {
        bool result = true;
        QStringList said;
        bool stillModified = false;
    };
    // Opens the order, changes position 1 and stops the server (fault injection: the administrator
    // ends MANAGER's connections and lets no new one in, as a server that is down), then runs command
    // with the answers to its questions and to its last message.
    AwayRun runWithServerAway(TForm1 &form, ScriptedUi &ui, const QList<int> &answers,
                              const std::function<bool()> &command)
    {
        open(form, ui);
        TForm2 *window = design(form, 1);
        prepare({"alter user MANAGER inactive", "delete from MON$ATTACHMENTS where MON$USER = 'MANAGER'"});
        for (const int answer : answers)
            ui.answer(answer);
        AwayRun away;
        const qsizetype shownBefore = ui.messages().size() + answers.size() - 1;
        away.result = command();
        for (qsizetype i = shownBefore; i < ui.messages().size(); ++i)
            away.said << ui.messages()[i].text;
        away.stillModified = window->Modified;
        return away;
    }

    // What a save of CLERK's order writes before its positions: the discount and the order state.
    static QStringList clerksOrderSave(int32_t order, int discount)
    {
        return {QStringLiteral("update ORDERS_LIST set SKID = %1, NACEN = 0 where ID = %2").arg(discount).arg(order),
                QStringLiteral("execute procedure ORDERS_CALC_STATE(%1)").arg(order)};
    }
};

} // namespace

// CLERK's save of order 1001/1 is half-way when MANAGER saves it: MANAGER gets the save's message
// with the server's reason, the window keeps its changes, CLERK's discount is stored once CLERK's
// save ends; MANAGER's next save writes the position.
TEST_F(ServerOrderSaveRunTest, ASaveOfAnOrderAnotherUserIsSavingIsRefusedAndNothingIsLost)
{
    Clerk clerk(served());
    clerk.run(clerksOrderSave(SavedOrder, 5));
    ScriptedUi ui;
    bool firstSaved = true, stillModified = false, secondSaved = false;
    QStringList discountBetween;
    std::string positionsBetween;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      TForm2 *window = design(form, 1);
                      form.State.Discount = 12.5;
                      ui.answer(vh::ui::IdOk);
                      firstSaved = form.SaveOrder();
                      stillModified = window->Modified && !form.State.Saved;
                      clerk.save.commit();
                      discountBetween = committed("select SKID from ORDERS where ID = 81");
                      positionsBetween = storedPositions();
                      secondSaved = form.SaveOrder();
                  }),
              0);
    EXPECT_FALSE(firstSaved);
    EXPECT_TRUE(stillModified);
    EXPECT_EQ(discountBetween, QStringList{"5"}) << "CLERK's save kept";
    EXPECT_EQ(positionsBetween, "");
    EXPECT_TRUE(secondSaved);
    EXPECT_EQ(storedPositions(), "1:1");
    EXPECT_NE(committed("select SKID from ORDERS where ID = 81"), QStringList{"5"}) << "MANAGER's discount";
    ASSERT_EQ(ui.messages().size(), 1) << messageTexts(ui);
    EXPECT_TRUE(ui.messages()[0].text.startsWith(SaveFailed)) << ui.messages()[0].text.toStdString();
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("Запись одновременно изменена другим пользователем")))
        << ui.messages()[0].text.toStdString();
}

// Two designers save their own orders at the same time: MANAGER's save of 1001/1 goes through while
// CLERK's save of 1002/1 is half-way, and both are stored.
TEST_F(ServerOrderSaveRunTest, TwoUsersSaveTheirOwnOrdersAtTheSameTime)
{
    Clerk clerk(served());
    clerk.run(clerksOrderSave(982, 3));
    ScriptedUi ui;
    bool saved = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      design(form, 1);
                      design(form, 2, 2, 700);
                      saved = form.SaveOrder();
                  }),
              0);
    clerk.save.commit();
    EXPECT_TRUE(saved) << messageTexts(ui);
    EXPECT_EQ(messageTexts(ui), "");
    EXPECT_EQ(storedPositions(), "1:1 2:2");
    EXPECT_EQ(committed("select SKID from ORDERS where ID = 982"), QStringList{"3"});
}

// The server drops MANAGER's connection while the save writes the second position: the save ends
// with its message, the stored order is as it was, and the windows keep their changes.
TEST_F(ServerOrderSaveRunTest, ASaveWhoseConnectionIsDroppedHalfWayLeavesTheOrderAsItWas)
{
    // The administrator ends the saving connection from outside, as a server restart would.
    prepare({QStringLiteral("create trigger WINS_DROP for WINS before insert as begin if (new.POS = 2) then "
                            "execute statement 'delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ' || "
                            "current_connection on external '%1' as user 'SYSDBA' password '%2'; end")
                 .arg(served(), testServerPassword("SYSDBA"))});
    ScriptedUi ui;
    bool saved = true;
    QList<uint8_t> modified;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui);
                      design(form, 1);
                      design(form, 2);
                      form.State.Discount = 12.5;
                      ui.answer(vh::ui::IdOk);
                      saved = form.SaveOrder();
                      for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber())
                          modified << w->Modified;
                  }),
              0);
    EXPECT_FALSE(saved);
    EXPECT_EQ(modified, (QList<uint8_t>{1, 1}));
    EXPECT_EQ(storedPositions(), "");
    EXPECT_EQ(committed("select SKID from ORDERS where ID = 81"), QStringList{"0"});
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.messages()[0].text.startsWith(SaveFailed)) << messageTexts(ui);
}

// The server goes away while an order is open (fault injection: the administrator ends MANAGER's
// connections and lets no new one in, as a server that is down): "Сохранить" says that the
// connection is lost and the position stays unsaved in its window; once the server takes MANAGER
// again, the save asked again opens the connections again and writes it.
TEST_F(ServerOrderSaveRunTest, ALostServerIsSaidTheWorkStaysAndTheNextSaveReconnects)
{
    ScriptedUi ui;
    AwayRun away;
    bool secondSaved = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      away = runWithServerAway(form, ui, {vh::ui::IdOk}, [&] { return form.SaveOrder(); });
                      prepare({"alter user MANAGER active"});
                      secondSaved = form.SaveOrder();
                  }),
              0);
    prepare({"alter user MANAGER active"});
    EXPECT_FALSE(away.result);
    EXPECT_EQ(away.said, QStringList{vh::db::Database::connectionLostText()});
    EXPECT_TRUE(away.stillModified);
    EXPECT_TRUE(secondSaved);
    EXPECT_EQ(storedPositions(), "1:1");
}

// Closing the program with a position unsaved while the server is away (the same fault
// injection): "Yes" to the save question says that the connection is lost, and the program stays
// open with the position unsaved.
TEST_F(ServerOrderSaveRunTest, ClosingWithTheServerGoneSaysSoAndKeepsTheProgramAndTheWork)
{
    ScriptedUi ui;
    AwayRun away;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      // Leaving an order short of windows, saving it, and the message.
                      away = runWithServerAway(form, ui, {vh::ui::IdYes, vh::ui::IdYes, vh::ui::IdOk},
                                               [&] { return form.close(); });
                      prepare({"alter user MANAGER active"});
                      form.CloseWithoutQuestions();
                  }),
              0);
    prepare({"alter user MANAGER active"});
    EXPECT_FALSE(away.result) << messageTexts(ui);
    EXPECT_EQ(away.said, QStringList{vh::db::Database::connectionLostText()});
    EXPECT_TRUE(away.stillModified);
    EXPECT_EQ(storedPositions(), "");
}

// The position's own save with the server away (the same fault injection) says that the
// connection is lost in the programs' words instead of the engine's and keeps the position unsaved;
// the next "Сохранить" with the server back opens the connections again and writes it.
TEST_F(ServerOrderSaveRunTest, APositionSaveWithTheServerGoneSaysItAndTheNextSaveReconnects)
{
    ScriptedUi ui;
    AwayRun away;
    bool saved = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      away = runWithServerAway(form, ui, {vh::ui::IdOk}, [&] {
                          form.N6Click();
                          return false;
                      });
                      prepare({"alter user MANAGER active"});
                      saved = form.SaveOrder();
                  }),
              0);
    prepare({"alter user MANAGER active"});
    EXPECT_EQ(away.said, QStringList{vh::db::Database::connectionLostText()});
    EXPECT_TRUE(away.stillModified);
    EXPECT_TRUE(saved);
    EXPECT_EQ(storedPositions(), "1:1");
}
