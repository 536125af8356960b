// Two designer programs on one Firebird server (scripts/test-firebird-server.sh starts it): this
// one and a second process of this test program, both MANAGER. The database holds the second
// one's save half-way (a trigger waits at its first position until the test lets it go) while the
// first one saves.
#include "designer/app/tests/OrderSaveRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

namespace {

// Set only in the second designer's environment: the order it opens, designs and saves, and the
// copy both work on.
constexpr char SecondOrderVariable[] = "ORV_SECOND_DESIGNER_ORDER";
constexpr char SecondDatabaseVariable[] = "ORV_SECOND_DESIGNER_DATABASE";
constexpr char SecondDesignerCase[] = "ServerSecondDesigner.DISABLED_SavesItsOrder";
constexpr int32_t OtherOrder = 983;

// The copy served by the test server with MANAGER's second order 1003/1 beside 1001/1, and the gate
// that holds the first save to reach a position: 0 armed, 1 a save is held, 2 let go.
class ServerTwoDesignersRunTest : public ServedOrderSaveRunTest {
protected:
    void SetUp() override
    {
        ServedOrderSaveRunTest::SetUp();
        if (IsSkipped())
            return;
        prepareServerRows();
    }

    void prepareServerRows()
    {
        const QString external = QStringLiteral("on external '%1' as user 'SYSDBA' password '%2' with autonomous "
                                                "transaction")
                                     .arg(vh::db::Database::connectionString(server, database),
                                          testServerPassword("SYSDBA"));
        prepare({"grant DESIGNER to MANAGER", "insert into WINORDER (ID, NUMBER) values (963, '1003')",
                 "insert into STAGE (ID, ORDERID, CUSER_MAN) values (973, 963, 'MANAGER')",
                 "insert into ORDERS (ID, DEALER, NUMBER, MAN_ID, WIN_NUM, SKID, NACEN, CUSER, STATE) "
                 "values (983, 1, '1003/1', 973, 3, 0, 0, 'MANAGER', 550)",
                 "insert into STAGE_WINNUM (ID, STAGE_ID, MATERIAL, WINNUM) values (2, 973, 'P', 3)",
                 "insert into STAGE_DAY_PARAMS (ID, STAGE_ID, PAR_NAME, MATERIAL, FUNC, VAL) "
                 "select gen_id(GEN_STAGE_DAY_PARAMS_ID, 1), 973, PAR_NAME, MATERIAL, FUNC, VAL "
                 "from STAGE_DAY_PARAMS where STAGE_ID = 71",
                 "create table SAVE_GATE (STATE integer)",
                 QStringLiteral("create trigger HOLD_FIRST_SAVE for WINS before insert as "
                                "declare state integer; declare started timestamp; begin "
                                "execute statement 'select STATE from SAVE_GATE' %1 into state; "
                                "if (state = 0) then begin "
                                "execute statement 'update SAVE_GATE set STATE = 1' %1; "
                                "started = cast('NOW' as timestamp); "
                                "while (state <> 2 and datediff(second from started to cast('NOW' as timestamp)) < 60) "
                                "do execute statement 'select STATE from SAVE_GATE' %1 into state; "
                                "end end")
                     .arg(external)});
        prepare({"insert into SAVE_GATE (STATE) values (0)"});
    }

    // The second designer: this program again, running only the case that saves the order.
    void startSecondDesigner(QProcess &second, int32_t order)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(SecondOrderVariable), QString::number(order));
        env.insert(QString::fromLatin1(SecondDatabaseVariable), database);
        second.setProcessEnvironment(env);
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_also_run_disabled_tests"),
                      QStringLiteral("--gtest_filter=") + QLatin1String(SecondDesignerCase)});
    }

    // Whether the gate reaches the state within the time.
    bool gateReaches(int state, int milliseconds = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (committed("select STATE from SAVE_GATE") != QStringList{QString::number(state)}) {
            if (timer.hasExpired(milliseconds))
                return false;
            QThread::msleep(50);
        }
        return true;
    }
};

// The second designer of these cases: the first one's installation and copy, as its environment
// names them.
class ServerSecondDesigner : public OrderSaveRunTest {
protected:
    void SetUp() override
    {
        serveThroughTestServer();
        managerPassword = testServerPassword("MANAGER");
        database = qEnvironmentVariable(SecondDatabaseVariable);
    }
    void TearDown() override
    {
        CurrentUserId = 0;
        CurrentLogin.clear();
        CurrentPassword.clear();
    }
};

} // namespace

// The second designer's save is half-way when the first one saves: another order is saved at
// once; the same order is refused with the save's message and the server's reason, the window
// keeping its changes. Saved again once the second designer's save is through, the first one's
// position 1 would write over the second one's: it is asked about and kept as position 2. Both
// saves are stored.
TEST_F(ServerTwoDesignersRunTest, TwoDesignerProgramsSaveAtTheSameTime)
{
    const struct {
        const char *Name;
        int32_t SecondOrder;
        bool FirstSaveRefused;
        const char *StoredAfter;
    } cases[] = {
        {"another order", OtherOrder, false, "1:1"},
        {"the same order", SavedOrder, true, "1:1 2:1"},
    };
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        if (!first) {
            freshOrder();
            prepareServerRows();
        }
        first = false;
        QProcess second;
        startSecondDesigner(second, c.SecondOrder);
        ScriptedUi ui;
        bool held = false, firstSaved = !c.FirstSaveRefused, keptChanges = false, savedAfter = false;
        bool secondEnded = false;
        std::string storedBetween;
        QStringList discountBetween;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          open(form, ui);
                          TForm2 *window = design(form, 1, 1, 700);
                          form.State.Discount = 3;
                          held = gateReaches(1);
                          if (c.FirstSaveRefused)
                              ui.answer(vh::ui::IdOk);
                          firstSaved = form.SaveOrder();
                          keptChanges = window->Modified;
                          prepare({"update SAVE_GATE set STATE = 2"});
                          secondEnded = second.waitForFinished(60000);
                          storedBetween = storedPositions(c.SecondOrder);
                          discountBetween = committed(QStringLiteral("select SKID from ORDERS where ID = %1")
                                                          .arg(c.SecondOrder));
                          if (c.FirstSaveRefused)
                              ui.answer(vh::ui::IdNo);
                          savedAfter = firstSaved || form.SaveOrder();
                      }),
                  0);
        if (second.state() != QProcess::NotRunning) {
            second.kill();
            second.waitForFinished(5000);
        }
        const std::string secondOutput = second.readAll().toStdString();
        ASSERT_TRUE(held) << "the second designer's save never reached the gate\n" << secondOutput;
        EXPECT_TRUE(secondEnded && second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0)
            << secondOutput;
        EXPECT_EQ(firstSaved, !c.FirstSaveRefused);
        EXPECT_TRUE(savedAfter) << messageTexts(ui);
        // The second designer's order as it saved it, before the first one saved again.
        EXPECT_EQ(storedBetween, "1:1");
        EXPECT_EQ(discountBetween, QStringList{"5"});
        EXPECT_EQ(storedPositions(), c.StoredAfter);
        EXPECT_EQ(committed("select SKID from ORDERS where ID = 81"), QStringList{"3"});
        if (c.FirstSaveRefused) {
            EXPECT_TRUE(keptChanges);
            ASSERT_EQ(ui.messages().size(), 2) << messageTexts(ui);
            EXPECT_TRUE(ui.messages()[0].text.startsWith(
                QStringLiteral("Ошибка при сохранении заказа. Заказ не сохранен!\n")))
                << messageTexts(ui);
            EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("Запись одновременно изменена другим пользователем")))
                << messageTexts(ui);
            EXPECT_TRUE(ui.messages()[1].text.startsWith(
                QStringLiteral("Позиция № 1 изменена пользователем MANAGER после того, как вы её открыли.")))
                << messageTexts(ui);
        } else {
            EXPECT_EQ(messageTexts(ui), "");
        }
    }
}

// Run by the case above in a process of its own: opens its order, designs a position, gives a
// discount of 5 and saves.
TEST_F(ServerSecondDesigner, DISABLED_SavesItsOrder)
{
    const int32_t order = qEnvironmentVariableIntValue(SecondOrderVariable);
    ScriptedUi ui;
    bool saved = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      open(form, ui, order);
                      design(form, 1);
                      form.State.Discount = 5;
                      saved = form.SaveOrder();
                  }),
              0);
    EXPECT_TRUE(saved) << messageTexts(ui);
    EXPECT_EQ(messageTexts(ui), "");
}
