#include "catalog/app/CatalogMain.h"

#include "catalog/app/CatalogModules.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/ui/MainForm.h"
#include "common/forms/UserLogin.h"
#include "designer/data/UserDM.h"
#include "designer/data/VersionCheck.h"
#include "designer/util/FileVersion.h"
#include "platform/db/TerminationWatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>

namespace {

constexpr char CatalogRoleName[] = "CATALOG";

// The one answer to a refused login, a failed connection and a missing right 3.
void ShowNoRight()
{
    vh::ui::messageBox(QStringLiteral("Нет прав на выполнение операции."), vh::ui::applicationTitle(),
                       vh::ui::MbOk | vh::ui::MbIconError);
}

void Run()
{
    if (!UserLogin(QLatin1String(CatalogRoleName), TLoginRefusal::End)) {
        if (!LoginCancelled)
            ShowNoRight();
        return;
    }
    // On the user's own connection: the program holds no other account.
    if (!CheckProgramVersion(QStringLiteral("catalog"), CatalogConnectionParams(CurrentLogin, CurrentPassword),
                             GetFileVersionText()))
        return;
    TUserDM users;
    users.Role = QLatin1String(CatalogRoleName);
    UserDM = &users;
    struct Forget {
        ~Forget() { UserDM = nullptr; }
    } forget;
    if (!users.Connect() || !users.HasRight(3)) {
        ShowNoRight();
        return;
    }
    TCatalogModules modules;
    if (!CreateModules(modules, CreationSteps()))
        return;
    modules.Form1->show();
    QApplication::exec();
}

} // namespace

int CatalogMain(const QStringList &)
{
    vh::ui::clearTerminationRequest();
    vh::ui::setApplicationTitle(QStringLiteral("Varnholt.Справочник"));
    CurrentUserId = 0;
    // SIGTERM closes the windows, which ask nothing, and ends the run.
    vh::db::watchTermination([] {
        vh::ui::requestTermination();
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
    vh::ui::runGuarded(Run);
    return 0;
}
