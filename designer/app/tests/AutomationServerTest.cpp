#include "designer/app/AutomationServer.h"

#include "designer/app/DesignerMain.h"
#include "designer/automation/tests/StoredConstruction.h"
#include "designer/core/AutomationBus.h"
#include "designer/core/StartupFlags.h"
#include "designer/ui/MainForm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <utility>

#include <unistd.h>
#include <functional>
#include <thread>

namespace {

// A bus daemon of the test's own, ended with the fixture.
class PrivateBus : public ::testing::Test {
protected:
    virtual QStringList DaemonArgs()
    {
        return {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")};
    }
    void SetUp() override
    {
        Daemon.start(QStringLiteral("dbus-daemon"), DaemonArgs());
        ASSERT_TRUE(Daemon.waitForStarted(5000));
        ASSERT_TRUE(Daemon.waitForReadyRead(5000));
        Address = QString::fromUtf8(Daemon.readLine()).trimmed();
        ASSERT_FALSE(Address.isEmpty());
        Server = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(Address, QStringLiteral("server")));
        ASSERT_TRUE(Server->isConnected());
        ASSERT_TRUE(Object.Register(*Server));
    }
    void TearDown() override
    {
        Server.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("server"));
        Daemon.kill();
        Daemon.waitForFinished(5000);
        Loaded = 0;
    }

    // Runs the client on a thread of its own while the server's events are processed here.
    void OnClient(const std::function<void(QDBusConnection &)> &work)
    {
        std::atomic<bool> done = false;
        std::thread client([&] {
            {
                QDBusConnection bus = QDBusConnection::connectToBus(Address, QStringLiteral("client"));
                work(bus);
            }
            QDBusConnection::disconnectFromBus(QStringLiteral("client"));
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        client.join();
    }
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
    TOrvellConstructImpl Object;
};

// A bus any local user may join, on a socket in a folder every user can reach.
class BusOfAllUsers : public PrivateBus {
protected:
    QStringList DaemonArgs() override
    {
        QFile::setPermissions(Folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ReadOther | QFileDevice::WriteOther |
                                                 QFileDevice::ExeOther);
        QFile config(Folder.filePath(QStringLiteral("bus.conf")));
        if (config.open(QIODevice::WriteOnly))
            config.write("<busconfig><type>session</type><listen>unix:path=" + Folder.filePath("bus").toUtf8() +
                         "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/>"
                         "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>");
        return {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1")};
    }
    // Runs dbus-send as the unprivileged user "nobody"; its exit code and output.
    std::pair<int, QString> SendAsNobody(const QStringList &args)
    {
        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), Address);
        client.setProcessEnvironment(env);
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                            QStringLiteral("--clear-groups"), QStringLiteral("dbus-send"),
                                                            QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                                            QStringLiteral("--dest=") + AutomationBus::Service,
                                                            QString::fromLatin1(AutomationBus::Path)} +
                                                    args);
        if (!client.waitForStarted(5000))
            return {-1, QString()};
        while (client.state() != QProcess::NotRunning)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return {client.exitCode(), QString::fromUtf8(client.readAll())};
    }
    QTemporaryDir Folder;
};

} // namespace

TEST_F(BusOfAllUsers, CallersOfAnotherUserAreRefused)
{
    // Another Unix user can only be had with the right to change one's own.
    if (::getuid() != 0)
        GTEST_SKIP() << "switching to another user needs root";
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
        EXPECT_TRUE(output.contains(QStringLiteral("OrvellConstr.Error.AccessDenied"))) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("int32 1"))) << output.toStdString();
    }
    // The same calls of the server's own user are answered.
    const auto own = Call(QLatin1String(AutomationBus::Service), QStringLiteral("Show"), {});
    EXPECT_EQ(own.type(), QDBusMessage::ReplyMessage) << own.errorMessage().toStdString();
}

TEST_F(PrivateBus, DrawFrameAnswersTheCodeThePictureAndTheExport)
{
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
    for (const QString &service :
         {QString::fromLatin1(AutomationBus::Service),
          QLatin1String(AutomationBus::ServiceOfPid) + QString::number(QCoreApplication::applicationPid())})
        for (const Case &c : cases) {
            SCOPED_TRACE(c.Name);
            const QDBusMessage reply = Call(service, QLatin1String(AutomationBus::DrawFrame),
                                            {stored.Stream, QByteArray(1, '\0'), c.Params, QByteArray(1, '\0')});
            ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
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
            set = props.call(QStringLiteral("Set"), QLatin1String(AutomationBus::Interface),
                             QLatin1String(AutomationBus::Ready), QVariant::fromValue(QDBusVariant(1 - loaded)));
        });
        EXPECT_EQ(set.type(), QDBusMessage::ErrorMessage) << "read-only";
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        EXPECT_EQ(reply.arguments()[0].value<QDBusVariant>().variant().toInt(), loaded);
    }
}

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
        unknown = props.call(QStringLiteral("Get"), QLatin1String(AutomationBus::Interface), QStringLiteral("Loaded"));
        all = props.call(QStringLiteral("GetAll"), QLatin1String(AutomationBus::Interface));
        QDBusInterface intro(service, QLatin1String(AutomationBus::Path),
                             QStringLiteral("org.freedesktop.DBus.Introspectable"), bus);
        xml = intro.call(QStringLiteral("Introspect"));
    });
    EXPECT_EQ(unknown.type(), QDBusMessage::ErrorMessage);
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(qdbus_cast<QVariantMap>(all.arguments()[0]).keys(), QStringList{QStringLiteral("Ready")});
    ASSERT_EQ(xml.type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(xml.arguments()[0].toString().contains(QStringLiteral("<method name=\"DrawFrame\">")));
}

TEST_F(PrivateBus, SecondServerKeepsItsOwnNameOnly)
{
    QDBusConnection other = QDBusConnection::connectToBus(Address, QStringLiteral("other"));
    TOrvellConstructImpl second;
    // The process name is held by the first server on this bus; the second cannot have it.
    EXPECT_FALSE(second.Register(other));
    EXPECT_EQ(Server->interface()->serviceOwner(QLatin1String(AutomationBus::Service)).value(), Server->baseService());
    QDBusConnection::disconnectFromBus(QStringLiteral("other"));
}

TEST(ServerRegistration, SwitchesWriteOrRemoveTheActivationFileAndEndWithoutAWindow)
{
    QTemporaryDir data;
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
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
            EXPECT_EQ(text.readAll(), "[D-BUS Service]\nName=OrvellConstr.OrvellConstruct\nExec=\"" +
                                          QCoreApplication::applicationFilePath().toUtf8() + "\" /Automation\n");
        }
    }
    EXPECT_FALSE(HandleServerRegistration({QStringLiteral("/automation")}, QStringLiteral("/x")));
    EXPECT_FALSE(HandleServerRegistration({}, QStringLiteral("/x")));
    qputenv("XDG_DATA_HOME", previous);
}
