/*
 * Asks for a login and password in a modal dialog and checks the right over a connection that
 * lasts only for this call.
 */
#include "designer/ui/ConfirmByUserRight.h"

#include "designer/data/KnownLogins.h"
#include "designer/data/UserDM.h"
#include "common/forms/UserFrm.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QLineEdit>

bool ConfirmByUserRight(int32_t right)
{
    TUserDM module;
    TUserFrm form;
    form.edUser->addItems(KnownLogins());
    // Nothing is preselected, so confirming without a choice ends as an empty login.
    form.edUser->setCurrentIndex(-1);
    if (vh::ui::showModal(&form) != vh::ui::mrOk)
        return false;
    const QString login = form.edUser->currentText().trimmed();
    if (login.isEmpty())
        return false;
    // Stays false when LogIn throws, which leads to the message below; a login that merely returns
    // nothing leaves silently.
    bool connected = false;
    try {
        connected = module.LogIn(login, form.edPass->text()).has_value();
        if (!connected)
            return false;
    } catch (const std::exception &) {
        // The server refused the login or password, or could not be reached.
    }
    if (connected && module.HasRight(right))
        return true;
    ShowMsg(QStringLiteral("У Вас нет права на использование данной опции."), vh::ui::MbOk | vh::ui::MbIconError);
    return false;
}
