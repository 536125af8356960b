/*
 * Tests the designer's automation object through a real D-Bus daemon that the fixture starts for
 * each test. Server object and client share this process: the client's blocking calls run on a
 * second thread while the test thread processes events and so answers them. Some tests use the
 * bare object and set the global Loaded by hand; others run the whole designer on a demo database
 * and act from inside its message loop. Globals such as Form1, OVBase, CurrentUserId and Loaded
 * are read directly to check what a call changed, which works because the server lives in the same
 * process. One test starts the designer as a separate process instead, to see how it exits.
 */
#include "designer/app/AutomationServer.h"

#include "designer/app/DesignerMain.h"
#include "designer/app/tests/DemoOrderRows.h"
#include "designer/app/tests/RunningDesigner.h"
#include "designer/app/tests/StoredOrders.h"
#include "designer/data/OVBase.h"
#include "designer/data/UserDM.h"
#include "platform/ui/Application.h"
#include "designer/automation/tests/StoredConstruction.h"
#include "designer/core/AutomationBus.h"
#include "designer/core/StartupFlags.h"
#include "designer/orders/forms/MntgFrm.h"
#include "designer/ui/MainForm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QBuffer>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <utility>

#include <csignal>
#include <unistd.h>
#include <functional>
#include <thread>

namespace {

// A bus daemon of the test's own with the automation object on it, ended with the fixture.
template <class Base>
class PrivateBusOn : public Base {
protected:
    // SetUp calls this once the daemon runs and before the object is registered, so a derived
    // fixture decides here how its server was started. The default has neither start arguments nor
    // credentials.
    virtual std::unique_ptr<TOrvellConstructImpl> MakeObject() { return std::make_unique<TOrvellConstructImpl>(); }
    // An override has to keep two of these: --nofork leaves the daemon as the direct child that
    // TearDown kills, and --print-address=1 writes the address to standard output, where SetUp
    // reads it.
    virtual QStringList DaemonArgs()
    {
        return {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")};
    }
    // The order is fixed: the address is known only after the daemon has printed it, the object
    // needs a connected server to register on, and the client joins last so that it finds the
    // object in place. A failed ASSERT leaves the later members null.
    void SetUp() override
    {
        Base::SetUp();
        Daemon.start(QStringLiteral("dbus-daemon"), DaemonArgs());
        ASSERT_TRUE(Daemon.waitForStarted(5000));
        ASSERT_TRUE(Daemon.waitForReadyRead(5000));
        Address = QString::fromUtf8(Daemon.readLine()).trimmed();
        ASSERT_FALSE(Address.isEmpty());
        Server = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(Address, QStringLiteral("server")));
        ASSERT_TRUE(Server->isConnected());
        Object = MakeObject();
        ASSERT_TRUE(Object->Register(*Server));
        JoinBus();
    }
    // The client leaves while Server still exists, because LeaveBus asks the daemon through it
    // whether the name is gone. The daemon is killed after both connections are dropped. Loaded is
    // a global shared by all tests of the process, so it goes back to 0 for the next one.
    void TearDown() override
    {
        LeaveBus();
        Server.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("server"));
        Object.reset();
        Daemon.kill();
        Daemon.waitForFinished(5000);
        Loaded = 0;
        Base::TearDown();
    }

    // The client's connection, one for all its calls, as a real client holds it.
    void JoinBus()
    {
        // Qt keeps connections by name and returns the existing one for a name it knows. Counting
        // Joins gives client1, client2 and so on, so that a rejoin is a new connection with a
        // unique bus name of its own, and two clients can be held side by side.
        Client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(Address, QStringLiteral("client%1").arg(++Joins)));
        ASSERT_TRUE(Client->isConnected());
    }
    // Disconnects the client; returns once the bus has dropped its name.
    void LeaveBus()
    {
        if (!Client)
            return;
        // Both names are taken before the reset, as they cannot be read from the connection
        // afterwards.
        const QString name = Client->name(), unique = Client->baseService();
        Client.reset();
        // Qt closes a connection when its name is released and no QDBusConnection object refers to
        // it any more, so both this call and the reset above are needed for the client to leave
        // the bus.
        QDBusConnection::disconnectFromBus(name);
        const QDeadlineTimer deadline(5000);
        // Events are processed between the questions, for at most 5 seconds, so that a daemon that
        // keeps the name cannot hang the test. Server may be null when SetUp stopped early.
        while (Server && Server->interface()->isServiceRegistered(unique).value() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // One more pass lets the server handle what has arrived about the departure, so that
        // callers can check its reaction, such as a termination request, right after this method.
        QCoreApplication::processEvents();
    }

    // Runs the client on a thread of its own while the server's events are processed here.
    void OnClient(const std::function<void(QDBusConnection &)> &work)
    {
        // The object answers on the test thread, so a blocking call made from that thread would
        // wait for itself. The work therefore runs on a second thread, and the loop here ends when
        // it reports done. The join comes before the return, so work may capture the caller's
        // locals by reference and they are complete afterwards.
        std::atomic<bool> done = false;
        std::thread client([&] {
            work(*Client);
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        client.join();
    }
    // Sends one method call from the client and returns the reply or the error message. The call
    // gives up after 20 seconds with an error, which lies above the 10 seconds OpenOrder allows,
    // so a call that hangs shows up there as too slow.
    QDBusMessage Call(const QString &service, const QString &method, const QVariantList &args)
    {
        QDBusMessage reply;
        OnClient([&](QDBusConnection &bus) {
            QDBusMessage call = QDBusMessage::createMethodCall(service, QLatin1String(AutomationBus::Path),
                                                               QLatin1String(AutomationBus::Interface), method);
            call.setArguments(args);
            reply = bus.call(call, QDBus::Block, 20000);
        });
        return reply;
    }

    QProcess Daemon;
    QString Address;
    std::unique_ptr<QDBusConnection> Server;
    std::unique_ptr<QDBusConnection> Client;
    int Joins = 0;
    std::unique_ptr<TOrvellConstructImpl> Object;
};
using PrivateBus = PrivateBusOn<::testing::Test>;

// The designer on the demo copy with a private bus; CLERK is a second user there.
class DesignerOnBus : public PrivateBusOn<RunningDesigner> {
protected:
    // The credentials name clerk alone. That is why the login steps expect the password "Given-1"
    // after a login as clerk and an empty one after MANAGER.
    std::unique_ptr<TOrvellConstructImpl> MakeObject() override
    {
        // As a client that started the server would: CLERK's password on the standard input.
        return std::make_unique<TOrvellConstructImpl>(QStringList{QStringLiteral("/Automation")},
                                                      TStartCredentials{QStringLiteral("clerk"), QStringLiteral("Given-1")});
    }
    // The base part runs first, as it sets up the demo copy these statements change. CLERK gets ID
    // 2 and the limits 3 to 6 that a test later finds in Form1->State. NOBODY gets the role but no
    // USERS row, so the missing row is what its login is refused for.
    void SetUp() override
    {
        PrivateBusOn::SetUp();
        prepare({"insert into USERS (ID, LOGIN, MIN_RED, MAX_RED, MIN_CHRG, MAX_CHRG, DISABLED) "
                 "values (2, 'CLERK', 3, 4, 5, 6, 0)",
                 "grant DESIGNER to CLERK", "grant DESIGNER to NOBODY"});
    }
    // Reads the Ready property as a client does, through the standard Properties interface, which
    // wraps the value in a variant. An error reply gives -1, so that a failed read is not taken
    // for 0, the answer of a server that has not loaded.
    int ReadReady()
    {
        QDBusMessage reply;
        OnClient([&](QDBusConnection &bus) {
            QDBusInterface props(QLatin1String(AutomationBus::Service), QLatin1String(AutomationBus::Path),
                                 QStringLiteral("org.freedesktop.DBus.Properties"), bus);
            reply = props.call(QStringLiteral("Get"), QLatin1String(AutomationBus::Interface),
                               QLatin1String(AutomationBus::Ready));
        });
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments()[0].value<QDBusVariant>().variant().toInt()
                                                          : -1;
    }
    // Runs the designer in automation mode; act runs once in its message loop. True when the
    // program ended by itself, false when the test ended it after act.
    bool RunAutomation(const std::function<void()> &act)
    {
        // DesignerMain blocks until its message loop ends, so act has to be started from within. A
        // timer of interval 0 fires whenever the loop is free and waits there for Form1 to exist.
        QTimer watch;
        watch.setInterval(0);
        bool started = false, endedByTest = false;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // The timer goes on firing while act processes events for its client calls. Setting
            // started before act runs keeps those nested ticks from starting act a second time.
            if (started || !Form1)
                return;
            started = true;
            act();
            // Without a termination request the loop would run on for ever, so the test ends it
            // and remembers that it did. With a request pending, the program is left to end by
            // itself.
            if (!vh::ui::terminationRequested()) {
                endedByTest = true;
                QCoreApplication::quit();
            }
        });
        watch.start();
        DesignerMain({QStringLiteral("/Automation")});
        // If act had not run, endedByTest would still be false and the result would claim that the
        // program ended by itself; this check tells the two apart.
        EXPECT_TRUE(started);
        return !endedByTest;
    }
    // One login and the state expected after it. A refused login has to leave the earlier state in
    // place: after clerk, the step {"NOBODY", false, 2, "Given-1", 1} still expects user 2 and
    // clerk's password.
    struct Step {
        const char *Login;
        bool Accepted;
        int32_t UserId;   // afterwards
        const char *Password; // CurrentPassword afterwards
        int Ready;        // afterwards
    };
    // Calls Login with each step's login and checks what the designer holds after it.
    void LogInSteps(std::initializer_list<Step> steps)
    {
        for (const Step &step : steps) {
            SCOPED_TRACE(step.Login);
            // The steps go to the common service name, which the object in this process holds, so
            // the globals checked below are the ones the call has changed.
            const QDBusMessage reply =
                Call(QLatin1String(AutomationBus::Service), QLatin1String(AutomationBus::Login), {QString::fromLatin1(step.Login)});
            if (step.Accepted) {
                EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
            } else {
                EXPECT_EQ(reply.errorName(), QStringLiteral("OrvellConstr.Error.LoginRefused"));
                EXPECT_EQ(reply.errorMessage(), QStringLiteral("Нет прав на выполнение операции."));
            }
            EXPECT_EQ(CurrentUserId, step.UserId);
            EXPECT_EQ(CurrentPassword, QString::fromLatin1(step.Password));
            // Ready is no longer asked once the designer has been told to end. A refusal that ends
            // the server therefore leaves the last number of its step unchecked.
            if (!vh::ui::terminationRequested()) {
                EXPECT_EQ(ReadReady(), step.Ready);
            }
        }
    }
};

// A designer its user started: no client handed it a password.
class UserStartedDesigner : public DesignerOnBus {
protected:
    std::unique_ptr<TOrvellConstructImpl> MakeObject() override { return std::make_unique<TOrvellConstructImpl>(); }
};

// A bus any local user may join, on a socket in a folder every user can reach.
class BusOfAllUsers : public PrivateBus {
protected:
    QStringList DaemonArgs() override
    {
        // The temporary folder starts out open to its owner alone. The bits set here amount to
        // 0707: the client of SendAsNobody runs without the owner's groups and so comes in under
        // "other", which has to be able to enter the folder to reach the socket.
        QFile::setPermissions(Folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ReadOther | QFileDevice::WriteOther |
                                                 QFileDevice::ExeOther);
        QFile config(Folder.filePath(QStringLiteral("bus.conf")));
        if (config.open(QIODevice::WriteOnly))
            config.write("<busconfig><type>session</type><listen>unix:path=" + Folder.filePath("bus").toUtf8() +
                         "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/>"
                         "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>");
        // The configuration is flushed to disk when config goes out of scope at this return,
        // before SetUp starts the daemon that reads it.
        return {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1")};
    }
    // Runs dbus-send as the unprivileged user "nobody"; its exit code and output.
    std::pair<int, QString> SendAsNobody(const QStringList &args)
    {
        // The client inherits the environment with the bus address replaced, so that dbus-send
        // finds the test's daemon as its session bus. Standard error is merged into the output
        // because dbus-send reports an error reply there.
        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), Address);
        client.setProcessEnvironment(env);
        client.setProcessChannelMode(QProcess::MergedChannels);
        // setpriv changes user and group to 65534, drops the supplementary groups and then becomes
        // dbus-send, so the daemon sees the call coming from another user than the server's.
        client.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                            QStringLiteral("--clear-groups"), QStringLiteral("dbus-send"),
                                                            QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                                            QStringLiteral("--dest=") + AutomationBus::Service,
                                                            QString::fromLatin1(AutomationBus::Path)} +
                                                    args);
        // A missing setpriv gives -1 and an empty output. The caller then fails on the absent
        // error name, not on the exit code.
        if (!client.waitForStarted(5000))
            return {-1, QString()};
        // The server answers from this thread, so waiting with waitForFinished would leave the
        // client without its reply.
        while (client.state() != QProcess::NotRunning)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return {client.exitCode(), QString::fromUtf8(client.readAll())};
    }
    QTemporaryDir Folder;
};

} // namespace

// Calls the object as another Unix user, once for a method and once for the property, and expects
// a refusal both times; then the same method as the server's own user has to succeed, which shows
// that the refusal depends on the caller.
TEST_F(BusOfAllUsers, CallersOfAnotherUserAreRefused)
{
    // Another Unix user can only be had with the right to change one's own.
    if (::getuid() != 0)
        GTEST_SKIP() << "switching to another user needs root";
    // With Loaded at 1 an answered read of Ready would print "int32 1". Its absence in the output
    // below therefore shows that the value did not get out.
    Loaded = 1;
    const QString iface = QLatin1String(AutomationBus::Interface);
    struct Case {
        const char *Name;
        QStringList Args;
    } cases[] = {
        {"a method", {iface + QStringLiteral(".Show")}},
        {"the property", {QStringLiteral("org.freedesktop.DBus.Properties.Get"), QStringLiteral("string:") + iface,
                          QStringLiteral("string:Ready")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto [code, output] = SendAsNobody(c.Args);
        EXPECT_NE(code, 0);
        // A non-zero exit code could also come from setpriv or from the daemon. The error name
        // shows that the call was refused by the automation object.
        EXPECT_TRUE(output.contains(QStringLiteral("OrvellConstr.Error.AccessDenied"))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("int32 1"))) << output.toStdString();
    }
    // The same calls of the server's own user are answered.
    const auto own = Call(QLatin1String(AutomationBus::Service), QStringLiteral("Show"), {});
    EXPECT_EQ(own.type(), QDBusMessage::ReplyMessage) << own.errorMessage().toStdString();
}

// The login decides whether there are credentials at all: an empty or missing one gives none,
// while a missing or empty password is read as an empty text. "CLERK\n" gives CLERK with "", but
// "\nGiven-1\n" gives nothing.
TEST(StartCredentials, TwoLinesGiveLoginAndPassword)
{
    // 300 characters are more than the reader accepts for a line. An overlong line in either place
    // rejects both lines, so the text is not cut short and used.
    const QByteArray longLine(300, 'x');
    struct Case {
        const char *Name;
        QByteArray Input;
        bool Given;
        const char *Login;
        const char *Password;
    } cases[] = {
        {"login and password", "CLERK\nGiven-1\n", true, "CLERK", "Given-1"},
        {"no final line end", "CLERK\nGiven-1", true, "CLERK", "Given-1"},
        {"empty password", "CLERK\n\n", true, "CLERK", ""},
        {"login alone", "CLERK\n", true, "CLERK", ""},
        {"nothing", "", false, "", ""},
        {"empty login", "\nGiven-1\n", false, "", ""},
        {"overlong login", longLine + "\nGiven-1\n", false, "", ""},
        {"overlong password", "CLERK\n" + longLine + "\n", false, "", ""},
        {"Cyrillic login", "Иванов\nпароль\n", true, "Иванов", "пароль"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QBuffer in;
        in.setData(c.Input);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const std::optional<TStartCredentials> read = ReadStartCredentials(in);
        // An ASSERT, because the lines below dereference the optional and must not run when it is
        // empty.
        ASSERT_EQ(read.has_value(), c.Given);
        if (c.Given) {
            // Both sides go through UTF-8, so the Cyrillic case also checks that the input bytes
            // are decoded as UTF-8.
            EXPECT_EQ(read->Login, QString::fromUtf8(c.Login));
            EXPECT_EQ(read->Password, QString::fromUtf8(c.Password));
        }
    }
}

// Follows one automation server through its life: nothing loaded at first, the data loaded by the
// first login, a change of user by the second, and the end on a refused third.
TEST_F(DesignerOnBus, AutomationServerLoadsOnTheFirstLoginAndEndsOnARefusal)
{
    bool loadedOnce = false;
    const bool endedItself = RunAutomation([&] {
        EXPECT_EQ(ReadReady(), 0);
        EXPECT_EQ(OVBase, nullptr) << "nothing loaded before a login";
        // The embedded engine takes any login; the starting client's login brings its password.
        LogInSteps({{"MANAGER", true, 1, "", 1}});
        ASSERT_NE(OVBase, nullptr);
        // The name marks this instance. A second run of the loader would create another OVBase
        // without the name, so finding it after clerk's login shows that the data was kept.
        OVBase->setObjectName(QStringLiteral("first load"));
        LogInSteps({{"clerk", true, 2, "Given-1", 1}});
        // The limits come from CLERK's USERS row, MIN_RED 3 and MAX_CHRG 6, so the second login
        // has replaced the rights of the first user along with the ID.
        EXPECT_EQ(Form1->State.MIN_RED, 3);
        EXPECT_EQ(Form1->State.MAX_CHRG, 6);
        EXPECT_EQ(Form1->State.Markup, 5);
        loadedOnce = OVBase && OVBase->objectName() == QStringLiteral("first load");
        // No USERS row: refused, and the automation server ends with the last user still set.
        LogInSteps({{"NOBODY", false, 2, "Given-1", 1}});
    });
    EXPECT_TRUE(loadedOnce) << "a second login runs no loader";
    EXPECT_TRUE(endedItself);
    EXPECT_EQ(Form1, nullptr);
}

// The server belongs to the client that logged in last. Leaving ends the server for that client
// alone, not for one that never logged in nor for one whose place another login has taken.
TEST_F(DesignerOnBus, AutomationServerEndsWhenItsLoggedInClientLeaves)
{
    const bool endedItself = RunAutomation([&] {
        LeaveBus(); // a client that never logged in leaves
        JoinBus();
        EXPECT_FALSE(vh::ui::terminationRequested());
        LogInSteps({{"MANAGER", true, 1, "", 1}});
        // The first client is kept connected but set aside, because Call and LeaveBus work on
        // whatever Client holds. JoinBus then fills Client with a second connection.
        std::unique_ptr<QDBusConnection> first = std::move(Client);
        JoinBus();
        // A second client logs in and takes the server over: the first one may go.
        LogInSteps({{"clerk", true, 2, "Given-1", 1}});
        // After the swap Client is the first connection, so LeaveBus drops that one; the line
        // after it puts the second, logged-in client back for the checks that follow.
        std::swap(first, Client);
        LeaveBus();
        Client = std::move(first);
        EXPECT_FALSE(vh::ui::terminationRequested());
        EXPECT_EQ(ReadReady(), 1);
        LeaveBus();
        EXPECT_TRUE(vh::ui::terminationRequested()) << "the logged-in client has left";
    });
    EXPECT_TRUE(endedItself);
    EXPECT_EQ(Form1, nullptr);
}

// A refused first login leaves user 0, an empty password and no OVBase: the refusal comes before
// the loader runs, and the automation server ends as it does after a later refusal.
TEST_F(DesignerOnBus, RefusedFirstLoginEndsTheServerUnloaded)
{
    const bool endedItself = RunAutomation([&] {
        LogInSteps({{"NOBODY", false, 0, "", 0}});
        EXPECT_EQ(OVBase, nullptr);
    });
    EXPECT_TRUE(endedItself);
}

// OpenOrder on the demo order over the bus; the server ends once its client has left.
class OrderOverTheBus : public DesignerOnBus {
protected:
    // Filled while the designer runs and checked after it has ended, since its windows are gone by
    // then. The defaults of the two flags are the failing values, so a step that was skipped is
    // noticed.
    struct Answer {
        QDBusMessage Reply;
        qint64 Took = -1;
        bool AliveWithClient = false, EndedItself = false;
    };
    // Logs in, opens the order and lets the client leave, all within one run of the designer. The
    // second argument of the call is 1 for all orders tested here.
    Answer OpenOrder(int32_t order)
    {
        Answer a;
        a.EndedItself = RunAutomation([&] {
            LogInSteps({{"MANAGER", true, 1, "", 1}});
            QElapsedTimer clock;
            clock.start();
            a.Reply = Call(QLatin1String(AutomationBus::Service), QStringLiteral("OpenOrder"), {order, 1});
            a.Took = clock.elapsed();
            // Recorded before the client leaves, because its leaving requests termination as well.
            // A failed opening alone must not end the server.
            a.AliveWithClient = !vh::ui::terminationRequested();
            LeaveBus();
            EXPECT_TRUE(vh::ui::terminationRequested()) << "the last client has left";
        });
        EXPECT_LT(a.Took, 10000) << "answered at once";
        EXPECT_TRUE(a.AliveWithClient);
        EXPECT_TRUE(a.EndedItself);
        return a;
    }
};

// Fault injection, the test's own fixture: the order is priced in a period whose price base is
// missing. The message its opening shows is the call's error, answered at once.
TEST_F(OrderOverTheBus, AMessageTheOpeningShowsIsTheCallsError)
{
    // Adds price period 7, whose database path does not exist, and moves order 9001 to it through
    // COST_HIST, so that opening the order has to fail on the connection. The rows are written
    // before OpenOrder starts the designer.
    prepare({"insert into S_COST_HYST (ID, DBNAME, DT_TM, DESCR, ENABLED, \"CURRENT\", \"ACTIVE\") "
             "values (7, '/nonexistent/missing-prices.fdb', DATE '2024-01-01', 'Пропавшая база', 1, 1, 1)",
             "update ORDERS set COST_HIST = 7 where ID = 9001"});
    const Answer a = OpenOrder(9001);
    EXPECT_EQ(a.Reply.errorName().toStdString(), "OrvellConstr.Error.Message");
    EXPECT_TRUE(a.Reply.errorMessage().contains(
        QStringLiteral("Не удалось подключиться к базе ценовых периодов.\nРасчет цен невозможен.")))
        << a.Reply.errorMessage().toStdString();
}

// The test's own order without positions: its opening would ask for the new window's parameters
// in a window, which is not waited for.
TEST_F(OrderOverTheBus, AWindowTheOpeningShowsNeedsAPerson)
{
    prepare(demoOrderRows());
    const Answer a = OpenOrder(81);
    EXPECT_EQ(a.Reply.errorName().toStdString(), "OrvellConstr.Error.NeedsPerson");
    // Just the beginning is compared: the error names the window by its title, and the text may go
    // on after it.
    EXPECT_TRUE(a.Reply.errorMessage().startsWith(
        QStringLiteral("Требуется решение пользователя: окно \"Предварительные параметры окна\"")))
        << a.Reply.errorMessage().toStdString();
}

// OpenMontage answers while the installation window stays open for a person, and what its
// closing brings into the order comes when it closes.
TEST_F(DesignerOnBus, OpenMontageDoesNotWaitForItsWindow)
{
    QDBusMessage reply;
    // The initial values are the opposite of what is expected, so the checks fail if act does not
    // get as far as setting them. The state is copied out inside the run because Form1 no longer
    // exists after it.
    bool shown = false, changedBeforeClose = true, changedAfterClose = false;
    const bool endedItself = RunAutomation([&] {
        LogInSteps({{"MANAGER", true, 1, "", 1}});
        // Order 9001 gets a stored position before the installation window is opened on it.
        StoredOrders::StorePosition(*Form1, 9001, 1, {1000});
        reply = Call(QLatin1String(AutomationBus::Service), QStringLiteral("OpenMontage"), {9001});
        shown = MntgFrm && MntgFrm->isVisible();
        changedBeforeClose = Form1->State.MontageChanged;
        // Closing the window stands for the person at the screen. MontageChanged is read right
        // before and right after, which ties the change to the closing and not to the bus call.
        if (MntgFrm)
            MntgFrm->reject();
        changedAfterClose = Form1->State.MontageChanged;
        LeaveBus();
    });
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(changedBeforeClose);
    EXPECT_TRUE(changedAfterClose);
    EXPECT_TRUE(endedItself);
}

// The program started with "/Automation" as a process of its own, as the bus starts it, logged in
// and so with its database open: SIGTERM ends it normally, as its last client's leaving does.
TEST_F(DesignerOnBus, AnAutomationProcessEndsOnSigtermAndWithItsLastClient)
{
    // Each pass starts a new process and differs in the cause of its end. In the SIGTERM pass the
    // logged-in client stays connected, so its leaving cannot be what ends the process.
    for (const bool signal : {true, false}) {
        SCOPED_TRACE(signal ? "SIGTERM" : "the client leaves");
        QProcess designer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), Address);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        designer.setProcessEnvironment(env);
        designer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        designer.start(qEnvironmentVariable("ORV_STAGE_DIR") + QStringLiteral("/designer"), {QStringLiteral("/Automation")});
        ASSERT_TRUE(designer.waitForStarted(10000));
        // QProcess gives the child a pipe as standard input, and main passes an input that is not
        // a terminal on to DesignerMain. Closing the pipe gives a reader the end of input at once,
        // with no credentials in it.
        designer.closeWriteChannel();
        // The object of the fixture already holds the common name on this bus, so the process is
        // addressed by the name that carries its process ID.
        const QString name = QLatin1String(AutomationBus::ServiceOfPid) + QString::number(designer.processId());
        const QDeadlineTimer deadline(30000);
        // A started process is not yet on the bus. The loop waits up to 30 seconds for its name,
        // since a login sent earlier would find no receiver.
        while (!Server->interface()->isServiceRegistered(name).value() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(Server->interface()->isServiceRegistered(name).value());
        const QDBusMessage login = Call(name, QLatin1String(AutomationBus::Login), {QStringLiteral("MANAGER")});
        ASSERT_EQ(login.type(), QDBusMessage::ReplyMessage) << login.errorMessage().toStdString();
        if (signal) {
            ::kill(static_cast<pid_t>(designer.processId()), SIGTERM);
        } else {
            LeaveBus();
            // A new client takes the place of the one that left, so the fixture ends the pass with
            // a connected client as it began.
            JoinBus();
        }
        ASSERT_TRUE(designer.waitForFinished(30000));
        // A process killed by the default action of SIGTERM would be reported as CrashExit.
        // NormalExit with code 0 shows that it left through main.
        EXPECT_EQ(designer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(designer.exitCode(), 0);
    }
}

// The counterpart of the automation server: it is ready without a login over the bus, and neither
// a refusal nor the leaving of its client ends it. CLERK's password is empty here because this
// object was made without credentials.
TEST_F(UserStartedDesigner, IsReadyAndKeepsItsUserAfterARefusal)
{
    vh::ui::ScriptedUi ui;
    bool alive = false;
    run(ui, [&](TForm1 &) {
        EXPECT_EQ(ReadReady(), 1);
        LogInSteps({{"NOBODY", false, 1, "", 1}, {"MANAGER", true, 1, "", 1}, {"CLERK", true, 2, "", 1}});
        LeaveBus(); // a designer its user started outlives its clients
        JoinBus();
        EXPECT_EQ(ReadReady(), 1);
        alive = Form1 != nullptr && !vh::ui::terminationRequested();
        EXPECT_EQ(CurrentLogin, QStringLiteral("CLERK"));
    });
    EXPECT_TRUE(alive);
}

// The reply has three parts: a result code, a BMP picture and the export. A code other than 0 does
// not rule out a picture: sash 3 gives code 3 and still a picture of 100 by 100, whereas
// unreadable XML gives code 10 and none.
TEST_F(PrivateBus, DrawFrameAnswersTheCodeThePictureAndTheExport)
{
    Loaded = 1; // as after a login
    const StoredConstruction stored;
    struct Case {
        const char *Name;
        QByteArray Params;
        int Code;
        bool Picture;
    } cases[] = {
        {"default picture", "<Varnholt.OVDesigner><COMDrawParams/></Varnholt.OVDesigner>", 0, true},
        {"a sash past the sashes", "<Varnholt.OVDesigner><COMDrawParams Mode=\"1\" Num=\"3\"/></Varnholt.OVDesigner>",
         3, true},
        {"not xml", "<", 10, false},
    };
    // Each case runs under both names of the object, the common one and the one with the process
    // ID, which have to lead to the same answers.
    for (const QString &service :
         {QString::fromLatin1(AutomationBus::Service),
          QLatin1String(AutomationBus::ServiceOfPid) + QString::number(QCoreApplication::applicationPid())})
        for (const Case &c : cases) {
            SCOPED_TRACE(c.Name);
            const QDBusMessage reply = Call(service, QLatin1String(AutomationBus::DrawFrame),
                                            {stored.Stream, QByteArray(1, '\0'), c.Params, QByteArray(1, '\0')});
            ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
            // An ASSERT, because the lines below index the three reply arguments.
            ASSERT_EQ(reply.arguments().size(), 3);
            EXPECT_EQ(reply.arguments()[0].toInt(), c.Code);
            const QImage picture = QImage::fromData(reply.arguments()[1].toByteArray(), "BMP");
            EXPECT_EQ(!picture.isNull(), c.Picture);
            if (c.Picture) {
                EXPECT_EQ(picture.size(), QSize(100, 100));
            }
            EXPECT_EQ(reply.arguments()[2].toByteArray(), QByteArray(1, '\0')) << "no export asked for";
        }
}

// Ready reports Loaded as it stands at the time of the read, so the test changes the global
// between two rounds on the same object.
TEST_F(PrivateBus, ReadyFollowsTheLoaderAndCannotBeWritten)
{
    for (int loaded : {0, 1}) {
        Loaded = loaded;
        QDBusMessage reply, set;
        OnClient([&](QDBusConnection &bus) {
            QDBusInterface props(QLatin1String(AutomationBus::Service), QLatin1String(AutomationBus::Path),
                                 QStringLiteral("org.freedesktop.DBus.Properties"), bus);
            reply = props.call(QStringLiteral("Get"), QLatin1String(AutomationBus::Interface),
                               QLatin1String(AutomationBus::Ready));
            // The value written is the opposite of the current one, 1 for 0 and 0 for 1, so the
            // attempt asks for a real change; it has to come back as an error.
            set = props.call(QStringLiteral("Set"), QLatin1String(AutomationBus::Interface),
                             QLatin1String(AutomationBus::Ready), QVariant::fromValue(QDBusVariant(1 - loaded)));
        });
        EXPECT_EQ(set.type(), QDBusMessage::ErrorMessage) << "read-only";
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        EXPECT_EQ(reply.arguments()[0].value<QDBusVariant>().variant().toInt(), loaded);
    }
}

// Errors are expected for wrong argument types, too few arguments and an unknown method or
// property. What the object does offer is then checked through GetAll and the introspection data.
TEST_F(PrivateBus, UnknownOrMalformedCallsAreErrors)
{
    const QString service = QLatin1String(AutomationBus::Service);
    struct Case {
        const char *Name;
        QString Method;
        QVariantList Args;
    } cases[] = {
        {"DrawFrame with texts", QLatin1String(AutomationBus::DrawFrame),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {"DrawFrame short of arguments", QLatin1String(AutomationBus::DrawFrame), {QByteArray("a")}},
        {"a method the object has not", QStringLiteral("Format"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QDBusMessage reply = Call(service, c.Method, c.Args);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    }
    QDBusMessage unknown, all, xml;
    OnClient([&](QDBusConnection &bus) {
        QDBusInterface props(service, QLatin1String(AutomationBus::Path), QStringLiteral("org.freedesktop.DBus.Properties"),
                             bus);
        // Loaded is the name of the variable behind the property, not of the property, so asking
        // for it has to fail.
        unknown = props.call(QStringLiteral("Get"), QLatin1String(AutomationBus::Interface), QStringLiteral("Loaded"));
        all = props.call(QStringLiteral("GetAll"), QLatin1String(AutomationBus::Interface));
        QDBusInterface intro(service, QLatin1String(AutomationBus::Path),
                             QStringLiteral("org.freedesktop.DBus.Introspectable"), bus);
        xml = intro.call(QStringLiteral("Introspect"));
    });
    EXPECT_EQ(unknown.type(), QDBusMessage::ErrorMessage);
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage);
    // A map arrives as a QDBusArgument that still has to be demarshalled, hence qdbus_cast. The
    // whole key list is compared, so an additional property would fail the test too.
    EXPECT_EQ(qdbus_cast<QVariantMap>(all.arguments()[0]).keys(), QStringList{QStringLiteral("Ready")});
    ASSERT_EQ(xml.type(), QDBusMessage::ReplyMessage);
    // Clients find the methods through this XML, so a method missing from it fails here even if
    // calling it by name would work.
    for (const char *method : {"DrawFrame", "OpenOrder", "ChgProf", "ReSaveOrder", "UpdateOrderElems", "OpenMontage"}) {
        EXPECT_TRUE(xml.arguments()[0].toString().contains(QStringLiteral("<method name=\"%1\">").arg(QLatin1String(method))))
            << method;
    }
}

// The order methods answer their failures as errors of their own; before the designer has
// loaded nothing is opened or drawn.
TEST_F(PrivateBus, OrderMethodsBeforeLoadingAreErrors)
{
    // The orders need not exist: a call with fitting arguments has to be turned down for the
    // missing load before the order number matters. DrawFrame answers with an error name of its
    // own, NotLoggedIn instead of NotReady.
    Loaded = 0;
    const QString service = QLatin1String(AutomationBus::Service);
    struct Case {
        const char *Method;
        QVariantList Args;
        const char *Error;
    } cases[] = {
        {"OpenOrder", {1001, 1}, "OrvellConstr.Error.NotReady"},
        {"OpenMontage", {1001}, "OrvellConstr.Error.NotReady"},
        {"UpdateOrderElems", {1001}, "OrvellConstr.Error.NotReady"},
        {"ReSaveOrder", {1001}, "OrvellConstr.Error.NotReady"},
        {"ChgProf", {1, 2, 1001}, "OrvellConstr.Error.NotReady"},
        // Drawn without the reference data, every profile would read as missing.
        {"DrawFrame", {QByteArray("x"), QByteArray(), QByteArray(), QByteArray()}, "OrvellConstr.Error.NotLoggedIn"},
        {"OpenOrder", {QStringLiteral("1001"), 1}, "org.freedesktop.DBus.Error.UnknownInterface"},
        {"ReSaveOrder", {1001, 1}, "org.freedesktop.DBus.Error.UnknownInterface"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Method);
        // The last two cases have arguments that do not fit the method, a text for the order
        // number and one argument too many. They fail as an unknown interface and not as NotReady,
        // so the mismatch is found before the method runs.
        const QDBusMessage reply = Call(service, QLatin1String(c.Method), c.Args);
        EXPECT_EQ(reply.errorName().toStdString(), c.Error) << reply.errorMessage().toStdString();
    }
}

// Both servers are in this process and so want the same name with the process ID, which a bus
// gives to one connection at a time.
TEST_F(PrivateBus, SecondServerKeepsItsOwnNameOnly)
{
    QDBusConnection other = QDBusConnection::connectToBus(Address, QStringLiteral("other"));
    TOrvellConstructImpl second;
    // The process name is held by the first server on this bus; the second cannot have it.
    EXPECT_FALSE(second.Register(other));
    // The failed registration must not have taken the common name along: its owner is still the
    // first server's connection.
    EXPECT_EQ(Server->interface()->serviceOwner(QLatin1String(AutomationBus::Service)).value(), Server->baseService());
    // Releases the name in Qt's list of connections, so that a later connectToBus with "other"
    // does not get this connection back.
    QDBusConnection::disconnectFromBus(QStringLiteral("other"));
}

// The switches work with a slash or a dash and in any mix of upper and lower case. The cases build
// on each other: each removal follows a registration, so there is a file for it to remove.
TEST(ServerRegistration, SwitchesWriteOrRemoveTheActivationFileAndEndWithoutAWindow)
{
    QTemporaryDir data;
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    // The activation file goes below XDG_DATA_HOME. Pointing that to a temporary folder keeps the
    // test away from the services registered for the user who runs it.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const QString file = data.path() + "/dbus-1/services/OrvellConstr.OrvellConstruct.service";
    struct Case {
        const char *Switch;
        bool Exists;
    } cases[] = {{"/regserver", true}, {"-UNREGSERVER", false}, {"-RegServer", true}, {"/UnRegServer", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Switch);
        EXPECT_EQ(DesignerMain({QString::fromLatin1(c.Switch)}), 0);
        EXPECT_EQ(Form1, nullptr) << "no main window";
        EXPECT_EQ(QFile::exists(file), c.Exists);
        if (c.Exists) {
            QFile text(file);
            ASSERT_TRUE(text.open(QIODevice::ReadOnly));
            // The program path is quoted in the Exec line, so that a path with spaces stays one
            // word, and /Automation follows outside the quotes as the argument with which the bus
            // starts the server.
            EXPECT_EQ(text.readAll(), "[D-BUS Service]\nName=OrvellConstr.OrvellConstruct\nExec=\"" +
                                          QCoreApplication::applicationFilePath().toUtf8() + "\" /Automation\n");
        }
    }
    // Arguments without a registration switch give false, so a start with /automation or with none
    // is not taken for a registration.
    EXPECT_FALSE(HandleServerRegistration({QStringLiteral("/automation")}, QStringLiteral("/x")));
    EXPECT_FALSE(HandleServerRegistration({}, QStringLiteral("/x")));
    qputenv("XDG_DATA_HOME", previous);
}
