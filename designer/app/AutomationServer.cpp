#include "designer/app/AutomationServer.h"

#include "designer/automation/DrawFrame.h"
#include "designer/core/AutomationBus.h"
#include "designer/core/StartupFlags.h"
#include "designer/ui/MainForm.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

TOrvellConstructImpl::TOrvellConstructImpl(QObject *parent) : QDBusVirtualObject(parent) {}

bool TOrvellConstructImpl::Register(QDBusConnection connection)
{
    if (!connection.isConnected() ||
        !connection.registerVirtualObject(QLatin1String(AutomationBus::Path), this, QDBusConnection::SingleNode))
        return false;
    const QString ownName =
        QLatin1String(AutomationBus::ServiceOfPid) + QString::number(QCoreApplication::applicationPid());
    if (!connection.registerService(ownName))
        return false;
    connection.registerService(QLatin1String(AutomationBus::Service)); // the first server keeps it
    return true;
}

int TOrvellConstructImpl::Ready() const { return Loaded != 0 ? 1 : 0; }

int TOrvellConstructImpl::DrawFrame(const QByteArray &frameData, const QByteArray &pictData, const QByteArray &inData,
                                    const QByteArray &outData, QByteArray &pictOut, QByteArray &outOut)
{
    pictOut = pictData;
    outOut = outData;
    return ::DrawFrame(frameData, pictOut, inData, outOut);
}

void TOrvellConstructImpl::Hide() {}

void TOrvellConstructImpl::Show()
{
    if (!Form1)
        return;
    Form1->showNormal();
    Form1->raise();
    Form1->activateWindow();
}

QString TOrvellConstructImpl::introspect(const QString &) const
{
    return QStringLiteral(
        "<interface name=\"OrvellConstr.IOrvellConstruct\">"
        "<property name=\"Ready\" type=\"i\" access=\"read\"/>"
        "<method name=\"DrawFrame\"><arg name=\"frameData\" type=\"ay\" direction=\"in\"/>"
        "<arg name=\"pictData\" type=\"ay\" direction=\"in\"/><arg name=\"inData\" type=\"ay\" direction=\"in\"/>"
        "<arg name=\"outData\" type=\"ay\" direction=\"in\"/><arg name=\"code\" type=\"i\" direction=\"out\"/>"
        "<arg name=\"pictData\" type=\"ay\" direction=\"out\"/><arg name=\"outData\" type=\"ay\" direction=\"out\"/>"
        "</method><method name=\"Show\"/><method name=\"Hide\"/></interface>");
}

bool TOrvellConstructImpl::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    const QDBusReply<uint> uid = connection.interface()->serviceUid(message.service());
    QDBusMessage reply;
    if (!uid.isValid() || uid.value() != ::getuid())
        reply = message.createErrorReply(QLatin1String(AutomationBus::ErrorPrefix) + QLatin1String("AccessDenied"),
                                         QStringLiteral("Доступ запрещен: вызов от другого пользователя."));
    else if (!Answer(message, reply))
        return false; // the library answers introspection and unknown methods
    connection.send(reply);
    return true;
}

bool TOrvellConstructImpl::Answer(const QDBusMessage &message, QDBusMessage &reply)
{
    const QString iface = message.interface();
    const QString member = message.member();
    const QString signature = message.signature();
    const QLatin1String own(AutomationBus::Interface);
    if (iface == QLatin1String("org.freedesktop.DBus.Properties")) {
        const QString asked = message.arguments().value(0).toString();
        const QString name = message.arguments().value(1).toString();
        const bool known = (asked == own || asked.isEmpty()) && name == QLatin1String(AutomationBus::Ready);
        if (member == QLatin1String("GetAll") && signature == QLatin1String("s"))
            reply = message.createReply(QVariant::fromValue(
                asked == own || asked.isEmpty() ? QVariantMap{{QLatin1String(AutomationBus::Ready), Ready()}}
                                                : QVariantMap()));
        else if (member == QLatin1String("Get") && signature == QLatin1String("ss"))
            reply = known ? message.createReply(QVariant::fromValue(QDBusVariant(Ready())))
                          : message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                                     QStringLiteral("Нет такого свойства: ") + name);
        else if (member == QLatin1String("Set") && signature == QLatin1String("ssv"))
            reply = message.createErrorReply(known ? QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly")
                                                   : QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                             QStringLiteral("Свойство только для чтения: ") + name);
        else
            return false;
        return true;
    }
    if (!iface.isEmpty() && iface != own)
        return false;
    if (member == QLatin1String(AutomationBus::DrawFrame) && signature == QLatin1String("ayayayay")) {
        const QVariantList args = message.arguments();
        QByteArray picture, document;
        const int code = DrawFrame(args[0].toByteArray(), args[1].toByteArray(), args[2].toByteArray(),
                                   args[3].toByteArray(), picture, document);
        reply = message.createReply(QVariantList{code, picture, document});
    } else if (member == QLatin1String("Show") && signature.isEmpty()) {
        Show();
        reply = message.createReply();
    } else if (member == QLatin1String(AutomationBus::Hide) && signature.isEmpty()) {
        Hide();
        reply = message.createReply();
    } else {
        return false;
    }
    return true;
}

namespace {

QString ActivationFile()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString()
                          : data + QLatin1String("/dbus-1/services/") + QLatin1String(AutomationBus::Service) +
                                QLatin1String(".service");
}

// The bus splits Exec like a shell: the path goes quoted.
QString QuotedPath(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + path + QLatin1Char('"');
}

} // namespace

bool HandleServerRegistration(const QStringList &args, const QString &programPath)
{
    const QString first = args.value(0).toLower();
    const bool unregister = first == QLatin1String("/unregserver") || first == QLatin1String("-unregserver");
    if (!unregister && first != QLatin1String("/regserver") && first != QLatin1String("-regserver"))
        return false;
    const QString path = ActivationFile();
    if (path.isEmpty())
        return true;
    if (unregister) {
        QFile::remove(path);
        return true;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 /Automation\n")
                       .arg(QLatin1String(AutomationBus::Service), QuotedPath(programPath))
                       .toUtf8());
    return true;
}
