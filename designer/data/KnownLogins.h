#pragma once
#include <QString>
#include <QStringList>

// The logins that logged in on this computer, most recent first, kept in the registry value
// "Logins" of "\SOFTWARE\Orvell\Dealer": the login dialog offers them, so no query lists users.
QStringList KnownLogins();
// Puts login first; the list keeps at most MaxKnownLogins.
void RememberLogin(const QString &login);

inline constexpr int MaxKnownLogins = 20;
