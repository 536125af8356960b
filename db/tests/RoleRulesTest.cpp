// What the roles let a user do when he talks to the database himself, as a client like isql would:
// a table of (role, the user's rights, statements, allowed?). It runs on a fresh demo copy with the
// embedded engine, and on the server of scripts/test-firebird-server.sh when ORV_TEST_SERVER names
// one (the administrator's and CLERK's passwords come with it).
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "testsupport/DbFixture.h"

using namespace vh::db;

namespace {

// The USERS.ID under which the rights of CLERK are stored. SetUp writes the same number as a
// literal in its insert, so the two must change together.
constexpr int Clerk = 2;

// Holds one administrator connection open for the whole test. Rows and rights are prepared through
// adminTr and committed; the test then connects a second time as CLERK to the same database name,
// and that connection sees committed data alone.
class RoleRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An unset variable reads as an empty string, so unset and empty both choose the local
        // copy.
        const QString server = qEnvironmentVariable("ORV_TEST_SERVER");
        if (server.isEmpty()) {
            // path is filled in on this branch alone. TearDown takes an empty path to mean a
            // server database, which it must clean up but has no file to delete for.
            path = vh::test::freshDatabaseCopy();
            name = path;
        } else {
            // Only this branch reads passwords. With the local copy both stay empty, and params()
            // then leaves the password out of the connection parameters.
            name = Database::connectionString(server, qEnvironmentVariable("ORV_TEST_SERVER_DATABASE"));
            adminPassword = qEnvironmentVariable("ORV_TEST_SERVER_PASSWORD_SYSDBA");
            clerkPassword = qEnvironmentVariable("ORV_TEST_SERVER_PASSWORD_CLERK");
        }
        admin.setDatabaseName(name);
        admin.setParams(params("SYSDBA", adminPassword, QString()));
        admin.open();
        // Matching on ID makes the statement repeatable: on a server that still holds the row from
        // an earlier run it updates user 2 instead of failing on a duplicate.
        exec(adminTr, "update or insert into USERS (ID, LOGIN, DISABLED) values (2, 'CLERK', 0) matching (ID)");
        exec(adminTr, "grant DESIGNER to CLERK");
        exec(adminTr, "grant CATALOG to CLERK");
        // Another user's offer; the administrator is its owner.
        exec(adminTr, "insert into PROPOSAL (NUMBER, DELDATE) values ('other', CURRENT_TIMESTAMP + 30)");
        // The other connection cannot see uncommitted rows or grants, so they must be stored
        // before the first case connects. The next exec() on adminTr starts a new transaction.
        adminTr.commit();
    }

    // Matters most on a server, whose data outlives the test: removes the offers and orders the
    // test marks by number, gives CLERK a full set of rights again and closes the connection.
    // USERS row 2 and the two grants stay, which SetUp allows for.
    void TearDown() override
    {
        // A test that stopped halfway may leave work open in this transaction. Dropping it first
        // keeps half-prepared rights from being committed with the cleanup.
        adminTr.rollbackIfActive();
        exec(adminTr, "delete from PROPOSAL where NUMBER in ('other', 'own')");
        exec(adminTr, "delete from ORDERS where NUMBER = 'own'");
        // An empty list deletes the rights of the last case and adds none. It has to run before
        // the copy below, which would otherwise add rows beside those still there.
        giveRights({});
        // Copies the rights of user 1, one row for each, so that CLERK ends with the same set
        // whatever the last case gave him.
        exec(adminTr, QStringLiteral("insert into RIGHTS_FOR_USR (USR, RGHT) select %1, RGHT from RIGHTS_FOR_USR "
                                     "where USR = 1")
                          .arg(Clerk));
        adminTr.commit();
        admin.close();
        // The file goes last, after the connection to it is closed.
        if (!path.isEmpty())
            QFile::remove(path);
    }

    // Builds the connection parameters for both users. An empty password or role drops its entry
    // altogether rather than sending an empty value; the administrator connects without a role
    // this way.
    static QStringList params(const QString &user, const QString &password, const QString &role)
    {
        // The connection's character set has to hold Cyrillic, because the refusals in the table
        // are recognised by Russian text in the error message.
        QStringList p{"user_name=" + user, QStringLiteral("lc_ctype=WIN1251")};
        if (!password.isEmpty())
            p << "password=" + password;
        if (!role.isEmpty())
            p << "sql_role_name=" + role;
        return p;
    }

    // Runs one statement in t and returns its row count. It never commits: the administrator's
    // callers commit when a group of changes is complete, and the user's work is rolled back at
    // the end of each case.
    static qint64 exec(Transaction &t, const QString &sql)
    {
        // Lets callers go on after a commit or rollback without starting a transaction themselves.
        t.startIfNotActive();
        Statement st(t, sql);
        st.execute();
        // A select is read to its end for two reasons: the count of its rows grows as they are
        // fetched, and a selectable procedure may raise its error only while it delivers rows.
        // Other statement types skip the loop.
        while (st.type() == Statement::Type::Select && st.fetch()) {
        }
        return st.rowsAffected();
    }

    // Replaces the rights of CLERK instead of adding to them, so each case starts from exactly its
    // own list. The change is not committed here; the caller must do that before CLERK connects.
    void giveRights(const std::vector<int> &rights)
    {
        // Deleting first is what makes the list exact: after a case with {2, 43}, a case with {2}
        // leaves the single row 2 and so loses right 43.
        exec(adminTr, QStringLiteral("delete from RIGHTS_FOR_USR where USR = %1").arg(Clerk));
        for (int right : rights)
            exec(adminTr, QStringLiteral("insert into RIGHTS_FOR_USR (USR, RGHT) values (%1, %2)").arg(Clerk).arg(right));
    }

    QString path, name, adminPassword, clerkPassword;
    Database admin;
    // Declared after admin because it is bound to it: members are built in order of declaration
    // and destroyed in reverse, so the transaction never outlives its connection.
    Transaction adminTr{admin};
};

} // namespace

// Runs each row of the table as a connection of its own. The rows tell two kinds of protection
// apart. A refused statement ends in a DbError; a list view accepts the statement but leaves the
// foreign rows out, which shows as allowed with a count of 0. The offer 'other' is an example:
// with rights {2} the select succeeds with 0 rows, with {2, 43} it finds 1, and the table PROPOSAL
// itself refuses both.
TEST_F(RoleRules, EachRoleDoesWhatItsProgramDoesAndTheRightsItChecks)
{
    // rights is the complete set CLERK holds during the case, not an addition to that of the row
    // before.
    struct Case {
        const char *role;
        std::vector<int> rights;
        QStringList statements; // run in order; the last one decides
        bool allowed;
        qint64 rows;      // rows of the last statement when allowed; -1: any
        const char *says; // part of the refusal's message; nullptr: any
    } cases[] = {
        // Offers: only through the list, which holds another user's offers with right 43 alone.
        {"DESIGNER", {2}, {"select * from PROPOSAL"}, false, -1, nullptr},
        {"DESIGNER", {2}, {"select * from PROPOSAL_LIST where NUMBER = 'other'"}, true, 0, nullptr},
        {"DESIGNER", {2, 43}, {"select * from PROPOSAL_LIST where NUMBER = 'other'"}, true, 1, nullptr},
        {"DESIGNER", {2}, {"update PROPOSAL_LIST set COMMENTS = 'x' where NUMBER = 'other'"}, true, 0, nullptr},
        {"DESIGNER", {2}, {"delete from PROPOSAL_LIST where NUMBER = 'other'"}, true, 0, nullptr},
        {"DESIGNER", {2, 43}, {"update PROPOSAL_LIST set COMMENTS = 'x' where NUMBER = 'other'"}, true, 1, nullptr},
        {"DESIGNER",
         {2},
         {"insert into PROPOSAL_LIST (NUMBER, DELDATE) values ('own', CURRENT_TIMESTAMP + 30)",
          "update PROPOSAL_LIST set COMMENTS = 'x' where NUMBER = 'own'"},
         true,
         1,
         nullptr},
        // Orders (9001 is MANAGER's): only through the list, which holds another user's with right 43
        // alone; the routines that write them refuse another user's without it.
        {"DESIGNER", {2, 43}, {"select * from ORDERS"}, false, -1, nullptr},
        {"DESIGNER", {2}, {"select * from ORDERS_LIST where ID = 9001"}, true, 0, nullptr},
        {"DESIGNER", {2, 43}, {"select * from ORDERS_LIST where ID = 9001"}, true, 1, nullptr},
        {"DESIGNER", {2}, {"select * from ORDERS_S_WIN_CNT_2(null, 1, 9001, 0, null)"}, true, 0, nullptr},
        {"DESIGNER", {2, 43}, {"select * from ORDERS_S_WIN_CNT_2(null, 1, 9001, 0, null)"}, true, 1, nullptr},
        {"DESIGNER", {2}, {"select * from ORDERS_PROJECTED where ID = 9001"}, true, 0, nullptr},
        {"DESIGNER", {2}, {"update ORDERS_LIST set SKID = 5 where ID = 9001"}, true, 0, nullptr},
        {"DESIGNER", {2}, {"delete from ORDERS_LIST where ID = 9001"}, true, 0, nullptr},
        {"DESIGNER", {2}, {"execute procedure ORDERS_SET_STATE(9001, 600)"}, false, -1, "Нет права 43"},
        {"DESIGNER", {2}, {"execute procedure DELETE_ORDERID(9001)"}, false, -1, "Нет права 43"},
        // Its stage (the customer's name, address, telephone) and customer order: through their lists
        // alone, which hold another user's with right 43 alone; the number check sees every number.
        {"DESIGNER", {2, 43}, {"select * from STAGE"}, false, -1, nullptr},
        {"DESIGNER", {2, 43}, {"select * from WINORDER"}, false, -1, nullptr},
        {"DESIGNER", {2, 43}, {"update STAGE set CUSER_MAN = 'CLERK' where ID = 9001"}, false, -1, nullptr},
        {"DESIGNER", {2}, {"select FIO, ADDRESS, KONTAKTDATA from STAGE_LIST where ID = 9001"}, true, 0, nullptr},
        {"DESIGNER", {2, 43}, {"select FIO, ADDRESS, KONTAKTDATA from STAGE_LIST where ID = 9001"}, true, 1, nullptr},
        {"DESIGNER", {2}, {"select * from WINORDER_LIST where ID = 9001"}, true, 0, nullptr},
        {"DESIGNER", {2, 43}, {"select * from WINORDER_LIST where ID = 9001"}, true, 1, nullptr},
        {"DESIGNER", {2}, {"update STAGE_LIST set CUSER_MAN = 'CLERK' where ID = 9001"}, true, 0, nullptr},
        {"DESIGNER", {2}, {"update WINORDER_LIST set NOTE1 = 'x' where ID = 9001"}, true, 0, nullptr},
        {"DESIGNER", {2, 43}, {"update WINORDER_LIST set NOTE1 = 'x' where ID = 9001"}, true, 1, nullptr},
        {"DESIGNER", {2}, {"select 1 from WINORDER_NUMBER_TAKEN('1001') where TAKEN = 1"}, true, 1, nullptr},
        {"DESIGNER", {2}, {"select 1 from WINORDER_NUMBER_TAKEN('no such') where TAKEN = 1"}, true, 0, nullptr},
        {"DESIGNER",
         {2},
         {"execute procedure CREATE_NEW_ORDER",
          "select * from WINORDER_LIST W join STAGE_LIST S on S.ORDERID = W.ID join ORDERS_LIST O on O.MAN_ID = S.ID "
          "where S.CUSER_MAN = 'CLERK'"},
         true,
         1,
         nullptr},
        // The stage's money sheet and its purchase costs: listed as the stage is; so is the order's total.
        {"DESIGNER", {2, 43}, {"select * from STAGE_MONEY"}, false, -1, nullptr},
        {"DESIGNER", {2, 43}, {"select * from STAGE_MONEY_PROV"}, false, -1, nullptr},
        {"DESIGNER", {2}, {"select TOTAL from STAGE_MONEY_LIST where STAGE_ID = 9001"}, true, 0, nullptr},
        {"DESIGNER", {2, 43}, {"select TOTAL from ORDERMONEY where ORDERID = 9001"}, false, -1, nullptr},
        {"DESIGNER", {2, 43}, {"select sum(TOTAL) from STAGE_MONEY_LIST where ORDERID = 9001"}, true, 1, nullptr},
        {"DESIGNER", {2}, {"update STAGE_MONEY_LIST set TOTAL = 1 where STAGE_ID = 9001"}, true, 0, nullptr},
        {"DESIGNER",
         {2},
         {"update or insert into STAGE_MONEY_LIST (STAGE_ID, ORDERID, TOTAL) values (9001, 9001, 1) "
          "matching (STAGE_ID)"},
         false,
         -1,
         "Нет права 43"},
        {"DESIGNER", {2}, {"insert into STAGE_MONEY_PROV_LIST (STAGE_ID, PROV_ID, ZKUP) values (9001, 1, 1)"}, false,
         -1, "Нет права 43"},
        {"DESIGNER", {2}, {"delete from STAGE_DAY_PARAMS where STAGE_ID = 9001"}, false, -1, "Нет права 43"},
        {"DESIGNER", {2}, {"insert into STAGE_WINNUM (STAGE_ID, MATERIAL) values (9001, 'W')"}, false, -1,
         "Нет права 43"},
        {"DESIGNER", {2, 43}, {"update STAGE_MONEY_LIST set TOTAL = 1 where STAGE_ID = 9001"}, true, 1, nullptr},
        {"DESIGNER", {2}, {"execute procedure CREATE_NEW_ORDER"}, true, -1, nullptr},
        {"DESIGNER", {2, 43}, {"update ORDERS_LIST set SKID = 5 where ID = 9001"}, true, 1, nullptr},
        {"DESIGNER",
         {2},
         {"insert into ORDERS_LIST (ID, NUMBER) values (gen_id(GEN_ORDERS_ID, 1), 'own')",
          "update ORDERS_LIST set SKID = 5 where NUMBER = 'own'"},
         true,
         1,
         nullptr},
        {"DESIGNER", {2, 43}, {"update ORDERS_LIST set STATE = 1000 where ID = 9001"}, false, -1, "Нет права 20"},
        {"DESIGNER", {2, 43, 20}, {"update ORDERS_LIST set STATE = 1000 where ID = 9001"}, true, 1, nullptr},
        // The positions of another user's order: through their list alone, which holds them with right
        // 43 alone; the save's lock on them needs it too. What hangs off them: written with right 43 alone.
        {"DESIGNER", {2, 43}, {"select * from WINS"}, false, -1, nullptr},
        {"DESIGNER", {2}, {"select GRAPH from WINS_LIST where \"ORDER\" = 9001"}, true, 0, nullptr},
        {"DESIGNER", {2, 43}, {"select GRAPH from WINS_LIST where \"ORDER\" = 9001"}, true, 3, nullptr},
        {"DESIGNER", {2}, {"select * from LOCK_POSITION_STAMPS(9001, 2)"}, false, -1, "Нет права 43"},
        {"DESIGNER", {2, 43}, {"select * from LOCK_POSITION_STAMPS(9001, 2)"}, true, 2, nullptr},
        {"DESIGNER", {2}, {"update WINS_LIST set DESCR = 'x' where \"ORDER\" = 9001"}, true, 0, nullptr},
        {"DESIGNER", {2}, {"delete from WINS_LIST where ID = 9011"}, true, 0, nullptr},
        {"DESIGNER", {2}, {"insert into WINS_LIST (ID, \"ORDER\", POS) values (gen_id(GEN_WINS_ID, 1), 9001, 9)"},
         false, -1, "Нет права 43"},
        {"DESIGNER", {2}, {"insert into ELEMS (ID, WIN) values (gen_id(GEN_ELEMS_ID, 1), 9011)"}, false, -1,
         "Нет права 43"},
        {"DESIGNER", {2}, {"insert into GLASSES (ID, ORD_ID, POS) values (gen_id(GEN_GLASSES_ID, 1), 9001, 1)"}, false,
         -1, "Нет права 43"},
        {"DESIGNER", {2}, {"insert into DOP_ELEMS (ID, ORD_ID, WIN_ID) values (gen_id(GEN_DOP_ELEMS_ID, 1), 9001, 9011)"},
         false, -1, "Нет права 43"},
        {"DESIGNER", {2}, {"insert into MONTAGE_SET (ID, ORD_ID) values (gen_id(GEN_MONTAGE_SET_ID, 1), 9001)"}, false,
         -1, "Нет права 43"},
        {"DESIGNER", {2, 43}, {"update WINS_LIST set DESCR = 'x' where \"ORDER\" = 9001"}, true, 3, nullptr},
        {"DESIGNER", {2, 43}, {"insert into ELEMS (ID, WIN) values (gen_id(GEN_ELEMS_ID, 1), 9011)"}, true, 1, nullptr},
        {"DESIGNER",
         {2},
         {"insert into ORDERS_LIST (ID, NUMBER) values (gen_id(GEN_ORDERS_ID, 1), 'own')",
          "insert into WINS_LIST (ID, \"ORDER\", POS) select gen_id(GEN_WINS_ID, 1), ID, 1 from ORDERS_LIST "
          "where NUMBER = 'own'",
          "insert into ELEMS (ID, WIN) select gen_id(GEN_ELEMS_ID, 1), W.ID from WINS_LIST W join ORDERS_LIST O "
          "on O.ID = W.\"ORDER\" where O.NUMBER = 'own'"},
         true,
         1,
         nullptr},
        {"DESIGNER",
         {2},
         {"insert into ORDERS_LIST (ID, NUMBER) values (gen_id(GEN_ORDERS_ID, 1), 'own')",
          "insert into WINS_LIST (ID, \"ORDER\", POS) select gen_id(GEN_WINS_ID, 1), ID, 1 from ORDERS_LIST "
          "where NUMBER = 'own'",
          "update WINS_LIST set \"ORDER\" = 9001 where \"ORDER\" = (select ID from ORDERS_LIST where NUMBER = 'own')"},
         false,
         -1,
         "Нет права 43"},
        // Reference data, parameters and prices are the catalog's.
        {"DESIGNER", {1, 2, 3, 6, 43, 55}, {"update PARAMS set VAL = 'http://x' where PAR_NAME = 'SYNC_URL'"}, false,
         -1, nullptr},
        {"DESIGNER", {2}, {"update S_CUST_SKIDKI set K = 2"}, false, -1, nullptr},
        {"DESIGNER", {2}, {"delete from PROFILE"}, false, -1, nullptr},
        {"DESIGNER", {2, 55}, {"update S_COST_HYST set DESCR = 'x'"}, false, -1, nullptr},
        {"DESIGNER", {2}, {"select first 1 * from PROFILE"}, true, 1, nullptr},
        {"DESIGNER", {2}, {"select * from RIGHTS_FOR_USR"}, false, -1, nullptr},
        {"DESIGNER", {2}, {"update USERS_PUBLIC set MAX_RED = 100"}, false, -1, nullptr},
        // Currency rates: the designer's window, with right 50.
        {"DESIGNER", {2}, {"insert into K_CURRENCY_EXC (ID, CURR_ID, \"DATE\", EXC) values (-5, 'USD', DATE '2031-01-01', 2)"},
         false, -1, "Нет права 50"},
        {"DESIGNER", {2, 50},
         {"insert into K_CURRENCY_EXC (ID, CURR_ID, \"DATE\", EXC) values (-5, 'USD', DATE '2031-01-01', 2)"}, true, 1,
         nullptr},
        // The catalog's role: right 3 to connect at all, right 55 for price periods, no orders.
        {"CATALOG", {2}, {"select 1 from RDB$DATABASE"}, false, -1, "Нет права 3"},
        {"CATALOG", {3}, {"update PARAMS set VAL = 'http://x' where PAR_NAME = 'SYNC_URL'"}, true, 1, nullptr},
        {"CATALOG", {3}, {"update S_CUST_SKIDKI set K = K"}, true, -1, nullptr},
        {"CATALOG", {3}, {"insert into S_COST_HYST (ID, DESCR) values (999, 'x')"}, false, -1, "Нет права 55"},
        {"CATALOG", {3, 55}, {"insert into S_COST_HYST (ID, DESCR) values (999, 'x')"}, true, 1, nullptr},
        {"CATALOG", {3}, {"update ORDERS set SKID = 5 where ID = 9001"}, false, -1, nullptr},
        {"CATALOG", {3}, {"select * from ORDERS where ID = 9001"}, true, 1, nullptr},
        {"CATALOG", {3}, {"select * from ORDERS_LIST where ID = 9001"}, true, 1, nullptr},
        {"CATALOG", {3}, {"select * from STAGE where ID = 9001"}, true, 1, nullptr},
        {"CATALOG", {3}, {"select * from WINORDER_LIST where ID = 9001"}, true, 1, nullptr},
        {"CATALOG", {3}, {"select TOTAL from ORDERMONEY where ORDERID = 9001"}, true, 1, nullptr},
        // Price groups and glass unit prices: right 6, as the catalog shows them.
        {"CATALOG", {3}, {"update GLASS_STD_COST set COST_PROD = COST_PROD"}, false, -1, "Нет права 6"},
        {"CATALOG", {3}, {"insert into COST_GROUPS (ID, DESCR) values (-1, 'x')"}, false, -1, "Нет права 6"},
        {"CATALOG", {3, 6}, {"insert into COST_GROUPS (ID, DESCR) values (-1, 'x')"}, true, 1, nullptr},
        {"CATALOG", {3, 6}, {"update GLASS_STD_COST set COST_PROD = COST_PROD"}, true, -1, nullptr},
        {"CATALOG", {1, 3}, {"select * from USERS"}, false, -1, nullptr},
    };
    for (const Case &c : cases) {
        // Names the role and statements in every failure message of this pass; without it a
        // failure would show only the line of the shared check.
        SCOPED_TRACE((QString(c.role) + ": " + c.statements.join("; ")).toStdString());
        giveRights(c.rights);
        // Has to come before open(), since the connection itself may be checked against the
        // rights: CATALOG without right 3 is expected to be refused even for a select from
        // RDB$DATABASE.
        adminTr.commit();
        // The role is part of the connection parameters, so a case cannot reuse the connection of
        // the one before.
        Database user;
        // Only bound to the connection here. exec() starts it with the first statement, by which
        // time open() has succeeded.
        Transaction userTr(user);
        user.setDatabaseName(name);
        user.setParams(params("CLERK", clerkPassword, c.role));
        try {
            // Stands inside the try block because a refusal at connection counts as the refusal
            // the case expects.
            user.open();
            qint64 rows = 0;
            // Each statement overwrites rows, so the comparison below sees the count of the last
            // one. They share one transaction, which lets an update find the row 'own' that the
            // insert before it made. A refusal of an earlier statement also ends the case as
            // refused.
            for (const QString &sql : c.statements)
                rows = exec(userTr, sql);
            // Reached only when the connection and all statements went through; a case that
            // expects a refusal fails here.
            EXPECT_TRUE(c.allowed);
            // -1 skips the comparison where the number of rows depends on the demo data, such as
            // an update of a whole table.
            if (c.rows >= 0) {
                EXPECT_EQ(rows, c.rows);
            }
        } catch (const DbError &e) {
            // An unexpected refusal prints the database's message, which tells a missing right
            // from a missing grant or an error in the SQL.
            EXPECT_FALSE(c.allowed) << e.message().toStdString();
            // The text ties the refusal to one right: "Нет права 20" proves that the state change
            // was stopped by right 20 and not by some other error. Cases with nullptr accept any
            // DbError.
            if (c.says) {
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
            }
        }
        // Undoes what the case wrote, so the order of the table does not matter. Several cases
        // insert an order numbered 'own' and count one row for it, which would go wrong if an
        // earlier one had stayed. It runs after a refusal too.
        userTr.rollbackIfActive();
        user.close();
    }
}
