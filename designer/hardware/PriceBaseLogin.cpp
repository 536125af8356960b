/*
 * Works out which database holds a period's prices and how to log in to it. ReadPriceBaseSettings
 * supplies the settings that the other two functions take, and an empty setting makes them fall
 * back on the main database's folder or login.
 */
#include "designer/hardware/PriceBaseLogin.h"

#include "platform/db/Database.h"
#include "platform/win/Registry.h"

#include <QDir>

TPriceBaseSettings ReadPriceBaseSettings()
{
    TPriceBaseSettings settings;
    vh::win::Registry reg;
    // If the key can't be opened, the settings stay empty and the fallbacks apply.
    if (reg.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer"))) {
        settings.Folder = reg.ReadString(QStringLiteral("PriceBasePath")).trimmed();
        settings.UserName = reg.ReadString(QStringLiteral("PriceBaseUser")).trimmed();
        settings.Password = reg.ReadString(QStringLiteral("PriceBasePassword"));
    }
    return settings;
}

QString ResolvePriceBaseName(const QString &dbName, const QString &mainName, const TPriceBaseSettings &settings)
{
    const QString name = dbName.trimmed();
    if (name.isEmpty())
        return mainName;
    // Only a relative name of an embedded database goes on to be joined with a folder: "p1.fdb"
    // beside "D:/base/main.fdb" becomes "D:/base/p1.fdb".
    if (!vh::db::Database::isEmbedded(name) || QDir::isAbsolutePath(name))
        return name;
    QString folder = settings.Folder;
    if (folder.isEmpty()) {
        const int slash = mainName.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return name;
        folder = mainName.left(slash);
    }
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QStringList PriceBaseParams(const TPriceBaseSettings &settings, const vh::db::Database &main)
{
    // User and password come from the same source; a configured user with an empty password does
    // not borrow the main one.
    const bool own = !settings.UserName.isEmpty();
    const QString user = own ? settings.UserName : main.param(QStringLiteral("user_name"));
    const QString password = own ? settings.Password : main.param(QStringLiteral("password"));
    QStringList params;
    if (!user.isEmpty())
        params << QStringLiteral("user_name=") + user.toUpper();
    if (!password.isEmpty())
        params << QStringLiteral("password=") + password;
    params << QStringLiteral("lc_ctype=WIN1251");
    // The main login's rights come with its role.
    const QString role = own ? QString() : main.param(QStringLiteral("sql_role_name"));
    if (!role.isEmpty())
        params << QStringLiteral("sql_role_name=") + role;
    return params;
}
