/*
 * Connects to the database as the user and answers what that user may do. Connect passes the
 * process-wide login and password to LogIn, which reopens IB and reads the account's row, and
 * KeepRow then spreads the row over the module's fields and CurrentUserId. Right tests go through
 * AskRight, which tells yes, no and could-not-ask apart and retries once after a lost connection;
 * HasRight and CheckRight reduce this to a bool. All of it shares the connection IB and its
 * transaction Tr1, which a successful read commits as soon as it has its answer.
 */
#include "designer/data/UserDM.h"

#include "platform/db/Statement.h"
#include "platform/ui/UiHandler.h"
#include "platform/win/Registry.h"

int32_t CurrentUserId = 0;
QString CurrentLogin;
QString CurrentPassword;
QString CurrentDatabase;
bool LoginCancelled = false;
TUserDM *UserDM = nullptr;

// Counts bytes after the same trimming that ServerLogin does. A Cyrillic letter takes two bytes in
// UTF-8, so 15 of them make 30 and pass, while 16 make 32 and are too long.
bool LoginTooLong(const QString &login) { return login.trimmed().toUtf8().size() > MaxLoginBytes; }

QString LoginTooLongText()
{
    return QStringLiteral("Имя пользователя длиннее %1 байт (русских букв не больше 15): сервер не примет его.")
        .arg(MaxLoginBytes);
}

QString ServerLogin(const QString &login) { return login.trimmed().toUpper(); }

QStringList UserConnectionParams(const QString &login, const QString &password, const QString &role)
{
    // The login is trimmed and upper-cased, the password goes unchanged: " ivan " becomes
    // "user_name=IVAN".
    return {QStringLiteral("user_name=") + ServerLogin(login), QStringLiteral("password=") + password,
            QStringLiteral("lc_ctype=WIN1251"), QStringLiteral("sql_role_name=") + role};
}

QStringList DesignerConnectionParams(const QString &login, const QString &password)
{
    return UserConnectionParams(login, password, QLatin1String(DesignerRole));
}

void ShowNoRightMessage()
{
    vh::ui::messageBox(QStringLiteral("Нет прав на выполнение операции."), QStringLiteral("Ограничение доступа"),
                       vh::ui::MbIconError);
}

bool DatabaseUnreachable(const vh::db::DbError &error)
{
    switch (error.engineCode()) {
    case isc_io_error:
    case isc_network_error:
    case isc_unavailable:
    case isc_net_connect_err:
        return true;
    default:
        return false;
    }
}

TUserDM::TUserDM(QObject *parent) : QObject(parent)
{
    // Tr1 only reads: it sees the latest committed rows and fails at once on a conflict instead of
    // waiting.
    Tr1.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                   QStringLiteral("read")});
    vh::win::Registry reg;
    reg.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer"));
    CurrentDatabase = vh::db::Database::connectionString(reg.ReadString(QStringLiteral("Server")),
                                                         reg.ReadString(QStringLiteral("DataBase")));
    IB.setDatabaseName(CurrentDatabase);
}

std::optional<TUserRow> TUserDM::LogIn(const QString &login, const QString &password)
{
    // A read that threw has skipped its commit, so Tr1 may still be active; it is ended before its
    // connection closes.
    Tr1.rollbackIfActive();
    IB.close();
    IB.setParams(UserConnectionParams(login, password, Role));
    IB.open();
    return ReadOwnRow();
}

std::optional<TUserRow> TUserDM::ReadOwnRow()
{
    // By the connected account's name, so a typed login can reach no other user's row.
    vh::db::Statement users(Tr1, QStringLiteral("select ID, MIN_RED, MAX_RED, MIN_CHRG, MAX_CHRG, FNAME, MNAME, LNAME, DEPT, POST\n"
                                                "from USERS_PUBLIC\n"
                                                "where upper(LOGIN) = upper(CURRENT_USER) and "
                                                "coalesce(DISABLED, 0) = 0"));
    users.execute();
    std::optional<TUserRow> row;
    // The indexes follow the select list, from ID at 0 to POST at 9; a column added in the middle
    // shifts the ones after it.
    if (users.fetch())
        row = TUserRow{users.value(0).asInt(),    users.value(1).asInt(),    users.value(2).asInt(),
                       users.value(3).asInt(),    users.value(4).asInt(),    users.value(5).asString(),
                       users.value(6).asString(), users.value(7).asString(), users.value(8).asString(),
                       users.value(9).asString()};
    users.close();
    Tr1.commitIfActive();
    return row;
}

bool TUserDM::Connect()
{
    bool hasRow = false;
    try {
        if (const std::optional<TUserRow> row = LogIn(CurrentLogin, CurrentPassword)) {
            KeepRow(*row);
            hasRow = true;
        }
    } catch (const std::exception &) {
        // Refused or unreachable: every right test answers no.
        IB.close();
    }
    // Also true when the login was accepted but the account has no enabled row.
    ConnectFailed = !hasRow;
    return hasRow;
}

void TUserDM::KeepRow(const TUserRow &row)
{
    CurrentUserId = row.Id;
    MIN_RED = row.MinRed;
    MAX_RED = row.MaxRed;
    MIN_CHRG = row.MinChrg;
    MAX_CHRG = row.MaxChrg;
    FNAME = row.FName;
    MNAME = row.MName;
    LNAME = row.LName;
    DEPT = row.Dept;
    POST = row.Post;
}

bool TUserDM::HasRight(int32_t right) { return AskRight(right).value_or(false); }

bool TUserDM::CheckRight(int32_t right, uint8_t showMessage)
{
    const std::optional<bool> held = AskRight(right);
    // An empty optional does not equal false, so this message appears only when the server itself
    // said no.
    if (held == false && showMessage != 0)
        ShowNoRightMessage();
    if (!held && FConnectionLost && showMessage != 0)
        vh::ui::messageBox(vh::db::Database::connectionLostText(), QStringLiteral("Ограничение доступа"),
                           vh::ui::MbIconError);
    return held.value_or(false);
}

std::optional<bool> TUserDM::AskRight(int32_t right)
{
    FConnectionLost = false;
    // A connection closed as lost at an earlier command opens again first.
    if (!IB.isConnected() && !vh::db::Database::reopenLostConnections()) {
        FConnectionLost = true;
        return std::nullopt;
    }
    // Must not throw: it runs inside the catch handlers below, and an exception from it would
    // leave AskRight instead of becoming an empty answer.
    const auto rollBack = [this] {
        try {
            Tr1.rollbackIfActive();
        } catch (const std::exception &) {
            // A lost connection has no transaction left to end.
        }
    };
    // At most two tries. A lost connection on the first leads to the reopen below and a second
    // try; another kind of error, or an error on the second try, gives no answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            return AskRightOnce(right);
        } catch (const vh::db::DbError &e) {
            rollBack();
            if (attempt > 0 || !vh::db::Database::isConnectionLost(e))
                return std::nullopt;
        } catch (const std::exception &) {
            rollBack();
            return std::nullopt;
        }
        // The next command after the server came back: the program's connections open again.
        if (!vh::db::Database::reopenLostConnections()) {
            FConnectionLost = true;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Throws what the database says.
std::optional<bool> TUserDM::AskRightOnce(int32_t right)
{
    if (!IB.isConnected())
        return std::nullopt;
    vh::db::Statement rights(Tr1, QStringLiteral("select USR from USER_HAS_RIGHT(:RGHT)"));
    rights.setParam(QStringLiteral("RGHT"), right);
    rights.execute();
    // The row's presence is the answer; the value of USR is not read.
    const bool held = rights.fetch();
    rights.close();
    Tr1.commitIfActive();
    return held;
}
