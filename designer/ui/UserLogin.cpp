/*
 * Runs the login dialog, tries the typed credentials through the data module and publishes the
 * session's globals on success. Cancelling returns false before any login attempt.
 */
#include "designer/ui/UserLogin.h"

#include "designer/data/KnownLogins.h"
#include "designer/data/UserDM.h"
#include "designer/ui/UserFrm.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QLineEdit>

bool UserLogin()
{
    TUserDM module;
    TUserFrm form;
    form.edUser->addItems(KnownLogins());
    form.edUser->setCurrentIndex(form.edUser->count() > 0 ? 0 : -1);
    if (vh::ui::showModal(&form) != vh::ui::mrOk)
        return false;

    const QString login = form.edUser->currentText().trimmed();
    // Only the login is trimmed; spaces in the password count.
    const QString password = form.edPass->text();
    std::optional<TUserRow> row;
    try {
        if (!login.isEmpty())
            row = module.LogIn(login, password);
    } catch (const std::exception &) {
        // Refused by the server or unreachable: the same refusal, which tells nothing more.
    }
    // Reached without a row for a blank login, an exception or a LogIn that found none; the
    // globals stay untouched.
    if (!row) {
        ShowNoRightMessage();
        return false;
    }
    CurrentUserId = row->Id;
    CurrentLogin = login;
    CurrentPassword = password;
    CurrentDatabase = module.IB.databaseName();
    RememberLogin(login);
    return true;
}
