/*
 * Tests what an account sees through a role, using two connections to one database. The fixture's
 * connection, with transaction tr, prepares users, rights and rows; the second, as with asTr, is
 * opened by connect() under the account and role being tested. Whatever tr prepares must be
 * committed before the second connection can see it. Tests that go through several accounts or
 * roles roll back asTr and close as before they call connect() again.
 */
#include <gtest/gtest.h>

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

using namespace vh::db;

namespace {

// The demo database seen by MANAGER, with or without the designer's role. The SYSDBA connection
// of the fixture prepares rows.
class RoleTest : public vh::test::DbTest {
protected:
    void SetUp() override
    {
        // The base goes first: tr, used right below, and path, used by connect(), both come from
        // it.
        DbTest::SetUp();
        exec(tr, "insert into USERS (ID, LOGIN, DISABLED) values (2, 'CLERK', 0)");
        exec(tr, "insert into USERS (ID, LOGIN, DISABLED) values (3, 'GONE', 1)");
        exec(tr, "insert into RIGHTS_FOR_USR (USR, RGHT) values (2, 7)");
        exec(tr, "insert into RIGHTS_FOR_USR (USR, RGHT) values (3, 7)");
        exec(tr, "grant DESIGNER to CLERK");
        exec(tr, "grant DESIGNER to GONE");
        // Stores users, rights and grants before a test connects, since the second connection
        // cannot see uncommitted work.
        tr.commit();
    }

    static void exec(Transaction &t, const QString &sql)
    {
        Statement st(t, sql);
        st.execute();
    }

    // Opens user's connection; role empty: none asked for.
    void connect(const QString &user, const QString &role = QStringLiteral("DESIGNER"))
    {
        as.setDatabaseName(path);
        QStringList params{"user_name=" + user, "lc_ctype=WIN1251"};
        if (!role.isEmpty())
            params << "sql_role_name=" + role;
        as.setParams(params);
        as.open();
    }

    // Counts by fetching, so an error raised while a view or procedure delivers its rows comes out
    // of this call as well. The tests can therefore wrap it in EXPECT_THROW to check a refused
    // read.
    int rows(const QString &sql)
    {
        Statement st(asTr, sql);
        st.execute();
        int n = 0;
        while (st.fetch())
            ++n;
        return n;
    }

    void TearDown() override
    {
        // Undoes a test's open work and closes the second connection before the base ends its own
        // use of the database.
        asTr.rollbackIfActive();
        as.close();
        DbTest::TearDown();
    }

    Database as;
    Transaction asTr{as};
};

} // namespace

// The designer's and the catalog's roles alike; what they may write is RoleRules' table.
TEST_F(RoleTest, TheRoleReadsEveryObjectButTheUsersTheirRightsAndTheProgramVersions)
{
    for (const QString &role : {QStringLiteral("DESIGNER"), QStringLiteral("CATALOG")}) {
        SCOPED_TRACE(role.toStdString());
        connect("MANAGER", role);
        QStringList relations;
        {
            // Trimmed because system tables pad names with blanks: an untrimmed "USERS" would not
            // equal the name compared below, and the quoted select would carry the blanks too. The
            // surrounding block ends this statement before the tables are read.
            Statement st(asTr,
                         "select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
            st.execute();
            while (st.fetch())
                relations << st.value(0).asString();
        }
        // Guards against an empty or cut list, with which the loop below would pass without
        // checking much.
        ASSERT_GT(relations.size(), 20);
        for (const QString &name : relations) {
            // One row is enough, as access is being tested and not content; an empty table passes
            // too. The quotes keep names that are SQL keywords usable.
            const QString select = "select first 1 * from \"" + name + "\"";
            // The designer reaches its offers, orders, stages, customer orders, positions and money sheets
            // through their lists.
            const QStringList listed{"PROPOSAL",    "ORDERS",           "STAGE",     "WINORDER", "WINS",
                                     "STAGE_MONEY", "STAGE_MONEY_PROV", "ORDERMONEY"};
            // Three tables are closed to both roles and the eight in listed to DESIGNER alone,
            // which makes eleven refusals for DESIGNER and three for CATALOG. A new table must be
            // readable by both or be added here.
            if (name == "USERS" || name == "RIGHTS_FOR_USR" || name == "PROGRAM_VERSIONS" ||
                (listed.contains(name) && role == "DESIGNER"))
                EXPECT_THROW(rows(select), DbError) << name.toStdString();
            else
                EXPECT_NO_THROW(rows(select)) << name.toStdString();
        }
        // The version check answers although a direct read of PROGRAM_VERSIONS has just been
        // refused.
        EXPECT_EQ(rows("select * from CHECK_VERSION(1, 0, 0, 'VHConstructor')"), 1);
        // Writes through generators and triggers.
        if (role == "DESIGNER") {
            EXPECT_NO_THROW(exec(asTr, "insert into ORDERS_LIST (ID, NUMBER) values (gen_id(GEN_ORDERS_ID, 1), '7')"));
        }
        // The public view hides the password and cannot change a user's limits.
        EXPECT_THROW(rows("select PASS from USERS_PUBLIC"), DbError);
        EXPECT_EQ(rows("select LOGIN from USERS_PUBLIC"), 4); // the demo's MANAGER and DEALER, CLERK and GONE
        EXPECT_THROW(exec(asTr, "update USERS_PUBLIC set MAX_RED = 100"), DbError);
        EXPECT_EQ(rows("select * from USER_HAS_RIGHT(55)"), 1);
        asTr.rollbackIfActive();
        as.close();
    }
}

TEST_F(RoleTest, WithoutTheRoleAUserReachesNothing)
{
    connect("MANAGER", QString());
    EXPECT_THROW(rows("select first 1 * from ORDERS"), DbError);
    EXPECT_THROW(rows("select * from USER_HAS_RIGHT(1)"), DbError);
}

// USER_HAS_RIGHT gives one row for a right that is held and none otherwise, so the row count is
// the answer.
TEST_F(RoleTest, RightsAnswerForTheConnectedAccountOnly)
{
    struct Case {
        const char *user;
        int right;
        int rows;
    } cases[] = {
        {"MANAGER", 1, 1},  {"MANAGER", 3, 1}, {"MANAGER", 20, 0}, // rights of the demo user
        {"CLERK", 7, 1},    {"CLERK", 1, 0},                      // another user's own
        {"GONE", 7, 0},                                           // a disabled user holds none
        {"STRANGER", 7, 0},                                       // an account without a row
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + std::to_string(c.right));
        // STRANGER gets the role but no USERS row. Without the grant the procedure itself would be
        // refused, and the case would end in an exception instead of 0 rows.
        if (QString(c.user) == "STRANGER")
            exec(tr, "grant DESIGNER to STRANGER"), tr.commit();
        connect(c.user);
        EXPECT_EQ(rows(QString("select * from USER_HAS_RIGHT(%1)").arg(c.right)), c.rows);
        asTr.rollbackIfActive();
        as.close();
    }
}

TEST_F(RoleTest, OtherUsersOffersAreListedOnlyWithRight43)
{
    exec(tr, "insert into PROPOSAL (NUMBER, DELDATE) values ('sysdba', CURRENT_TIMESTAMP + 30)");
    // Adding to or subtracting from a timestamp counts in days, so this offer ran out yesterday.
    exec(tr, "insert into PROPOSAL (NUMBER, DELDATE) values ('expired', CURRENT_TIMESTAMP - 1)");
    tr.commit();
    connect("CLERK");
    exec(asTr, "insert into PROPOSAL_LIST (NUMBER, DELDATE, CUSER) values ('own', CURRENT_TIMESTAMP + 30, 'SYSDBA')");
    // Tries on update what the insert tried before: to name another owner and to clear the
    // creation time.
    exec(asTr, "update PROPOSAL_LIST set CUSER = 'SYSDBA', CTIME = null where NUMBER = 'own'");
    asTr.commit();
    EXPECT_EQ(rows("select * from PROPOSAL_LIST where NUMBER = 'own' and CUSER = 'CLERK' and UUSER = 'CLERK' "
                   "and CTIME is not null"),
              1)
        << "the stamps are the database's";
    // Three offers are stored by now: 'sysdba', 'expired' and 'own'. CLERK sees the last one here,
    // and 'sysdba' as well once he holds right 43.
    EXPECT_EQ(rows("select * from PROPOSAL_LIST"), 1) << "without right 43 only the own offer";
    asTr.rollbackIfActive();
    as.close();

    exec(tr, "insert into RIGHTS_FOR_USR (USR, RGHT) values (2, 43)");
    tr.commit();
    connect("CLERK");
    EXPECT_EQ(rows("select * from PROPOSAL_LIST"), 2) << "with right 43 every stored offer, the expired one never";
}

TEST_F(RoleTest, PricePeriodsChangeOnlyWithRight55AndTheEditorIsTheDatabasesLogin)
{
    exec(tr, "grant CATALOG to CLERK");
    exec(tr, "insert into RIGHTS_FOR_USR (USR, RGHT) values (2, 3)"); // the catalog's role needs right 3
    exec(tr, "update S_COST_HYST set FILES = null, HAV_FIL = 0 where ID = 1");
    tr.commit();
    // The last row writes DESCR but leaves its value as it was, and must pass: the right is asked
    // for when a value changes, not when a column is named.
    struct Case {
        const char *sql;
        bool refusedWithout55;
    } cases[] = {
        {"update S_COST_HYST set DESCR = 'x' where ID = 1", true},
        {"update S_COST_HYST set ENABLED = 0 where ID = 1", true},
        {"update S_COST_HYST set \"CURRENT\" = 0 where ID = 1", true},
        {"update S_COST_HYST set \"ACTIVE\" = 0 where ID = 1", true},
        {"update S_COST_HYST set EDITED = 1 where ID = 1", true},
        {"update S_COST_HYST set HAV_FIL = 1 where ID = 1", false}, // files follow the editing mark, not the right
        {"update S_COST_HYST set DESCR = DESCR where ID = 1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        connect("CLERK", "CATALOG");
        if (c.refusedWithout55)
            EXPECT_THROW(exec(asTr, c.sql), DbError);
        else
            EXPECT_NO_THROW(exec(asTr, c.sql));
        // Each case starts again from the prepared row, so a change that went through cannot turn
        // a later case into an update without effect.
        asTr.rollbackIfActive();
        as.close();
    }

    exec(tr, "insert into RIGHTS_FOR_USR (USR, RGHT) values (2, 55)");
    tr.commit();
    // Given in lower case on purpose of the check below: the database folds the login to upper
    // case and stores 'CLERK'.
    connect("clerk", "CATALOG");
    exec(asTr, "update S_COST_HYST set EDITED = 1, EDIT_USER = 'MANAGER', DESCR = 'Новые цены' where ID = 1");
    asTr.commit();
    EXPECT_EQ(rows("select * from S_COST_HYST where ID = 1 and EDIT_USER = 'CLERK' and DESCR = 'Новые цены'"), 1)
        << "the login comes from the database, not from the client";
    asTr.commit();
    as.close();

    // Another user with the right keeps the first editor; clearing the mark clears the login.
    connect("MANAGER", "CATALOG"); // holds right 55 in the demo
    exec(asTr, "update S_COST_HYST set DESCR = 'z' where ID = 1");
    EXPECT_EQ(rows("select * from S_COST_HYST where ID = 1 and EDIT_USER = 'CLERK'"), 1);
    exec(asTr, "update S_COST_HYST set EDITED = 0 where ID = 1");
    EXPECT_EQ(rows("select * from S_COST_HYST where ID = 1 and EDIT_USER is null"), 1);
}
