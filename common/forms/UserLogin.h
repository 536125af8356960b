#pragma once
#include <QString>
#include <memory>

class TUserDM;

// What a login refused by the server (or without an enabled USERS row) leads to.
enum class TLoginRefusal {
    // "Имя пользователя или пароль не приняты..." (or the database that cannot be opened is named)
    // and the same dialog asks again with the login kept: the designer.
    AskAgain,
    // The login ends at once without a message; the caller says why: the catalog.
    End,
};

// The start-up login: the dialog offering the logins known on this computer, then a connection as
// the typed login with the typed password asking for role (the server's acceptance is the check),
// then the user's own row read on it. On success the values of the logged-in user are set and the
// login is remembered on this computer. "Отмена" or Esc set LoginCancelled and end it silently.
// False ends the program.
bool UserLogin(const QString &role, TLoginRefusal onRefusal = TLoginRefusal::AskAgain);
// The same, the accepted user's module handed to the caller still connected, holding the user's
// row, so that the program works on without logging in again; none where UserLogin is false.
std::unique_ptr<TUserDM> UserLoginConnected(const QString &role, TLoginRefusal onRefusal = TLoginRefusal::AskAgain);
