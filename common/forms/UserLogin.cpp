/*
 * Asks for a login and password until a connection is accepted, the user cancels or the caller
 * wants only one try. One module and one dialog serve all attempts, and the accepted module is
 * returned still connected. UserLogin uses the same path but drops the module, keeping just the
 * yes or no.
 */
#include "common/forms/UserLogin.h"

#include "common/forms/UserFrm.h"
#include "designer/data/KnownLogins.h"
#include "designer/data/UserDM.h"
#include "platform/db/DiskSpace.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

void ShowLoginRefused(bool databaseUnreachable, const QString &database)
{
    if (databaseUnreachable)
        vh::ui::messageBox(QStringLiteral("Не удалось открыть базу данных «%1».").arg(database),
                           QStringLiteral("Проверка пользователя"), vh::ui::MbIconError);
    else
        vh::ui::messageBox(QStringLiteral("Имя пользователя или пароль не приняты. Проверьте их и повторите вход."),
                           QStringLiteral("Проверка пользователя"), vh::ui::MbIconWarning);
}

} // namespace

bool UserLogin(const QString &role, TLoginRefusal onRefusal)
{
    return UserLoginConnected(role, onRefusal) != nullptr;
}

std::unique_ptr<TUserDM> UserLoginConnected(const QString &role, TLoginRefusal onRefusal)
{
    // Reset first, so that after a null result the caller can tell a cancel from a refusal.
    LoginCancelled = false;
    auto module = std::make_unique<TUserDM>();
    module->Role = role;
    TUserFrm form;
    form.edUser->addItems(KnownLogins());
    form.edUser->setCurrentIndex(form.edUser->count() > 0 ? 0 : -1);
    // The same dialog again after a refusal, the login kept, until one is accepted or cancelled.
    for (;;) {
        if (vh::ui::showModal(&form) != vh::ui::mrOk) {
            LoginCancelled = true;
            return nullptr;
        }
        // Spaces around the login are dropped, while the password is taken exactly as typed.
        const QString login = form.edUser->currentText().trimmed();
        const QString password = form.edPass->text();
        if (LoginTooLong(login)) {
            if (onRefusal == TLoginRefusal::End)
                return nullptr;
            vh::ui::messageBox(LoginTooLongText(), QStringLiteral("Проверка пользователя"), vh::ui::MbIconWarning);
            continue;
        }
        std::optional<TUserRow> row;
        bool unreachable = false;
        QString diskFull;
        try {
            // An empty login is not sent to the server; row stays empty and it counts as refused.
            if (!login.isEmpty())
                row = module->LogIn(login, password);
        } catch (const vh::db::DiskFullError &e) {
            diskFull = e.message();
        } catch (const vh::db::DbError &e) {
            // A refusal by the server tells nothing more than the missing row would.
            unreachable = DatabaseUnreachable(e);
        } catch (const std::exception &) {
        }
        if (row) {
            // The shared values are set only here, after acceptance, so a refused attempt leaves
            // them alone.
            module->KeepRow(*row);
            CurrentLogin = login;
            CurrentPassword = password;
            CurrentDatabase = module->IB.databaseName();
            RememberLogin(login);
            return module;
        }
        // LoginCancelled is still false here, which tells the caller that this was a refusal.
        if (onRefusal == TLoginRefusal::End)
            return nullptr;
        if (!diskFull.isEmpty())
            vh::ui::messageBox(diskFull, QStringLiteral("Проверка пользователя"), vh::ui::MbIconError);
        else
            ShowLoginRefused(unreachable, module->IB.databaseName());
        form.edPass->clear();
        form.edPass->setFocus();
    }
}
