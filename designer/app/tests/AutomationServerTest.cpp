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
#include <QDBusReply>
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// A bus daemon of the test's own, ended with the fixture.
class PrivateBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        Daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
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

} // namespace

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
