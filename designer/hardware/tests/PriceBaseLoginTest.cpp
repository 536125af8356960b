/*
 * Checks two rules for reaching the price base: how its database name becomes a full path, and
 * which connection parameters it gets. Both functions combine a TPriceBaseSettings with values of
 * the main database, and default settings leave the main login in force. The main database is
 * given parameters here but is not opened.
 */
#include "designer/hardware/PriceBaseLogin.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

TEST(PriceBaseLoginTest, APeriodsDatabaseNameIsResolvedAgainstThePriceBaseFolder)
{
    struct Case {
        const char *dbName;
        const char *mainName;
        const char *folder;
        const char *expected;
    };
    // A relative name goes under the folder setting or, if that is empty, under the main
    // database's directory with its srv: prefix. An absolute name or one with a server stays as it
    // is. An empty name gives the main database even though a folder is set.
    const Case cases[] = {
        {"old.fdb", "/data/orv/main.fdb", "", "/data/orv/old.fdb"},
        {"old.fdb", "srv:/data/orv/main.fdb", "", "srv:/data/orv/old.fdb"},
        {"2023/old.fdb", "/data/orv/main.fdb", "/prices/", "/prices/2023/old.fdb"},
        {"old.fdb", "/data/orv/main.fdb", "/prices", "/prices/old.fdb"},
        {"old.fdb", "main.fdb", "", "old.fdb"},
        {"/archive/old.fdb", "/data/orv/main.fdb", "/prices", "/archive/old.fdb"},
        {"srv:/archive/old.fdb", "/data/orv/main.fdb", "/prices", "srv:/archive/old.fdb"},
        {"  old.fdb ", "/data/main.fdb", "", "/data/old.fdb"},
        {"", "/data/orv/main.fdb", "/prices", "/data/orv/main.fdb"},
    };
    for (const Case &c : cases) {
        TPriceBaseSettings settings;
        settings.Folder = QString::fromUtf8(c.folder);
        EXPECT_EQ(ResolvePriceBaseName(c.dbName, c.mainName, settings), QString::fromUtf8(c.expected))
            << c.dbName << " / " << c.mainName << " / " << c.folder;
    }
}

TEST(PriceBaseLoginTest, TheSettingsLoginReplacesTheMainOneAsAWhole)
{
    vh::db::Database main;
    main.setParams({"user_name=MANAGER", "password=main-pw", "lc_ctype=WIN1251"});
    TPriceBaseSettings settings;
    EXPECT_EQ(PriceBaseParams(settings, main),
              QStringList({"user_name=MANAGER", "password=main-pw", "lc_ctype=WIN1251"}));
    settings.UserName = "prices";
    // The name is put in upper case. The main password must not go along with another user, so no
    // password entry appears until the settings have one.
    EXPECT_EQ(PriceBaseParams(settings, main), QStringList({"user_name=PRICES", "lc_ctype=WIN1251"}));
    settings.Password = "pb-pw";
    EXPECT_EQ(PriceBaseParams(settings, main), QStringList({"user_name=PRICES", "password=pb-pw", "lc_ctype=WIN1251"}));

    // A designer user reads through the role; a login of its own brings its own rights.
    main.setParams({"user_name=MANAGER", "password=main-pw", "lc_ctype=WIN1251", "sql_role_name=DESIGNER"});
    EXPECT_EQ(PriceBaseParams(settings, main), QStringList({"user_name=PRICES", "password=pb-pw", "lc_ctype=WIN1251"}));
    settings = TPriceBaseSettings();
    EXPECT_EQ(PriceBaseParams(settings, main),
              QStringList({"user_name=MANAGER", "password=main-pw", "lc_ctype=WIN1251", "sql_role_name=DESIGNER"}));
}
