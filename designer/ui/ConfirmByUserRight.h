#pragma once
#include <cstdint>

// Confirms a right by a user's login: the login dialog offers the logins remembered on this
// computer (no query lists users), a connection of its own as the entered login with the entered
// password is the password check, and that account's own connection asks whether it holds the
// right. Cancel, an empty login or a login without an enabled user row gives false silently; a
// refused connection or a missing right shows "У Вас нет права на использование данной опции."
// and gives false.
bool ConfirmByUserRight(int32_t right);
