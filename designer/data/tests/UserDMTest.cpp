/*
 * Tests how TUserDM connects with the current login, finds the matching USERS row and answers
 * questions about rights, and how the list of known logins is kept in the registry. The database
 * path comes from the registry and the account from the globals CurrentLogin and CurrentPassword,
 * so both have to be in place before Connect runs. Each test works on a fresh database copy and
 * its own registry file, and the globals are put back afterwards.
 */
#include "designer/data/UserDM.h"
#include "designer/data/KnownLogins.h"

#include "platform/db/Statement.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/win/Registry.h"
#include "testsupport/DbFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A demo copy named in a registry file of its own, with a second user CLERK who holds right 7
// and a disabled GONE who holds it too.
class UserDMTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to be set before the first Registry object is used, so that the writes below land in
        // the temporary file.
        qputenv("ORV_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
        path = vh::test::freshDatabaseCopy();
        vh::win::Registry reg;
        reg.OpenKey("\\SOFTWARE\\Orvell\\Dealer", true);
        reg.WriteString("DataBase", path);
        vh::db::Database db;
        db.setDatabaseName(path);
        db.setParams(vh::test::testConnectionParams());
        db.open();
        vh::db::Transaction tr(db);
        // GONE and STRANGER are granted the role like CLERK, so what sets them apart is the USERS
        // row: disabled for one, absent for the other.
        for (const char *sql : {"insert into USERS (ID, LOGIN, MIN_RED, DISABLED) values (2, 'CLERK', 5, 0)",
                                "insert into USERS (ID, LOGIN, DISABLED) values (3, 'GONE', 1)",
                                "insert into RIGHTS_FOR_USR (USR, RGHT) values (2, 7)",
                                "insert into RIGHTS_FOR_USR (USR, RGHT) values (3, 7)",
                                // Right 7 is CLERK's and not MANAGER's here.
                                "delete from RIGHTS_FOR_USR where USR = 1 and RGHT = 7", "grant DESIGNER to CLERK",
                                "grant DESIGNER to GONE", "grant DESIGNER to STRANGER"}) {
            vh::db::Statement st(tr, sql);
            st.execute();
        }
        tr.commit();
        CurrentUserId = 0;
    }

    void TearDown() override
    {
        // The module goes first, since its connection is on the file removed next.
        dm.reset();
        QFile::remove(path);
        qunsetenv("ORV_REGISTRY_FILE");
        CurrentLogin.clear();
        CurrentPassword.clear();
        CurrentUserId = 0;
    }

    // Sets the globals that Connect depends on, then replaces the module. A reference returned by
    // an earlier call dangles after the next one.
    TUserDM &connectAs(const QString &login)
    {
        CurrentLogin = login;
        CurrentPassword = "any";
        dm = std::make_unique<TUserDM>();
        dm->Connect();
        return *dm;
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<TUserDM> dm;
};

} // namespace

TEST_F(UserDMTest, ConnectsAsTheUserAndReadsOnlyAnEnabledRowOfHisOwn)
{
    struct Case {
        const char *login;
        bool hasRow;
        int32_t id;
        int32_t minRed;
    } cases[] = {
        {"MANAGER", true, 1, 0},
        {"clerk", true, 2, 5},     // the server's account names are upper case
        {"GONE", false, 0, 0},     // disabled
        {"STRANGER", false, 0, 0}, // an account without a USERS row
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login);
        // Without the reset, the id 2 left by clerk could pass for a result when GONE is refused.
        CurrentUserId = 0;
        TUserDM &m = connectAs(c.login);
        EXPECT_EQ(m.ConnectFailed, !c.hasRow);
        EXPECT_EQ(CurrentUserId, c.id);
        EXPECT_EQ(m.MIN_RED, c.minRed);
        EXPECT_EQ(m.IB.databaseName(), path);
        EXPECT_TRUE(m.IB.params().contains("sql_role_name=DESIGNER"));
    }
    EXPECT_EQ(CurrentDatabase, path);
}

TEST_F(UserDMTest, RightsFollowTheConnectedAccountNotCurrentUserId)
{
    TUserDM &m = connectAs("MANAGER");
    EXPECT_TRUE(m.HasRight(1));
    EXPECT_FALSE(m.HasRight(7));
    // CLERK holds right 7; pointing the id at him grants MANAGER nothing.
    CurrentUserId = 2;
    EXPECT_FALSE(m.HasRight(7));
    EXPECT_TRUE(m.HasRight(1));

    // GONE has a row for right 7 in RIGHTS_FOR_USR, but being disabled outweighs it.
    TUserDM &gone = connectAs("GONE");
    EXPECT_FALSE(gone.HasRight(7));
}

TEST_F(UserDMTest, CheckRightShowsTheRefusalOnlyWhenAskedAndNotHeld)
{
    // show is a byte in which any nonzero value asks for the message, hence both 1 and 255.
    struct Case {
        int32_t right;
        uint8_t show;
        bool held;
        bool message;
    } cases[] = {
        {1, 0, true, false}, {1, 1, true, false}, {7, 0, false, false}, {7, 1, false, true}, {7, 255, false, true}};
    TUserDM &m = connectAs("MANAGER");
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << " " << int(c.show));
        vh::ui::ScriptedUi ui;
        // An answer is queued only where a message is due; the cases without one expect an empty
        // message list.
        if (c.message)
            ui.answer(vh::ui::IdOk);
        EXPECT_EQ(m.CheckRight(c.right, c.show), c.held);
        ASSERT_EQ(ui.messages().size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(ui.messages()[0].text, "Нет прав на выполнение операции.");
            EXPECT_EQ(ui.messages()[0].caption, "Ограничение доступа");
            EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
        }
    }
}

TEST_F(UserDMTest, WithoutAConnectionEveryRightIsRefusedSilently)
{
    vh::win::Registry reg;
    reg.OpenKey("\\SOFTWARE\\Orvell\\Dealer", true);
    // Written before connectAs, because Connect takes the path from here. The member path stays
    // unchanged, so TearDown still removes the real copy.
    reg.WriteString("DataBase", path + ".missing");
    TUserDM &m = connectAs("MANAGER");
    EXPECT_TRUE(m.ConnectFailed);
    vh::ui::ScriptedUi ui; // any message would fail the test
    EXPECT_FALSE(m.CheckRight(1, 1));
    EXPECT_FALSE(m.HasRight(1));
}

TEST_F(UserDMTest, KnownLoginsComeFromTheRegistryMostRecentFirst)
{
    vh::win::Registry reg;
    reg.OpenKey("\\SOFTWARE\\Orvell\\Dealer", true);
    // Entries are trimmed, blank ones dropped and repeats ignored regardless of case, the first
    // spelling winning: " manager " gives way to "MANAGER". The very long entry must come back
    // uncut.
    reg.WriteString("Logins", " MANAGER ;;clerk; manager ;" + QString(100000, 'x'));
    EXPECT_EQ(KnownLogins(), QStringList({"MANAGER", "clerk", QString(100000, 'x')}));

    reg.WriteString("Logins", "");
    RememberLogin("MANAGER");
    RememberLogin("CLERK");
    // Differs from the first login only in case, so it replaces that entry and moves to the front
    // in its new spelling, leaving two logins.
    RememberLogin("manager");
    RememberLogin("a;b"); // not a login a server would accept
    EXPECT_EQ(KnownLogins(), QStringList({"manager", "CLERK"}));
    // Five more than the list may hold, so the oldest drop off the end and the last one added,
    // numbered MaxKnownLogins + 4, stands first.
    for (int i = 0; i < MaxKnownLogins + 5; ++i)
        RememberLogin(QString("U%1").arg(i));
    const QStringList logins = KnownLogins();
    EXPECT_EQ(logins.size(), MaxKnownLogins);
    EXPECT_EQ(logins.first(), QString("U%1").arg(MaxKnownLogins + 4));
}
