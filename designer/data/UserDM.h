#pragma once
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

// Values of the logged-in user, process-wide. The password is kept only to open the designer's
// further connections; it is never logged or shown.
extern int32_t CurrentUserId;
extern QString CurrentLogin;
extern QString CurrentPassword;
// The connection text: server, a colon and the database path; the path alone without a server.
extern QString CurrentDatabase;
// The user closed the login dialog without "Вход".
extern bool LoginCancelled;

// Every connection of the designer asks for this role; it holds the designer's privileges.
inline constexpr char DesignerRole[] = "DESIGNER";

// The server keeps account names upper-case and fails on a name of 32 bytes or more in UTF-8 (the
// Debian 3.0 server ends, and every user's connection with it): such a name never goes to it.
inline constexpr int MaxLoginBytes = 31;
bool LoginTooLong(const QString &login);
// "Имя пользователя длиннее 31 байта..." for a login that is.
QString LoginTooLongText();
// The login as the server stores it: upper-case, Cyrillic letters too.
QString ServerLogin(const QString &login);

// The connection parameters of a connection as login asking for role: the server checks the password.
QStringList UserConnectionParams(const QString &login, const QString &password, const QString &role);
// The same for a designer connection.
QStringList DesignerConnectionParams(const QString &login, const QString &password);

// The user's row as USERS_PUBLIC shows it.
struct TUserRow {
    int32_t Id = 0;
    int32_t MinRed = 0;
    int32_t MaxRed = 0;
    int32_t MinChrg = 0;
    int32_t MaxChrg = 0;
    QString FName, MName, LName, Dept, Post;
};

// The users data module: one connection, opened as the user himself. There is no administrator
// account: the server's acceptance of login and password is the check, the user's row is read on
// that connection by the account's own name, and rights are asked of the server for the connected
// account (USER_HAS_RIGHT), never for an id the client holds.
class TUserDM : public QObject {
    Q_OBJECT
public:
    // Reads "DataBase" and "Server" of "\SOFTWARE\Orvell\Dealer" into CurrentDatabase and the
    // connection's name; connects nothing.
    explicit TUserDM(QObject *parent = nullptr);

    // Opens the connection as login with password and reads the account's enabled USERS row.
    // None when the account has no such row; the server's refusal throws vh::db::DbError.
    std::optional<TUserRow> LogIn(const QString &login, const QString &password);

    // Connects as CurrentLogin with CurrentPassword and loads the user's limits; sets
    // CurrentUserId. False without a row or a connection, without a message.
    bool Connect();
    // Keeps row's limits and names as the connected user's; sets CurrentUserId.
    void KeepRow(const TUserRow &row);

    // Whether the connected user holds right; when not and showMessage is non-zero, the refusal
    // "Нет прав на выполнение операции." is shown. A lost connection is opened again, with every
    // other of the program, and the question asked once more; when the server is still away it
    // answers false, saying so when showMessage is non-zero. Another failing test answers false
    // silently.
    bool CheckRight(int32_t right, uint8_t showMessage);
    bool HasRight(int32_t right);

    // The role every connection of the module asks for.
    QString Role = QLatin1String(DesignerRole);
    vh::db::Database IB;
    vh::db::Transaction Tr1{IB};

    int32_t MIN_RED = 0;
    int32_t MAX_RED = 0;
    int32_t MIN_CHRG = 0;
    int32_t MAX_CHRG = 0;
    // The user's names, department and post, as the documents print them.
    QString FNAME, MNAME, LNAME, DEPT, POST;
    bool ConnectFailed = false;

private:
    std::optional<TUserRow> ReadOwnRow();
    // None when the question could not be asked (no connection, an error).
    std::optional<bool> AskRight(int32_t right);
    std::optional<bool> AskRightOnce(int32_t right);
    bool FConnectionLost = false; // the last question met a lost connection that stayed lost
};

// The module the program works with (the main window's), or none.
extern TUserDM *UserDM;

// The refusal of a right test.
void ShowNoRightMessage();

// Whether error says that the database itself could not be reached (its file cannot be opened,
// its server does not answer) rather than that a login was refused.
bool DatabaseUnreachable(const vh::db::DbError &error);
