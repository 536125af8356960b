// A stand-in for the designer's automation server on the bus the tests start: it takes the
// service name, answers Ready (after --ready-after-ms of its Login, never with --never-ready),
// and DrawFrame with --code, a red BMP of the asked size and the parameters it got as export.
#include "designer/core/AutomationBus.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusError>
#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <cstdio>

// Settings and login state in one place: main fills in the settings before joining the bus, Login
// sets the rest, and the adaptor reads both for its answers.
class FakeDesigner : public QObject {
    Q_OBJECT
public:
    int ReadyAfterMs = 0;
    bool NeverReady = false;
    int Code = 0;
    bool LoggedIn = false;
    QElapsedTimer SinceLogin;
};

class FakeAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "OrvellConstr.IOrvellConstruct")
    Q_PROPERTY(int Ready READ Ready)
public:
    explicit FakeAdaptor(FakeDesigner *designer) : QDBusAbstractAdaptor(designer), FDesigner(designer) {}

    int Ready() const
    {
        // LoggedIn is tested before elapsed() because a QElapsedTimer has no defined elapsed time
        // until it is started, which Login does.
        return !FDesigner->NeverReady && FDesigner->LoggedIn &&
               FDesigner->SinceLogin.elapsed() >= FDesigner->ReadyAfterMs;
    }

public slots:
    void Login(const QString &login)
    {
        std::fprintf(stderr, "login %s\n", qPrintable(login));
        FDesigner->LoggedIn = true;
        // A repeated Login restarts the wait: with 500 ms asked, a second login at 400 ms puts
        // Ready off until 900 ms.
        FDesigner->SinceLogin.start();
    }
    void Hide() {}
    // QtDBus returns non-const reference parameters as output arguments after the return value, so
    // a reply holds the code, the picture and the export data in that order.
    int DrawFrame(const QByteArray &frameData, const QByteArray &, const QByteArray &params, const QByteArray &,
                  QByteArray &picture, QByteArray &exportData)
    {
        const QString text = QString::fromLatin1(params);
        const auto attribute = [&](const char *name) {
            // The leading space keeps X from matching the end of a longer attribute name. A
            // missing or negative value does not match and becomes 100.
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral(" %1=\"(\\d+)\"").arg(QLatin1String(name))).match(text);
            return m.hasMatch() ? m.captured(1).toInt() : 100;
        };
        QImage image(attribute("X"), attribute("Y"), QImage::Format_RGB888);
        image.fill(Qt::red);
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        exportData = params + "\n<!-- frame " + QByteArray::number(frameData.size()) + " bytes -->";
        return FDesigner->Code;
    }

private:
    FakeDesigner *FDesigner;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeDesigner designer;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--code" && i + 1 < args.size())
            designer.Code = args[++i].toInt();
        else if (args[i] == u"--ready-after-ms" && i + 1 < args.size())
            designer.ReadyAfterMs = args[++i].toInt();
        else if (args[i] == u"--never-ready")
            designer.NeverReady = true;
    }
    // The designer is the adaptor's parent and deletes it.
    new FakeAdaptor(&designer);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object goes first, so a client that sees the service name already finds the object
    // behind it.
    if (!bus.registerObject(QLatin1String(AutomationBus::Path), &designer) ||
        !bus.registerService(QLatin1String(AutomationBus::Service))) {
        std::fprintf(stderr, "cannot register: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    // Printed only once both registrations hold, and flushed because stdout into a pipe is
    // otherwise buffered and a waiting process would not see the line.
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "FakeDesignerServer.moc"
