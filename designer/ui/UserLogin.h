#pragma once

// The start-up login: the dialog, then a connection as the typed login with the typed password
// (the server's acceptance is the check), then the user's own row read on it. On success the
// values of the logged-in user are set and the login is remembered on this computer. A login
// the server refuses, or one without an enabled USERS row, is answered with "Имя пользователя или
// пароль не приняты..." (a database that cannot be opened is named instead), and the same dialog
// asks again with the login kept; only "Отмена" or Esc end it, silently. False ends the program.
bool UserLogin();
