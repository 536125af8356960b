#include "designer/app/DesignerMain.h"

#include "designer/app/AutomationServer.h"
#include "designer/app/IconCacheStyle.h"
#include "designer/app/StartupLoader.h"
#include "designer/orders/sync/SyncCursor.h"
#include "designer/core/StartupFlags.h"
#include "designer/data/UserDM.h"
#include "designer/data/VersionCheck.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/StartFrm.h"
#include "designer/util/FileVersion.h"
#include "designer/util/MessageUtils.h"
#include "common/forms/UserLogin.h"
#include "platform/db/TerminationWatch.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QFileInfo>
#include <QMutexLocker>
#include <memory>

namespace {

bool IsSwitch(const QString &first, const char *name)
{
    return first == QLatin1Char('/') + QLatin1String(name) || first == QLatin1Char('-') + QLatin1String(name);
}

// Any first argument that is no switch names an offer file. An absolute path begins with "/" like
// a switch: one that names an existing file is taken as the file.
bool IsOfferFileArgument(const QString &first)
{
    if (first.isEmpty() || first.startsWith(QLatin1Char('-')))
        return false;
    return !first.startsWith(QLatin1Char('/')) || QFileInfo(first).isFile();
}

void Run(const QStringList &args, QIODevice *credentials, std::unique_ptr<TForm1> &form)
{
    if (HandleServerRegistration(args, QCoreApplication::applicationFilePath()))
        return;
    const QString first = args.value(0).toLower();
    AutomationMode = IsSwitch(first, "automation");
    if (IsSwitch(first, "valve"))
        VentValveRestricted = false;
    // The login's connection goes on as the main window's users module. In automation mode the
    // automation login checks.
    std::unique_ptr<TUserDM> loggedIn;
    if (!AutomationMode) {
        loggedIn = UserLoginConnected(QLatin1String(DesignerRole));
        if (!loggedIn)
            return;
        // On the user's own connection: the program holds no other account.
        if (!CheckProgramVersion(QStringLiteral("VHConstructor"), loggedIn->IB, GetFileVersionText()))
            return;
    }

    form = std::make_unique<TForm1>(args, std::move(loggedIn));
    Form1 = form.get();
    LoadSyncCursor();
    // Served whether or not a session bus is there to take it.
    TOrvellConstructImpl automation(args, AutomationMode && credentials ? ReadStartCredentials(*credentials)
                                                                        : std::nullopt);
    automation.Register(QDBusConnection::sessionBus());
    if (!AutomationMode) {
        StartupLoader(*form, args);
        QMutexLocker lock(&form->LoadedSection);
        Loaded = 1;
    }
    if (vh::ui::terminationRequested())
        return;
    if (AutomationMode) {
        // The automation client drives the program from here on.
        form->showMinimized();
        form->hide();
    } else {
        form->show();
        // The panel stands collapsed at the window's lower left until a document opens.
        form->CollapsePricePanel();
        // The keyboard goes to the main window, not to the panel shown after it.
        form->activateWindow();
        // "b <id>": the loader has put the order list on that order.
        if (first == QLatin1String("b")) {
            if (args.size() >= 2 && !args[1].isEmpty()) {
                form->SetNoDocumentState(false);
                form->State.PositionToShow = 1;
                form->OpenOrder(nullptr);
            }
        } else if (IsOfferFileArgument(args.value(0))) {
            form->SetNoDocumentState(false);
            form->OpenOfferFile(args.value(0));
        }
    }
    QApplication::exec();
}

} // namespace

int DesignerMain(const QStringList &args, QIODevice *credentials)
{
    vh::ui::clearTerminationRequest();
    vh::ui::setApplicationTitle(QStringLiteral("Varnholt.Vozovadiduv"));
    AutomationMode = false;
    VentValveRestricted = true;
    Loaded = 0;
    OrderFromCommandLine = false;
    // A new run asks every message again; an opened order starts its own answer log.
    ResetMsgLog(true);
    if (!dynamic_cast<TIconCacheStyle *>(QApplication::style()))
        QApplication::setStyle(new TIconCacheStyle);
    // SIGTERM ends the run as a closing without questions, in automation mode too; the connections
    // close as the window goes.
    vh::db::watchTermination([] {
        vh::ui::requestTermination();
        if (Form1)
            Form1->CloseWithoutQuestions();
        QCoreApplication::exit(0);
    });
    std::unique_ptr<TForm1> form;
    vh::ui::runGuarded([&] { Run(args, credentials, form); });
    return 0;
}
