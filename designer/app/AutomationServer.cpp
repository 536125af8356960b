#include "designer/app/AutomationServer.h"

#include "designer/automation/DrawFrame.h"
#include "designer/core/AutomationBus.h"
#include "designer/core/StartupFlags.h"
#include "designer/ui/MainForm.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <unistd.h>

TOrvellConstructImpl::TOrvellConstructImpl(QObject *parent) : QObject(parent) {}

bool TOrvellConstructImpl::Register(QDBusConnection connection)
{
    if (!connection.isConnected() ||
        !connection.registerObject(QLatin1String(AutomationBus::Path), this,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties))
        return false;
    const QString ownName = QLatin1String(AutomationBus::ServiceOfPid) + QString::number(QCoreApplication::applicationPid());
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
