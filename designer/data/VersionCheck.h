#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace vh::db {
class Database;
}

// The version check of the designer and the catalog: the database decides (CHECK_VERSION)
// whether this program's version may work with it. It runs on the user's own connection, right
// after the server accepted the login.

// Major, minor and release of a version text "a.b.c.d"; the build number takes no part. None
// for a text of another form.
struct TProgramVersion {
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Release = 0;
};
std::optional<TProgramVersion> ParseProgramVersion(const QString &text);

// Opens the database that "DataBase" and "Server" of "\SOFTWARE\Orvell\Dealer" name with
// connectionParams and asks CHECK_VERSION for program at versionText. True when start-up may go
// on. Otherwise the reason was shown in an error box titled with the application's title ("Ошибка
// доступа к базе данных.", the database's answer or error text, or "В базе данных отсутствует
// информация о версии программы."), except for a version text of another form, which is refused
// silently.
bool CheckProgramVersion(const QString &program, const QStringList &connectionParams, const QString &versionText);
// The same on the user's connection already open (the login's).
bool CheckProgramVersion(const QString &program, vh::db::Database &db, const QString &versionText);
