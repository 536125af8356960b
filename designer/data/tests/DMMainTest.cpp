/*
 * Exercises TDMMain against a test database: one test connects and creates two orders, the other
 * aims the registry at a file that does not exist. The login globals have to be set before
 * DataModuleCreate, which builds the connection from them. New orders are looked up over a second
 * connection, so they count as created only once they are committed.
 */
#include "designer/data/DMMain.h"
#include "designer/data/UserDM.h"
#include "platform/db/Statement.h"
#include "testsupport/DesignerInstallation.h"

#include <gtest/gtest.h>

namespace {

class DMMainTest : public vh::test::DesignerInstallation {
protected:
    void TearDown() override
    {
        // The login globals outlive a test, so they are emptied here to keep one test's user out
        // of the next.
        CurrentLogin.clear();
        CurrentPassword.clear();
        DesignerInstallation::TearDown();
    }

    // A WINORDER row as another connection sees it.
    bool committed(int32_t id)
    {
        vh::db::Database db;
        db.setDatabaseName(database);
        db.setParams(vh::test::testConnectionParams());
        db.open();
        vh::db::Transaction tr(db);
        vh::db::Statement st(tr, QString("select ID from WINORDER where ID = %1").arg(id));
        st.execute();
        return st.fetch();
    }
};

} // namespace

TEST_F(DMMainTest, ConnectsAsTheUserAndCreatesOrdersInTheirOwnTransaction)
{
    CurrentLogin = "manager";
    CurrentPassword = "any";
    TDMMain dm;
    dm.DataModuleCreate();
    // The login was given in lower case; the connection parameter carries it in capitals.
    EXPECT_TRUE(dm.pFIBDatabase1.params().contains("user_name=MANAGER"));
    vh::db::Statement who(dm.FIBTRead, "select CURRENT_USER, CURRENT_ROLE from RDB$DATABASE");
    who.execute();
    ASSERT_TRUE(who.fetch());
    EXPECT_EQ(who.value(0).asString().trimmed(), "MANAGER");
    EXPECT_EQ(who.value(1).asString().trimmed(), "DESIGNER");
    who.close();

    const int32_t first = dm.CreateNewOrder();
    const int32_t second = dm.CreateNewOrder();
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
    // CreateNewOrder must finish its own write transaction, as the test itself commits nothing.
    EXPECT_FALSE(dm.FIBTWrite.isActive());
    EXPECT_TRUE(committed(first));
    EXPECT_TRUE(committed(second));
    for (vh::db::Transaction *tr : {&dm.FIBTRead, &dm.FIBTRead2, &dm.FIBTWrite, &dm.FIBTWrite2}) {
        EXPECT_EQ(tr->idleTimer(), TDMMain::IdleTimeoutMs);
        EXPECT_EQ(tr->defaultAction(), vh::db::Transaction::Action::Rollback);
    }
}

TEST_F(DMMainTest, AnUnreachableDatabaseIsThrownAndLeavesTheModuleUnconnected)
{
    setRegistry("DataBase", database + ".missing");
    CurrentLogin = "MANAGER";
    TDMMain dm;
    EXPECT_ANY_THROW(dm.DataModuleCreate());
    EXPECT_FALSE(dm.pFIBDatabase1.isConnected());
}
