#pragma once
#include <QString>
#include <QStringList>

namespace vh::db {
class Database;
}

// Where the price bases of the price periods lie and how the price-base connection logs in, from
// the designer's settings (key "\SOFTWARE\Orvell\Dealer": PriceBasePath, PriceBaseUser,
// PriceBasePassword).
struct TPriceBaseSettings {
    QString Folder;   // empty: the main database's folder
    QString UserName; // empty: the main connection's login
    QString Password;
};

TPriceBaseSettings ReadPriceBaseSettings();

// The database a period's DBNAME names: "server:path" and an absolute path as they are, a
// relative name inside the price-base folder (settings.Folder, else the folder of mainName), and
// no name the main database itself.
QString ResolvePriceBaseName(const QString &dbName, const QString &mainName, const TPriceBaseSettings &settings);

// The connection parameters of the price base: the login of the settings when they name a user,
// else that of the main connection with its role, in WIN1251.
QStringList PriceBaseParams(const TPriceBaseSettings &settings, const vh::db::Database &main);
