#include "designer/app/AutomationServer.h"

#include "designer/automation/DrawFrame.h"
#include "designer/core/AutomationBus.h"
#include "designer/core/StartupFlags.h"
#include "designer/ui/MainForm.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

TOrvellConstructImpl::TOrvellConstructImpl(QObject *parent) : QObject(parent) {}

bool TOrvellConstructImpl::Register(QDBusConnection connection)
{
    if (!connection.isConnected() ||
        !connection.registerObject(QLatin1String(AutomationBus::Path), this,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties))
        return false;
    const QString ownName =
        QLatin1String(AutomationBus::ServiceOfPid) + QString::number(QCoreApplication::applicationPid());
    if (!connection.registerService(ownName))
        return false;
    connection.registerService(QLatin1String(AutomationBus::Service)); // the first server keeps it
    return true;
}

int TOrvellConstructImpl::Ready() const { return Loaded != 0 ? 1 : 0; }

bool TOrvellConstructImpl::CallerAllowed()
{
    if (!calledFromDBus())
        return true;
    const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
    if (uid.isValid() && uid.value() == ::getuid())
        return true;
    sendErrorReply(QLatin1String(AutomationBus::ErrorPrefix) + QLatin1String("AccessDenied"),
                   QStringLiteral("Доступ запрещен: вызов от другого пользователя."));
    return false;
}

int TOrvellConstructImpl::DrawFrame(const QByteArray &frameData, const QByteArray &pictData, const QByteArray &inData,
                                    const QByteArray &outData, QByteArray &pictOut, QByteArray &outOut)
{
    if (!CallerAllowed())
        return 0;
    pictOut = pictData;
    outOut = outData;
    return ::DrawFrame(frameData, pictOut, inData, outOut);
}

void TOrvellConstructImpl::Hide() { CallerAllowed(); }

void TOrvellConstructImpl::Show()
{
    if (!CallerAllowed() || !Form1)
        return;
    Form1->showNormal();
    Form1->raise();
    Form1->activateWindow();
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
