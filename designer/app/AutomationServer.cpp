/*
 * Lets other programs of the same user drive the designer over D-Bus. A call enters at
 * handleMessage, which checks the caller's user and passes it to Answer; that matches member and
 * signature, runs the work on the main form Form1 and fills in the reply. Login must succeed
 * first, because it loads the reference data and sets Loaded, on which drawing and the order
 * methods depend. An empty TAutomationOutcome means success, a filled one becomes a D-Bus error.
 * In automation mode the program ends when its last watched caller leaves the bus or a login is
 * refused. The rest reads the start credentials and writes or removes the bus activation file.
 */
#include "designer/app/AutomationServer.h"

#include "designer/app/AutomationUi.h"
#include "designer/app/StartupLoader.h"
#include "designer/automation/DrawFrame.h"
#include "designer/core/AutomationBus.h"
#include "designer/core/StartupFlags.h"
#include "designer/data/UserDM.h"
#include "designer/orders/forms/MntgFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Command.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMutexLocker>
#include <QStandardPaths>

#include <unistd.h>
#include <utility>

namespace {

// Logins longer than this are no logins: a line is never read past it.
constexpr qint64 MaxCredentialLine = 256;
// The right to change the discount.
constexpr int32_t RightDiscount = 7;

// Exits the loops rather than quits: a quit asks the windows to close, and the main window
// refuses while an order is open, which nobody is there to answer.
void EndProgram()
{
    // The exit is queued, so the handler that asked for it returns first and the event loop ends
    // afterwards.
    vh::ui::requestTermination();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// Logins compare without regard to case: Admin and ADMIN are the same user.
bool SameLogin(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Gives one line without its newline, or nullopt when it is too long. At the end of the input it
// gives an empty string, not nullopt, so callers must check for emptiness themselves.
std::optional<QString> ReadLine(QIODevice &in)
{
    // Two bytes more than the limit are enough to tell the cases apart: 256 bytes plus a newline
    // make 257 and pass, 257 bytes without a newline are refused, and so is anything that fills
    // all 258. The limit counts UTF-8 bytes, not characters.
    const QByteArray line = in.readLine(MaxCredentialLine + 2);
    if (line.size() > MaxCredentialLine + 1 || (line.size() > MaxCredentialLine && !line.endsWith('\n')))
        return std::nullopt;
    return QString::fromUtf8(line.endsWith('\n') ? line.chopped(1) : line);
}

} // namespace

// Expects the login on the first line and the password on the second. An empty login gives no
// credentials, but an empty or absent password is accepted as an empty one.
std::optional<TStartCredentials> ReadStartCredentials(QIODevice &in)
{
    const std::optional<QString> login = ReadLine(in);
    if (!login || login->isEmpty())
        return std::nullopt;
    const std::optional<QString> password = ReadLine(in);
    if (!password)
        return std::nullopt;
    return TStartCredentials{*login, *password};
}

TOrvellConstructImpl::TOrvellConstructImpl(QStringList args, std::optional<TStartCredentials> credentials,
                                           QObject *parent)
    : QDBusVirtualObject(parent), FArgs(std::move(args)), FCredentials(std::move(credentials))
{
}

bool TOrvellConstructImpl::Register(QDBusConnection connection)
{
    // The object goes onto the bus before the names do, so a caller that sees a name already finds
    // something to answer it.
    if (!connection.isConnected() ||
        !connection.registerVirtualObject(QLatin1String(AutomationBus::Path), this, QDBusConnection::SingleNode))
        return false;
    // The name with the process id tells several running designers apart. It is required, while
    // the result of asking for the shared name below is ignored.
    const QString ownName =
        QLatin1String(AutomationBus::ServiceOfPid) + QString::number(QCoreApplication::applicationPid());
    if (!connection.registerService(ownName))
        return false;
    connection.registerService(QLatin1String(AutomationBus::Service)); // the first server keeps it
    return true;
}

int TOrvellConstructImpl::Ready() const { return Loaded != 0 ? 1 : 0; }

// Finds the password for a login that arrives without one, since the bus method carries only the
// login. The credentials given at start come first, then those of the present user. On a server
// database any other login gets nullopt, which Login treats as a refusal.
std::optional<QString> TOrvellConstructImpl::PasswordFor(const QString &login) const
{
    if (FCredentials && SameLogin(FCredentials->Login, login))
        return FCredentials->Password;
    if (!CurrentLogin.isEmpty() && SameLogin(CurrentLogin, login))
        return CurrentPassword;
    // The embedded engine checks no passwords: the local user may be anyone there.
    if (vh::db::Database::isEmbedded(CurrentDatabase))
        return QString();
    return std::nullopt;
}

bool TOrvellConstructImpl::Login(const QString &login)
{
    if (!Form1 || !Form1->UserDM)
        return false;
    const std::optional<QString> password = PasswordFor(login);
    if (!password)
        return false;
    // Tried on a connection of its own first, so that a refusal leaves the present user connected.
    try {
        // The trial object lives only inside this block, so its connection is gone before the real
        // one is made.
        TUserDM trial;
        if (!trial.LogIn(login, *password))
            return false;
    } catch (const std::exception &) {
        return false;
    }
    // Connect() takes no arguments, so the new login and password have to be in place before it is
    // called.
    CurrentLogin = login;
    CurrentPassword = *password;
    TUserDM &users = *Form1->UserDM;
    if (!users.Connect())
        return false;
    TMainState &state = Form1->State;
    state.HasRight7 = users.CheckRight(RightDiscount, 0);
    if (!state.HasRight7) {
        Form1->Label1->setEnabled(false);
        Form1->Command(QStringLiteral("ButtSkidka"))->setWanted(false);
    }
    QCoreApplication::processEvents();
    // The form keeps its own copy of the user's limits. Markup and discount then start at the MIN
    // values of that user.
    state.MIN_RED = users.MIN_RED;
    state.MAX_RED = users.MAX_RED;
    state.MIN_CHRG = users.MIN_CHRG;
    state.MAX_CHRG = users.MAX_CHRG;
    state.Markup = users.MIN_CHRG;
    state.Discount = users.MIN_RED;
    // The loader runs only for the first successful login; later ones change the user and the
    // limits and keep the loaded data.
    if (Loaded == 0) {
        StartupLoader(*Form1, FArgs);
        // The loader can ask for the program to end. Loaded then stays 0 and the login counts as
        // refused, and Answer sees the same request and ends the program after the reply.
        if (vh::ui::terminationRequested())
            return false;
        // Loaded is set after the loader has returned, so Ready() reports 0 for as long as the
        // data is incomplete.
        QMutexLocker lock(&Form1->LoadedSection);
        Loaded = 1;
    }
    return true;
}

int TOrvellConstructImpl::DrawFrame(const QByteArray &frameData, const QByteArray &pictData, const QByteArray &inData,
                                    const QByteArray &outData, QByteArray &pictOut, QByteArray &outOut)
{
    // The picture and the document are changed in copies, because the arguments of the message are
    // constant. The call below needs its leading colons, or it would find this method instead of
    // the free function.
    pictOut = pictData;
    outOut = outData;
    return ::DrawFrame(frameData, pictOut, inData, outOut);
}

// Does nothing, but the method is still answered, so a caller that uses it gets an ordinary reply
// and not an unknown method error.
void TOrvellConstructImpl::Hide() {}

void TOrvellConstructImpl::ShowServerWindow()
{
    if (!Form1)
        return;
    // showNormal also brings back a minimized window, which raise and activateWindow alone would
    // not do.
    Form1->showNormal();
    Form1->raise();
    Form1->activateWindow();
}

// The common entry of the order methods: it refuses until a login has loaded the data, then opens
// the order. Callers pass a failure on unchanged and touch the order only after success.
TAutomationOutcome TOrvellConstructImpl::Open(int32_t order, int32_t pos)
{
    if (!Form1 || Ready() == 0)
        return TAutomationError{QStringLiteral("NotReady"), QStringLiteral("Конструктор не загружен.")};
    if (!Form1->OpenOrderById(order, pos))
        return TAutomationError{QStringLiteral("OrderNotFound"), QStringLiteral("Заказ не найден.")};
    return std::nullopt;
}

TAutomationOutcome TOrvellConstructImpl::SaveOrder()
{
    // The save marks the order saved only when everything was written and committed.
    Form1->State.Saved = false;
    // The command returns no result, so State.Saved is the only answer. It was cleared just
    // before; otherwise a save that did not happen would look successful because of an earlier
    // one.
    Form1->Command(QStringLiteral("N13"))->trigger();
    if (!Form1->State.Saved)
        return TAutomationError{QStringLiteral("NotSaved"), QStringLiteral("Заказ не сохранен!")};
    return std::nullopt;
}

// The window comes forward before the opening, so it is visible even if the order is not found,
// and once more when the order is there.
TAutomationOutcome TOrvellConstructImpl::OpenOrder(int32_t order, int32_t pos)
{
    ShowServerWindow();
    if (TAutomationOutcome failed = Open(order, pos))
        return failed;
    ShowServerWindow();
    return std::nullopt;
}

TAutomationOutcome TOrvellConstructImpl::ChgProf(int32_t oldProf, int32_t newProf, int32_t orderId)
{
    if (TAutomationOutcome failed = Open(orderId, -1))
        return failed;
    // Next() takes no window, so ListFrm itself keeps the position of the walk, and a second walk
    // started inside the loop would disturb this one. Windows without a current frame are passed
    // over.
    for (TForm2 *window = Form1->ListFrm->First(); window; window = Form1->ListFrm->Next())
        if (TMainFrame *frame = window->GetCurrentFrame())
            frame->ChangeProfile(oldProf, newProf);
    return SaveOrder();
}

TAutomationOutcome TOrvellConstructImpl::ReSaveOrder(int32_t orderId)
{
    if (TAutomationOutcome failed = Open(orderId, -1))
        return failed;
    // Every position is written again, the whole of it, changed or not.
    for (TForm2 *window = Form1->ListFrm->First(); window; window = Form1->ListFrm->Next()) {
        // Resave and the Position flag are both set before the save, so that positions nobody
        // edited are written as well.
        window->Resave = 1;
        if (window->BlockManager)
            window->BlockManager->ChangeFlags |= TBlockChange::Position;
    }
    // The outcome is kept and not returned at once: Resave must be cleared after a failed save
    // too, or later ordinary saves would still find it set.
    const TAutomationOutcome saved = SaveOrder();
    for (TForm2 *window = Form1->ListFrm->First(); window; window = Form1->ListFrm->Next())
        window->Resave = 0;
    return saved;
}

// Opens the order and shows what is unavailable for its positions; unlike ChgProf and ReSaveOrder
// it saves nothing.
TAutomationOutcome TOrvellConstructImpl::UpdateOrderElems(int32_t orderId)
{
    if (TAutomationOutcome failed = Open(orderId, -1))
        return failed;
    Form1->ShowUnavailableForPositions();
    return std::nullopt;
}

TAutomationOutcome TOrvellConstructImpl::OpenMontage(int32_t order)
{
    ShowServerWindow();
    if (TAutomationOutcome failed = Open(order, 0))
        return failed;
    Form1->HideOrderInfo();
    if (!Form1->PrepareMontageWindow())
        return TAutomationError{QStringLiteral("NotShown"), QStringLiteral("Окно монтажа не открыто.")};
    // The caller has its answer while a person works in the window; its closing is taken then.
    QObject::connect(MntgFrm, &QDialog::finished, Form1, [] { Form1->MontageWindowClosed(); },
                     Qt::SingleShotConnection);
    // open() returns at once, where exec() would hold back the reply until the window closes. The
    // handler is connected beforehand, and only for a single closing, because each call connects
    // again and MontageWindowClosed would otherwise run several times.
    MntgFrm->open();
    MntgFrm->raise();
    MntgFrm->activateWindow();
    return std::nullopt;
}

// This text has to agree with Answer and RunOrderMethod, which compare signatures exactly. The in
// arguments of a method joined together are its signature: four "ay" for DrawFrame, "iii" for
// ChgProf. A change on one side alone would advertise a call that is then not recognized.
QString TOrvellConstructImpl::introspect(const QString &) const
{
    return QStringLiteral(
        "<interface name=\"OrvellConstr.IOrvellConstruct\">"
        "<property name=\"Ready\" type=\"i\" access=\"read\"/>"
        "<method name=\"DrawFrame\"><arg name=\"frameData\" type=\"ay\" direction=\"in\"/>"
        "<arg name=\"pictData\" type=\"ay\" direction=\"in\"/><arg name=\"inData\" type=\"ay\" direction=\"in\"/>"
        "<arg name=\"outData\" type=\"ay\" direction=\"in\"/><arg name=\"code\" type=\"i\" direction=\"out\"/>"
        "<arg name=\"pictData\" type=\"ay\" direction=\"out\"/><arg name=\"outData\" type=\"ay\" direction=\"out\"/>"
        "</method><method name=\"Login\"><arg name=\"login\" type=\"s\" direction=\"in\"/></method>"
        "<method name=\"Show\"/><method name=\"Hide\"/>"
        "<method name=\"OpenOrder\"><arg name=\"order\" type=\"i\" direction=\"in\"/>"
        "<arg name=\"pos\" type=\"i\" direction=\"in\"/></method>"
        "<method name=\"ChgProf\"><arg name=\"old_prof\" type=\"i\" direction=\"in\"/>"
        "<arg name=\"new_prof\" type=\"i\" direction=\"in\"/><arg name=\"order_id\" type=\"i\" direction=\"in\"/>"
        "</method><method name=\"ReSaveOrder\"><arg name=\"order_id\" type=\"i\" direction=\"in\"/></method>"
        "<method name=\"UpdateOrderElems\"><arg name=\"order_id\" type=\"i\" direction=\"in\"/></method>"
        "<method name=\"OpenMontage\"><arg name=\"order\" type=\"i\" direction=\"in\"/></method></interface>");
}

bool TOrvellConstructImpl::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    // The bus itself is asked who owns the sender's connection, so the answer does not rest on
    // anything in the message. If the lookup fails, the caller counts as another user.
    const QDBusReply<uint> uid = connection.interface()->serviceUid(message.service());
    const bool ownUser = uid.isValid() && uid.value() == ::getuid();
    QDBusMessage reply;
    if (!ownUser)
        reply = message.createErrorReply(QLatin1String(AutomationBus::ErrorPrefix) + QLatin1String("AccessDenied"),
                                         QStringLiteral("Доступ запрещен: вызов от другого пользователя."));
    else if (!Answer(message, reply))
        return false; // the library answers introspection and unknown methods
    // The reply goes out before the program may end; the other way round the caller would get no
    // explanation for a refused login.
    connection.send(reply);
    // Reads the flag and clears it in one step, so it applies only to the call that set it.
    if (std::exchange(FEndAfterReply, false))
        EndProgram();
    else if (AutomationMode && ownUser)
        WatchCaller(message.service(), connection);
    return true;
}

// Adds the caller to those that keep an automation server running. The single watcher is created
// with the first caller, and a caller already watched is not added again however often it calls.
void TOrvellConstructImpl::WatchCaller(const QString &caller, const QDBusConnection &connection)
{
    if (!FCallerWatch) {
        FCallerWatch = new QDBusServiceWatcher(this);
        FCallerWatch->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        FCallerWatch->setConnection(connection);
        connect(FCallerWatch, &QDBusServiceWatcher::serviceUnregistered, this, &TOrvellConstructImpl::CallerGone);
    }
    if (FCallerWatch->watchedServices().contains(caller))
        return;
    FCallerWatch->addWatchedService(caller);
    // It may have left between its call and the watch.
    if (!connection.interface()->isServiceRegistered(caller).value())
        CallerGone(caller);
}

// With two callers the leaving of the first only shortens the list; that of the second empties it
// and ends the program.
void TOrvellConstructImpl::CallerGone(const QString &caller)
{
    FCallerWatch->removeWatchedService(caller);
    if (FCallerWatch->watchedServices().isEmpty())
        EndProgram();
}

// Returns true with the reply filled in, or false when the call is not one of ours. Member and
// signature must both match, so the arguments read afterwards are known to be there with the right
// types: "ayayayay" means args[0] to args[3] exist.
bool TOrvellConstructImpl::Answer(const QDBusMessage &message, QDBusMessage &reply)
{
    const QString iface = message.interface();
    const QString member = message.member();
    const QString signature = message.signature();
    const QLatin1String own(AutomationBus::Interface);
    // Property calls arrive here like any other, so Get, GetAll and Set are answered by hand for
    // the single property Ready. An empty interface name is taken as ours. GetAll for a foreign
    // interface gives an empty map, while Get and Set report an unknown property.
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
    // D-Bus lets a caller leave out the interface, so an empty one is accepted and the member name
    // decides.
    if (!iface.isEmpty() && iface != own)
        return false;
    if (member == QLatin1String(AutomationBus::DrawFrame) && signature == QLatin1String("ayayayay") && Ready() == 0) {
        // Without the reference data every profile would read as missing.
        reply = message.createErrorReply(QLatin1String(AutomationBus::ErrorPrefix) + QLatin1String("NotLoggedIn"),
                                         QStringLiteral("Вход не выполнен: сначала вызовите Login."));
    } else if (member == QLatin1String(AutomationBus::DrawFrame) && signature == QLatin1String("ayayayay")) {
        const QVariantList args = message.arguments();
        QByteArray picture, document;
        const int code = DrawFrame(args[0].toByteArray(), args[1].toByteArray(), args[2].toByteArray(),
                                   args[3].toByteArray(), picture, document);
        // The three values follow the order of the out arguments in introspect: code, picture,
        // document.
        reply = message.createReply(QVariantList{code, picture, document});
    } else if (member == QLatin1String(AutomationBus::Login) && signature == QLatin1String("s")) {
        // Has to exist before Login runs, since it is asked afterwards for what was said in the
        // meantime.
        TAutomationUi ui;
        if (Login(message.arguments()[0].toString())) {
            reply = message.createReply();
        } else {
            // What the login or the loader would have said explains the refusal.
            const TAutomationOutcome said = ui.Outcome(std::nullopt);
            reply = message.createErrorReply(QLatin1String(AutomationBus::ErrorPrefix) + QLatin1String("LoginRefused"),
                                             said ? said->Text : QStringLiteral("Нет прав на выполнение операции."));
            // Only noted here, because the reply is not sent yet; handleMessage acts on it after
            // sending. Outside automation mode a refused login leaves the program running, unless
            // the loader itself asked for the end.
            FEndAfterReply = AutomationMode || vh::ui::terminationRequested();
        }
    } else if (member == QLatin1String("Show") && signature.isEmpty()) {
        ShowServerWindow();
        reply = message.createReply();
    } else if (member == QLatin1String(AutomationBus::Hide) && signature.isEmpty()) {
        Hide();
        reply = message.createReply();
    } else if (const std::optional<TAutomationOutcome> outcome = RunOrderMethod(member, signature, message.arguments())) {
        // There are two levels: the outer optional says whether the method was recognized, the
        // inner one holds the error. A recognized method that succeeded is therefore a filled
        // outer with an empty inner value, and gets a plain reply.
        reply = *outcome ? message.createErrorReply(QLatin1String(AutomationBus::ErrorPrefix) + (*outcome)->Reason,
                                                    (*outcome)->Text)
                         : message.createReply();
    } else {
        return false;
    }
    return true;
}

// Runs the method that fits both member and signature and gives nullopt when none does. Each
// result passes through ui.Outcome, so ui must be created before the method starts.
std::optional<TAutomationOutcome> TOrvellConstructImpl::RunOrderMethod(const QString &member, const QString &signature,
                                                                       const QVariantList &args)
{
    const auto arg = [&args](int i) { return args.value(i).toInt(); };
    TAutomationUi ui;
    if (member == QLatin1String("OpenOrder") && signature == QLatin1String("ii"))
        return ui.Outcome(OpenOrder(arg(0), arg(1)));
    if (member == QLatin1String("ChgProf") && signature == QLatin1String("iii"))
        return ui.Outcome(ChgProf(arg(0), arg(1), arg(2)));
    // The methods left all take a single number, so any other signature is settled here.
    if (signature != QLatin1String("i"))
        return std::nullopt;
    if (member == QLatin1String("ReSaveOrder"))
        return ui.Outcome(ReSaveOrder(arg(0)));
    if (member == QLatin1String("UpdateOrderElems"))
        return ui.Outcome(UpdateOrderElems(arg(0)));
    if (member == QLatin1String("OpenMontage"))
        return ui.Outcome(OpenMontage(arg(0)));
    return std::nullopt;
}

namespace {

// The place is in the user's own data folder, usually ~/.local/share, so registering needs no
// administrator rights. An empty result means that no such folder is known.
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
    // Backslashes are doubled first. In the other order the backslash put before a quote would be
    // doubled as well, and the quote would end the path early: a"b must become a\"b.
    path.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + path + QLatin1Char('"');
}

} // namespace

// Returns true when the first argument was a registration switch, with a slash or a dash and in
// any letter case. It says nothing about success: an unknown folder or a file that cannot be
// opened also gives true.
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
    // The services folder may not exist yet for this user, and opening the file does not create
    // it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncating removes an older entry, so registering again after the program has moved leaves
    // only the new path. Both values go into one arg() call, which replaces them in a single pass,
    // so a %1 within the path is not taken for a placeholder.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 /Automation\n")
                       .arg(QLatin1String(AutomationBus::Service), QuotedPath(programPath))
                       .toUtf8());
    return true;
}
