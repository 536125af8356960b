// The designer against a Firebird server (scripts/test-firebird-server.sh starts one and names it
// in ORV_TEST_SERVER and ORV_TEST_SERVER_DATABASE): the server's accounts are the login, and two
// users saving one order meet the server's conflict, the first one's data kept.
#include "designer/data/UserDM.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/win/Registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ServerDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = qEnvironmentVariable("ORV_TEST_SERVER");
        database = qEnvironmentVariable("ORV_TEST_SERVER_DATABASE");
        if (server.isEmpty() || database.isEmpty())
            GTEST_SKIP() << "no Firebird server: run scripts/test-firebird-server.sh";
        qputenv("ORV_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
        vh::win::Registry reg;
        reg.OpenKey("\\SOFTWARE\\Orvell\\Dealer", true);
        reg.WriteString("Server", server);
        reg.WriteString("DataBase", database);
    }

    void TearDown() override
    {
        qunsetenv("ORV_REGISTRY_FILE");
        CurrentLogin.clear();
        CurrentPassword.clear();
        CurrentUserId = 0;
    }

    static QString passwordOf(const char *login)
    {
        return qEnvironmentVariable((QByteArray("ORV_TEST_SERVER_PASSWORD_") + login).constData());
    }

    // A connection of the user as the designer makes it, with the order save's transaction.
    void connect(vh::db::Database &db, const char *login)
    {
        db.setDatabaseName(vh::db::Database::connectionString(server, database));
        db.setParams(DesignerConnectionParams(QString::fromLatin1(login), passwordOf(login)));
        db.open();
    }

    static void execute(vh::db::Transaction &tr, const QString &sql)
    {
        tr.startIfNotActive();
        vh::db::Statement(tr, sql).execute();
    }

    static QString discountOf(vh::db::Transaction &tr, int32_t order)
    {
        tr.startIfNotActive();
        vh::db::Statement st(tr, QStringLiteral("select SKID from ORDERS_LIST where ID = %1").arg(order));
        st.execute();
        return st.fetch() ? st.value(0).asString() : QStringLiteral("none");
    }

    QTemporaryDir dir;
    QString server, database;
};

} // namespace

TEST_F(ServerDatabaseTest, TheServerAcceptsOnlyItsAccountsWithTheirOwnPasswords)
{
    const struct {
        const char *login;
        QString password;
        int32_t id; // 0: refused
    } cases[] = {
        {"MANAGER", passwordOf("MANAGER"), 1},
        {"clerk", passwordOf("CLERK"), 2},
        {"MANAGER", passwordOf("CLERK"), 0}, // another account's password
        {"MANAGER", QString(), 0},
        {"STRANGER", passwordOf("MANAGER"), 0}, // no account on the server
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.login);
        CurrentLogin = QString::fromLatin1(c.login);
        CurrentPassword = c.password;
        CurrentUserId = 0;
        TUserDM dm;
        EXPECT_EQ(dm.Connect(), c.id != 0);
        EXPECT_EQ(dm.ConnectFailed, c.id == 0);
        EXPECT_EQ(CurrentUserId, c.id);
        EXPECT_EQ(dm.IB.isConnected(), c.id != 0);
    }
}

// MANAGER changes the order and has not committed; CLERK's save of the same order is refused by
// the server at once (the save's transaction does not wait) and rolled back; MANAGER's save goes
// through, and after it CLERK reads MANAGER's value.
TEST_F(ServerDatabaseTest, ASecondUserSavingAnOrderTheFirstChangedIsRefusedAndNothingIsLost)
{
    vh::db::Database first, second;
    connect(first, "MANAGER");
    connect(second, "CLERK");
    const QStringList saveParams{QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                 QStringLiteral("nowait")};
    vh::db::Transaction firstSave(first), secondSave(second);
    firstSave.setParams(saveParams);
    secondSave.setParams(saveParams);
    execute(firstSave, "insert into WINORDER_LIST (ID, NUMBER) values (901, '9001')");
    execute(firstSave, "insert into ORDERS_LIST (ID, DEALER, NUMBER, WIN_NUM, SKID, NACEN, CUSER, STATE) "
                       "values (911, 1, '9001/1', 1, 0, 0, 'MANAGER', 550)");
    firstSave.commit();

    execute(firstSave, "update ORDERS_LIST set SKID = 5 where ID = 911");
    long engineCode = 0;
    QString message;
    try {
        execute(secondSave, "update ORDERS_LIST set SKID = 7 where ID = 911");
    } catch (const vh::db::DbError &e) {
        engineCode = e.engineCode();
        message = e.message();
    }
    secondSave.rollbackIfActive();
    EXPECT_EQ(engineCode, isc_deadlock) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Запись одновременно изменена другим пользователем"))) << message.toStdString();

    firstSave.commit();
    EXPECT_EQ(discountOf(secondSave, 911), QStringLiteral("5"));
    secondSave.rollbackIfActive();
}
