/*
 * Exercises connections, transactions and statements against a real Firebird database file. The
 * plain tests build a Database of their own; those on the fixture work through db and tr of
 * DbTest, with a second connection beside them for looking at work from outside. Executing a
 * statement starts its transaction when none is active, so most tests never call start() and a
 * count after a rollback opens a new transaction. Work counts as kept once the other connection
 * sees it, and as lost when a later query no longer finds it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <tuple>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "testsupport/DbFixture.h"

using namespace vh::db;

namespace {

class ConnectionTest : public vh::test::DbTest {
protected:
    // The tests insert ids of their own choice, and the one that closes the connection expects
    // PARAM_GROUPS to be empty afterwards.
    bool withDemoData() const override { return false; }

    // A second connection to the same file, as another program would have.
    void openOther()
    {
        // otherTr is bound to this connection from construction, but the connection stays closed
        // until here: call openOther() before the first use of otherTr.
        other.setDatabaseName(path);
        other.setParams(vh::test::testConnectionParams());
        other.open();
    }

    // The condition is pasted into the SQL text, so pass literals only. count(*) yields one row
    // even when nothing matches, hence the single fetch. The transaction is left active.
    qint64 countIn(Transaction &t, const QString &where)
    {
        Statement st(t, "select count(*) from PARAM_GROUPS where " + where);
        st.execute();
        st.fetch();
        return st.value(0).asInt64();
    }

    // Leaves the row uncommitted: the caller decides how the transaction ends, which is what the
    // tests are about.
    void insertGroup(Transaction &t, int id)
    {
        Statement st(t, "insert into PARAM_GROUPS (ID, DESCR) values (:ID, 'Группа')");
        st.setParam("ID", id);
        st.execute();
    }

    // Declared before otherTr, which refers to it: members are destroyed in reverse order, so the
    // transaction goes before its connection.
    Database other;
    Transaction otherTr{other};
};

} // namespace

// A colon alone does not make a server name; what precedes it has to read as a host or as
// host/port. "localhost/3051:" does, "data/a:" does not because "a" is no port number, and
// "/3051:" does not because the host is empty.
TEST(DatabaseName, PathsAreEmbeddedServerNamesAreNot)
{
    EXPECT_TRUE(Database::isEmbedded("/var/db/orders.fdb"));
    EXPECT_TRUE(Database::isEmbedded("demo.fdb"));
    EXPECT_TRUE(Database::isEmbedded("/data/a:b.fdb"));
    EXPECT_FALSE(Database::isEmbedded("dbserver:/var/db/orders.fdb"));
    EXPECT_FALSE(Database::isEmbedded("localhost:orders"));
    EXPECT_FALSE(Database::isEmbedded("localhost/3051:/var/db/orders.fdb"));
    EXPECT_TRUE(Database::isEmbedded("/3051:x.fdb"));
    EXPECT_TRUE(Database::isEmbedded("data/a:b.fdb"));
    EXPECT_EQ(Database::connectionString("", "/var/db/x.fdb"), "/var/db/x.fdb");
    EXPECT_EQ(Database::connectionString("srv", "/var/db/x.fdb"), "srv:/var/db/x.fdb");
}

TEST(DatabaseFile, CreateConnectDropAndErrorsWithoutThePassword)
{
    QTemporaryDir dir;
    QString file = dir.filePath("created.fdb");
    Database db;
    db.setDatabaseName(file);
    // The connection character set also becomes the default of the created database, which the
    // query on rdb$database reads back.
    db.setParams({"user_name=SYSDBA", "password=Sekret-123", "lc_ctype=WIN1251"});
    db.createDatabase();
    EXPECT_TRUE(db.isConnected());
    EXPECT_TRUE(QFileInfo::exists(file));
    {
        // The block ends the statement and the transaction before the database is dropped.
        Transaction tr(db);
        Statement st(tr, "select rdb$character_set_name from rdb$database");
        st.execute();
        ASSERT_TRUE(st.fetch());
        EXPECT_EQ(st.value(0).asString().trimmed(), "WIN1251");
    }
    db.dropDatabase();
    EXPECT_FALSE(db.isConnected());
    EXPECT_FALSE(QFileInfo::exists(file));

    try {
        db.open();
        FAIL() << "opened a missing file";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
        EXPECT_EQ(e.engineCode(), isc_io_error);
        EXPECT_FALSE(e.message().contains("Sekret")) << e.message().toStdString();
    }
    EXPECT_FALSE(db.isConnected());

    db.setParams({"user_name=SYSDBA", "colour=blue"});
    EXPECT_THROW(db.open(), DbError);
}

// A mistyped parameter line may hold a password: the error names its number, none of its text.
TEST(DatabaseParams, AnUnknownLineIsNamedByItsNumberOnly)
{
    struct Case {
        QStringList lines;
        // Counted from 1, empty lines included: in the third case the bad line follows an empty
        // one and two good ones, so it is 4.
        int line;
    } cases[] = {
        {{"user_name=SYSDBA", "Sekret-123"}, 2},
        {{"pasword=Sekret-123"}, 1},
        {{"", "user_name=SYSDBA", "lc_ctype=WIN1251", "password Sekret-123"}, 4},
        {{"Sekret-123=password"}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.join('|').toStdString());
        Database db;
        db.setDatabaseName("/nonexistent/base.fdb");
        db.setParams(c.lines);
        try {
            db.open();
            ADD_FAILURE() << "opened";
        } catch (const DbError &e) {
            // Comparing the whole message, not a part, shows that no text of the line got in. It
            // also shows that the parameters are checked before the missing file is noticed.
            EXPECT_EQ(e.message(), QStringLiteral("Неизвестный параметр соединения в строке %1").arg(c.line));
        }
    }
}

TEST_F(ConnectionTest, RollbackDiscardsCommitKeeps)
{
    openOther();
    insertGroup(tr, 1);
    EXPECT_TRUE(tr.isActive());
    tr.rollback();
    EXPECT_FALSE(tr.isActive());
    EXPECT_EQ(countIn(tr, "ID = 1"), 0);

    insertGroup(tr, 2);
    // Keeps row 2 and leaves the transaction active, so the later rollbackRetaining() can undo row
    // 3 alone. The other connection then counts 1 of the two.
    tr.commitRetaining();
    EXPECT_TRUE(tr.isActive());
    insertGroup(tr, 3);
    tr.rollbackRetaining();
    EXPECT_TRUE(tr.isActive());
    tr.commit();
    EXPECT_EQ(countIn(otherTr, "ID in (2, 3)"), 1);
    EXPECT_EQ(countIn(otherTr, "ID = 2"), 1);
}

TEST_F(ConnectionTest, StartCommitAndRollbackOnlyWhenActive)
{
    EXPECT_NO_THROW(tr.commitIfActive());
    EXPECT_NO_THROW(tr.rollbackIfActive());
    // commit() insists on an active transaction, and start() on an inactive one; the IfActive and
    // IfNotActive forms do nothing instead of throwing.
    EXPECT_THROW(tr.commit(), DbError);
    tr.startIfNotActive();
    EXPECT_TRUE(tr.isActive());
    EXPECT_THROW(tr.start(), DbError);
    tr.startIfNotActive();
    tr.commitIfActive();
    EXPECT_FALSE(tr.isActive());
    EXPECT_THROW(tr.setParams({"read", "sometimes"}), DbError);
}

TEST_F(ConnectionTest, ReadOnlyTransactionRefusesWritesAndNowaitReportsConflicts)
{
    openOther();
    tr.setParams({"read_committed", "rec_version", "nowait", "read"});
    EXPECT_THROW(insertGroup(tr, 1), DbError);

    Transaction writer(db);
    writer.setParams({"read_committed", "rec_version", "nowait"});
    insertGroup(writer, 5);
    writer.commit();
    // Row 5 is committed first so that the other connection can see it; this update then stays
    // uncommitted and holds the row.
    Statement update(writer, "update PARAM_GROUPS set DESCR = 'A' where ID = 5");
    update.execute();
    EXPECT_EQ(update.rowsAffected(), 1);

    // With nowait the conflict is reported at once. A waiting update would hang here, as the
    // writer is rolled back further down in this same thread.
    otherTr.setParams({"read_committed", "rec_version", "nowait"});
    Statement clash(otherTr, "update PARAM_GROUPS set DESCR = 'B' where ID = 5");
    try {
        clash.execute();
        FAIL() << "no conflict";
    } catch (const DbError &e) {
        EXPECT_EQ(e.engineCode(), isc_deadlock) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Запись одновременно изменена другим пользователем"));
    }
    writer.rollback();
}

TEST_F(ConnectionTest, CommitClosesOpenCursors)
{
    insertGroup(tr, 1);
    insertGroup(tr, 2);
    Statement st(tr, "select ID from PARAM_GROUPS");
    st.execute();
    // One of two rows is read, so the cursor is still open when the commit comes.
    ASSERT_TRUE(st.fetch());
    tr.commit();
    EXPECT_FALSE(st.isOpen());
    EXPECT_FALSE(st.fetch());
    // Executing again starts the transaction anew.
    st.execute();
    EXPECT_TRUE(tr.isActive());
    EXPECT_TRUE(st.fetch());
}

TEST_F(ConnectionTest, IdleTimerEndsTheTransactionWithItsDefaultAction)
{
    openOther();
    tr.setParams({"read_committed", "rec_version", "nowait"});
    tr.setIdleTimer(100);
    tr.setDefaultAction(Transaction::Action::Commit);
    QSignalSpy fired(&tr, &Transaction::idleTimerFired);
    insertGroup(tr, 7);
    EXPECT_TRUE(tr.isActive());
    QElapsedTimer clock;
    clock.start();
    // The timer needs a running event loop, so events are processed here until the transaction
    // ends. After 5000 ms the loop gives up and the next check fails.
    while (tr.isActive() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(tr.isActive());
    EXPECT_EQ(fired.count(), 1);
    EXPECT_EQ(countIn(otherTr, "ID = 7"), 1);
}

TEST_F(ConnectionTest, ClosingRollsBackAndReleasesStatements)
{
    Statement st(tr, "select ID from PARAM_GROUPS");
    insertGroup(tr, 9);
    st.execute();
    db.close();
    EXPECT_FALSE(tr.isActive());
    // Closing drops the prepared statement too, yet the same object can be executed after
    // reopening. It then finds no row, as row 9 was rolled back.
    EXPECT_FALSE(st.isPrepared());
    db.open();
    st.execute();
    EXPECT_FALSE(st.fetch());
}

TEST_F(ConnectionTest, SavepointsUndoOnlyWhatFollowsThem)
{
    openOther();
    EXPECT_THROW(tr.savepoint("S1"), DbError); // no active transaction
    insertGroup(tr, 1);
    tr.savepoint("S1");
    insertGroup(tr, 2);
    tr.savepoint("S2");
    insertGroup(tr, 3);
    // Undoes rows 2 and 3, and S2 with them, but S1 itself survives and can still be released. Row
    // 1 remains; with row 4 added later the commit keeps 2 rows.
    tr.rollbackToSavepoint("S1");
    EXPECT_TRUE(tr.isActive());
    EXPECT_EQ(countIn(tr, "ID in (1, 2, 3)"), 1);
    tr.releaseSavepoint("S1");
    EXPECT_THROW(tr.rollbackToSavepoint("S1"), DbError); // released
    EXPECT_TRUE(tr.isActive());
    insertGroup(tr, 4);
    tr.commit();
    EXPECT_EQ(countIn(otherTr, "ID in (1, 2, 3, 4)"), 2);
    // Started on purpose: without an active transaction savepoint() throws anyway, and the names
    // would not be what is refused.
    tr.start();
    for (const char *name : {"", "1S", "S 1", "S1; COMMIT"})
        EXPECT_THROW(tr.savepoint(name), DbError) << name;
}

// Every way a transaction ends tells whether its work was kept.
TEST_F(ConnectionTest, EndsAreAnnouncedAsCommitOrRollback)
{
    const std::tuple<const char *, std::function<void()>, bool> cases[] = {
        {"commit", [this] { tr.commit(); }, true},
        {"commitRetaining", [this] { tr.commitRetaining(); }, true},
        {"rollback", [this] { tr.rollback(); }, false},
        {"rollbackRetaining", [this] { tr.rollbackRetaining(); }, false},
        {"closing the connection", [this] { db.close(); }, false},
    };
    for (const auto &[name, end, kept] : cases) {
        SCOPED_TRACE(name);
        if (!db.isConnected())
            db.open();
        tr.startIfNotActive();
        // New spies in each pass count the signals of this one ending. The retaining forms leave
        // the transaction active, which startIfNotActive() then accepts.
        QSignalSpy committed(&tr, &Transaction::committed);
        QSignalSpy rolledBack(&tr, &Transaction::rolledBack);
        end();
        EXPECT_EQ(committed.count(), kept ? 1 : 0);
        EXPECT_EQ(rolledBack.count(), kept ? 0 : 1);
    }
    // The last case closed the connection; it is reopened so that commit() fails for want of a
    // transaction.
    db.open();
    QSignalSpy rolledBack(&tr, &Transaction::rolledBack);
    EXPECT_THROW(tr.commit(), DbError); // not active: nothing to announce
    EXPECT_EQ(rolledBack.count(), 0);
}
