#pragma once
#include "common/forms/UserFrm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// The login of the window tests, filled in as MANAGER (the embedded demo checks no password); any
// other window is not taken. What the login looks like is looked at like every other window.
inline bool AnswerLogin(QWidget &window)
{
    auto *login = qobject_cast<TUserFrm *>(&window);
    if (!login)
        return false;
    login->edUser->setCurrentText(QStringLiteral("MANAGER"));
    login->edPass->setText(QStringLiteral("any"));
    login->btOk->click();
    return true;
}
