/*
 * Exercises the update object against a real database table, from parameter filling to whole
 * cached batches. The fixture reads through one transaction and can write through a second, and
 * run and committedRows use transactions of their own, so a test sees what is committed and not
 * what is merely written. Tests without an update transaction write in the dataset's transaction
 * and commit that themselves. Direct calls check parameters and query bindings; the others go
 * through post, deleteRecord or ApplyUpdates, as an editor would.
 */
#include "libs/ibapply/Vhibupdatesql.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "testsupport/DbFixture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace vh::db;

namespace {

// TST_PARTS rows 1 "A-1", 2 "B-2", 3 "C-3", read in tr (read committed) and written through trW.
class UpdateSqlTest : public vh::test::DbTest {
protected:
    bool withDemoData() const override { return false; }

    void SetUp() override
    {
        DbTest::SetUp();
        run("create table TST_PARTS (ID integer not null primary key, ART varchar(20), COST numeric(15,2), NOTE varchar(40))");
        // Row 2 becomes 'B-2' with cost 2.5. NOTE stays null, which committedRows later trims
        // away.
        for (int id = 1; id <= 3; ++id)
            run(QStringLiteral("insert into TST_PARTS (ID, ART, COST) values (%1, '%2-%1', %1.5)").arg(id).arg(QChar(u'A' + id - 1)));
        // With nowait a lock conflict raises an error at once instead of hanging the test, and
        // rec_version lets a reader see the last committed row while another transaction holds a
        // newer one.
        tr.setParams({"read_committed", "rec_version", "nowait"});
        trW.setParams({"read_committed", "rec_version", "nowait"});
        parts.setDatabase(&db);
        parts.setTransaction(&tr);
        parts.setSql("select ID, ART, COST, NOTE from TST_PARTS order by ID");
        // NOTE is not in this statement, so tests can change it from outside without the dataset
        // overwriting it.
        upd.modifySql().setText("update TST_PARTS set ID = :ID, ART = :ART, COST = :COST where ID = :OLD_ID");
        upd.insertSql().setText("insert into TST_PARTS (ID, ART, COST) values (:ID, :ART, :COST)");
        upd.deleteSql().setText("delete from TST_PARTS where ID = :OLD_ID");
        upd.refreshSql().setText("select ID, ART, COST, NOTE from TST_PARTS where ID = :ID");
        parts.setUpdateObject(&upd);
        parts.open();
    }

    void TearDown() override
    {
        // A test may end with trW still open, so its work is dropped before the dataset closes and
        // the base fixture cleans up.
        trW.rollbackIfActive();
        parts.close();
        DbTest::TearDown();
    }

    // A statement in a transaction of its own, committed.
    void run(const QString &sql)
    {
        Transaction own(db);
        Statement st(own, sql);
        st.execute();
        own.commit();
    }

    // What a new reader sees: "ID ART NOTE" per row, committed data only.
    QStringList committedRows()
    {
        Transaction own(db);
        Statement st(own, "select ID, ART, NOTE from TST_PARTS order by ID");
        st.execute();
        QStringList rows;
        // The trim removes the blank left by a null NOTE, so an untouched row reads "1 A-1".
        while (st.fetch())
            rows << QStringLiteral("%1 %2 %3").arg(st.value(0).asString(), st.value(1).asString(), st.value(2).asString()).trimmed();
        own.commit();
        return rows;
    }

    // Members are destroyed in reverse order, so upd and parts go before the transaction they may
    // still point to.
    Transaction trW{db};
    QueryDataSet parts;
    TvhIBUpdateSQL upd;
};

TEST_F(UpdateSqlTest, OldParametersTakeOldValuesInAnyCase)
{
    for (const char *oldName : {"OLD_ID", "old_id", "Old_Id"}) {
        upd.modifySql().setText(QStringLiteral("update TST_PARTS set ID = :ID, ART = :ART where ID = :%1").arg(oldName));
        parts.edit();
        parts.fieldByName("ID").setAsInteger(10);
        // Called directly, without Apply, so the statement is not narrowed to the changed columns
        // and ART keeps its parameter. Nothing is executed, and the cancel below restores ID 1 for
        // the next spelling.
        upd.SetParamsW(UpdateKind::Modify);
        QueryDataSet *query = upd.GetQueryW(UpdateKind::Modify);
        EXPECT_EQ(query->param(oldName).asInt(), 1) << oldName;
        EXPECT_EQ(query->param("ID").asInt(), 10) << oldName;
        EXPECT_EQ(query->param("ART").asString(), "A-1") << oldName; // not changed: the old value
        parts.cancel();
    }
}

TEST_F(UpdateSqlTest, ParameterWithoutFieldKeepsItsValue)
{
    upd.insertSql().setText("insert into TST_PARTS (ID, ART, NOTE) values (:ID, :ART, :NOTE_TEXT)");
    // Must follow the setText above, because a new text clears the parameters of an existing
    // query. No field is called NOTE_TEXT, so SetParamsW passes over it and both inserts store
    // "kept".
    upd.GetQueryW(UpdateKind::Insert)->setParam("NOTE_TEXT", Value("kept"));
    parts.appendRecord({Value(4), Value("D-4")});
    parts.appendRecord({Value(5), Value("E-5")});
    // Without an update transaction the inserts ran in tr, so a new reader sees them only after
    // this commit.
    tr.commit();
    EXPECT_EQ(committedRows().mid(3), QStringList({"4 D-4 kept", "5 E-5 kept"}));
}

TEST_F(UpdateSqlTest, AutoCommitStartsAndCommitsTheUpdateTransaction)
{
    upd.SetUpdateTransaction(&trW);
    upd.AutoCommit = true;
    // ExecSQLW has to start the transaction itself; an already active one would not prove that.
    ASSERT_FALSE(trW.isActive());
    parts.edit();
    parts.fieldByName("ART").setAsString("A-1x");
    parts.post(); // one Apply
    EXPECT_FALSE(trW.isActive());
    EXPECT_EQ(committedRows().first(), "1 A-1x");
    EXPECT_EQ(upd.GetQueryW(UpdateKind::Modify)->transaction(), &trW);
}

TEST_F(UpdateSqlTest, FailingStatementStillCommitsThenRaises)
{
    upd.SetUpdateTransaction(&trW);
    upd.AutoCommit = true;
    Statement before(trW, "update TST_PARTS set NOTE = 'before' where ID = 2");
    before.execute(); // trW is active with a change not yet committed
    parts.append();
    // The failing insert leaves through the catch branch of ExecSQLW, which commits. The note on
    // row 2 is therefore stored although the statement after it failed.
    parts.fieldByName("ID").setAsInteger(1); // a duplicate key
    EXPECT_THROW(parts.post(), DbError);
    EXPECT_FALSE(trW.isActive());
    EXPECT_EQ(committedRows()[1], "2 B-2 before");
    // The refused record stays in the editor, so the user could correct the key and post again.
    EXPECT_EQ(parts.state(), DataSetState::Insert);
    parts.cancel();
}

// Another user deleted the rows: a change of one is refused, its delete goes through.
TEST_F(UpdateSqlTest, AVanishedRowRefusesItsChangeAndAcceptsItsDelete)
{
    upd.SetUpdateTransaction(&trW);
    upd.AutoCommit = true;
    // parts was opened before this, so it still holds all three rows and can edit or delete the
    // missing ones.
    run("delete from TST_PARTS where ID in (1, 3)");
    parts.edit();
    parts.fieldByName("ART").setAsString("gone");
    EXPECT_THROW(parts.post(), TRowChangedError);
    parts.cancel();
    parts.last();
    EXPECT_NO_THROW(parts.deleteRecord());
    // The dataset dropped row 3 but still shows row 1, which the table no longer has.
    EXPECT_EQ(parts.recordCount(), 2);
    EXPECT_EQ(committedRows(), QStringList({"2 B-2"}));
}

// Two datasets read row 2; the other writes first. This one's write goes through only while the
// columns it changes still hold what it read, and keeps what the other wrote in the rest.
TEST_F(UpdateSqlTest, TheSecondWriteOfARowIsRefusedWhereTheFirstChangedItsColumns)
{
    struct Case {
        const char *name;
        const char *otherColumn; // what the other dataset changes, to what
        const char *otherValue;
        const char *column; // what this one changes
        bool written;
        const char *stored; // row 2 afterwards: ID ART COST in cents
    } cases[] = {
        {"same column", "ART", "B-other", "ART", false, "2 B-other 250"},
        {"another column", "COST", "7", "ART", true, "2 B-mine 700"},
        {"same column, same value", "ART", "B-2", "ART", true, "2 B-mine 250"},
        {"number column", "COST", "7", "COST", false, "2 B-2 700"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts row 2 back for each case; the reopening after it makes the dataset's old values
        // match.
        run("update TST_PARTS set ART = 'B-2', COST = 2.5 where ID = 2");
        parts.close();
        parts.open();
        ASSERT_TRUE(parts.locate("ID", Value(2)));

        Transaction otherTr(db);
        otherTr.setParams({"read_committed", "rec_version", "nowait"});
        QueryDataSet other;
        other.setDatabase(&db);
        other.setTransaction(&otherTr);
        other.setSql("select ID, ART, COST, NOTE from TST_PARTS order by ID");
        TvhIBUpdateSQL otherUpd;
        // The other dataset uses the same statement text, so both sides narrow their updates by
        // the same rule.
        otherUpd.modifySql().setText(upd.modifySql().text());
        otherUpd.SetUpdateTransaction(&otherTr);
        otherUpd.AutoCommit = true;
        other.setUpdateObject(&otherUpd);
        other.open();
        ASSERT_TRUE(other.locate("ID", Value(2)));
        other.edit();
        other.fieldByName(c.otherColumn).setAsString(c.otherValue);
        other.post();
        // The other side has committed through AutoCommit by now, so this one's write meets a
        // stored change and not a lock.
        other.close();

        upd.SetUpdateTransaction(&trW);
        upd.AutoCommit = true;
        parts.edit();
        parts.fieldByName(c.column).setAsString(QString(c.column) == "ART" ? "B-mine" : "9");
        if (c.written) {
            EXPECT_NO_THROW(parts.post());
        } else {
            EXPECT_THROW(parts.post(), TRowChangedError);
            // A refused post leaves the record in edit, which has to end before the next case
            // closes and reopens the dataset.
            parts.cancel();
        }
        Transaction own(db);
        // Casting to cents gives a whole number, so the comparison does not depend on how the
        // driver prints decimals: 2.50 reads 250.
        Statement st(own, "select ID, ART, cast(COST * 100 as integer) from TST_PARTS where ID = 2");
        st.execute();
        ASSERT_TRUE(st.fetch());
        EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(st.value(0).asString(), st.value(1).asString(), st.value(2).asString()),
                  QString(c.stored));
        own.commit();
    }
}

TEST_F(UpdateSqlTest, SetDataSetTakesOverTheNonEmptyStatements)
{
    QueryDataSet *modify = upd.GetQueryW(UpdateKind::Modify);
    // The new modify statement has a parameter ART too, so a value left over would show below.
    modify->setParam("ART", Value("stale"));
    SqlDataSet carrier;
    carrier.setSelectSql("select ID, ART from TST_PARTS");
    carrier.setModifySql("update TST_PARTS set ART = :ART where ID = :OLD_ID");
    carrier.setDeleteSql("delete from TST_PARTS where ID = :OLD_ID and 1 = 1");
    carrier.setRefreshSql("select ID, ART from TST_PARTS where ID = :ID");
    const QString insertBefore = upd.insertSql().text();

    // Attaching through the dataset takes the same path as production code: it reaches SetDataSet,
    // which moves the statements over and clears them in the carrier.
    carrier.setUpdateObject(&upd);
    EXPECT_EQ(upd.dataSet(), &carrier);
    // An update object serves one dataset at a time, so the former one is released.
    EXPECT_EQ(parts.updateObject(), nullptr);
    EXPECT_EQ(upd.insertSql().text(), insertBefore); // the dataset's insert statement was empty
    EXPECT_EQ(upd.modifySql().text(), "update TST_PARTS set ART = :ART where ID = :OLD_ID");
    EXPECT_EQ(upd.deleteSql().text(), "delete from TST_PARTS where ID = :OLD_ID and 1 = 1");
    EXPECT_EQ(upd.refreshSql().text(), "select ID, ART from TST_PARTS where ID = :ID");
    EXPECT_TRUE(carrier.modifySql().isEmpty());
    EXPECT_TRUE(carrier.deleteSql().isEmpty());
    EXPECT_TRUE(carrier.refreshSql().isEmpty());
    // The existing query follows its statement list and forgets its parameters.
    EXPECT_EQ(modify->sql(), "update TST_PARTS set ART = :ART where ID = :OLD_ID");
    EXPECT_TRUE(modify->param("ART").isNull());

    // A text the update object does not own must leave its queries alone, since SQLChangedW goes
    // by address.
    vh::db::SqlText unrelated;
    unrelated.setText("select 1 from RDB$DATABASE");
    upd.SQLChangedW(unrelated);
    EXPECT_EQ(modify->sql(), "update TST_PARTS set ART = :ART where ID = :OLD_ID");
}

TEST_F(UpdateSqlTest, RemovingTheUpdateTransactionRebindsToTheDataSet)
{
    // Made on the heap so that the test can destroy it while the update object still points to it.
    auto *trOwn = new Transaction(db);
    upd.SetUpdateTransaction(trOwn);
    // This loop also creates the queries, so the deletion below has existing ones to rebind.
    for (UpdateKind kind : {UpdateKind::Modify, UpdateKind::Insert, UpdateKind::Delete})
        EXPECT_EQ(upd.GetQueryW(kind)->transaction(), trOwn);
    delete trOwn;
    EXPECT_EQ(upd.UpdateTransaction(), nullptr);
    for (UpdateKind kind : {UpdateKind::Modify, UpdateKind::Insert, UpdateKind::Delete}) {
        EXPECT_EQ(upd.GetQueryW(kind)->transaction(), &tr);
        EXPECT_EQ(upd.GetQueryW(kind)->database(), &db);
    }
    parts.edit();
    parts.fieldByName("ART").setAsString("in tr");
    parts.post();
    // After the fallback the write belongs to tr, so committing tr is what makes it visible.
    tr.commit();
    EXPECT_EQ(committedRows().first(), "1 in tr");
}

TEST_F(UpdateSqlTest, ApplyUpdatesCommitsReopensAndReturnsToTheLastRecord)
{
    parts.setCachedUpdates(true);
    upd.SetUpdateTransaction(&trW);
    upd.ReopenDataset = true;
    upd.GotoLastRecord = true;
    parts.edit();
    parts.fieldByName("ART").setAsString("A-1x");
    parts.post();
    // Row 2 becomes current, which is the record ApplyUpdates must come back to.
    parts.next();
    parts.edit();
    parts.fieldByName("ART").setAsString("B-2x");
    parts.post();
    EXPECT_EQ(committedRows().first(), "1 A-1"); // nothing written yet
    int opens = 0;
    // Hooked after the first open, so the count covers ApplyUpdates alone.
    parts.afterOpen = [&](DataSet &) { ++opens; };

    upd.ApplyUpdates();
    // AutoCommit is off here, so the commit comes from ApplyUpdates itself, once both rows are
    // written.
    EXPECT_FALSE(trW.isActive());
    EXPECT_EQ(committedRows().mid(0, 2), QStringList({"1 A-1x", "2 B-2x"}));
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(parts.fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(parts.fieldByName("ART").asString(), "B-2x");
    EXPECT_FALSE(parts.updatesPending());

    upd.GotoLastRecord = false;
    upd.ApplyUpdates();
    // Reopening puts the dataset on its first row, and without GotoLastRecord it stays there.
    EXPECT_EQ(parts.fieldByName("ID").asInteger(), 1);
}

TEST_F(UpdateSqlTest, ApplyingFromTheDataSetsOwnEventsAfterPostAndDelete)
{
    parts.setCachedUpdates(true);
    upd.SetUpdateTransaction(&trW);
    upd.ReopenDataset = true;
    upd.GotoLastRecord = true;
    // The handlers close and reopen the dataset while its own post or delete is still finishing,
    // so the dataset has to stand being reopened from inside an event.
    parts.afterPost = [this](DataSet &) { upd.ApplyUpdates(); };
    parts.afterDelete = [this](DataSet &) { upd.ApplyUpdates(); };
    parts.last();
    parts.edit();
    parts.fieldByName("ART").setAsString("C-3x");
    parts.post();
    EXPECT_EQ(parts.fieldByName("ART").asString(), "C-3x");
    parts.first();
    parts.deleteRecord();
    parts.append();
    parts.fieldByName("ID").setAsInteger(7);
    parts.post();
    // Row 7 has neither ART nor NOTE, so the trimmed text is the bare number.
    EXPECT_EQ(committedRows(), QStringList({"2 B-2", "3 C-3x", "7"}));
    EXPECT_EQ(parts.recordCount(), 3);
    EXPECT_EQ(parts.fieldByName("ID").asInteger(), 7); // back on the appended row after reopening
    EXPECT_FALSE(parts.updatesPending());
}

TEST_F(UpdateSqlTest, CachedUpdatesRunInOneTransaction)
{
    parts.setCachedUpdates(true);
    upd.SetUpdateTransaction(&trW);
    parts.edit();
    parts.fieldByName("ART").setAsString("A-1x");
    parts.post();
    parts.append();
    parts.fieldByName("ID").setAsInteger(2); // a duplicate key: the second change fails
    // In cached mode this does not reach the database, so the duplicate key goes unnoticed until
    // the apply.
    parts.post();
    // The error leaves ApplyUpdates before its commit and refresh, so the changes stay in the
    // cache for another try.
    EXPECT_THROW(upd.ApplyUpdates(), DbError);
    EXPECT_FALSE(trW.isActive()); // the apply started it and took its first change back with it
    EXPECT_EQ(committedRows().first(), "1 A-1");
    EXPECT_TRUE(parts.updatesPending());

    upd.CancelUpdates();
    EXPECT_FALSE(parts.updatesPending());
    // Cancelling removes the appended row and gives row 1 its old ART back.
    EXPECT_EQ(parts.recordCount(), 3);
    parts.first();
    EXPECT_EQ(parts.fieldByName("ART").asString(), "A-1");
    EXPECT_FALSE(trW.isActive());
}

TEST_F(UpdateSqlTest, ApplyUpdatesRefreshesTheCurrentRecord)
{
    upd.SetUpdateTransaction(&trW);
    parts.locate("ID", Value(3));
    run("update TST_PARTS set ART = 'C-3 new', NOTE = 'by another user' where ID = 3");
    // Nothing is cached and trW was never started, so the apply and commit are both skipped and
    // the refresh remains.
    upd.ApplyUpdates();
    EXPECT_EQ(parts.fieldByName("ART").asString(), "C-3 new");
    EXPECT_EQ(parts.fieldByName("NOTE").asString(), "by another user");
    // The old value must be refreshed as well: the next modify compares it with the stored column
    // and would be refused for a change the user has already seen.
    EXPECT_EQ(parts.fieldByName("ART").oldValue().asString(), "C-3 new");
}

TEST_F(UpdateSqlTest, CancelUpdatesWithoutCacheRollsTheUpdateTransactionBack)
{
    upd.SetUpdateTransaction(&trW);
    parts.edit();
    parts.fieldByName("ART").setAsString("undo me");
    parts.post();
    // Without AutoCommit the post leaves its transaction open, which is what CancelUpdates needs
    // to have something to take back.
    EXPECT_TRUE(trW.isActive());
    upd.CancelUpdates();
    EXPECT_FALSE(trW.isActive());
    EXPECT_EQ(committedRows().first(), "1 A-1");
}

// A cached apply with AutoCommit commits once, after its last statement; a failing one writes
// nothing, leaves every change pending and the update transaction as it was.
TEST_F(UpdateSqlTest, CachedApplyWithAutoCommitIsAllOrNothing)
{
    for (bool busyBefore : {false, true}) {
        SCOPED_TRACE(busyBefore ? "transaction busy before" : "transaction idle before");
        parts.setCachedUpdates(true);
        upd.SetUpdateTransaction(&trW);
        upd.AutoCommit = true;
        // Declared outside the branch so that the statement lives until the end of the round.
        std::unique_ptr<Statement> before;
        if (busyBefore) {
            before = std::make_unique<Statement>(trW, "update TST_PARTS set NOTE = 'before' where ID = 3");
            before->execute();
        }
        for (int id : {4, 2, 5}) // the second is a duplicate key
            parts.appendRecord({Value(id), Value(QStringLiteral("N-%1").arg(id))});
        EXPECT_THROW(upd.ApplyUpdates(), DbError);
        // In the busy round the note on row 3 is written but not committed, so a new reader does
        // not see it in either round.
        EXPECT_EQ(committedRows(), QStringList({"1 A-1", "2 B-2", "3 C-3"}));
        EXPECT_EQ(trW.isActive(), busyBefore);
        int pending = 0;
        for (int row = 0; row < parts.recordCount(); ++row)
            pending += parts.statusAt(row) == UpdateStatus::Inserted;
        // All three count as inserted again, including row 4, whose statement had succeeded before
        // the failure.
        EXPECT_EQ(pending, 3);

        parts.locate("ART", Value("N-2"));
        parts.edit();
        // The duplicate key 2 becomes 6, so the second apply can finish; it ends with the row "6
        // N-2".
        parts.fieldByName("ID").setAsInteger(6);
        parts.post();
        upd.ApplyUpdates();
        // The commit takes the earlier note along when the transaction was busy, which is why row
        // 3 differs between the rounds.
        EXPECT_FALSE(trW.isActive());
        EXPECT_FALSE(parts.updatesPending());
        EXPECT_EQ(committedRows(), QStringList({"1 A-1", "2 B-2", QString(busyBefore ? "3 C-3 before" : "3 C-3"),
                                                "4 N-4", "5 N-5", "6 N-2"}));
        // Back to the three seeded rows, reread by the reopening, so that the second round starts
        // like the first.
        run("delete from TST_PARTS where ID > 3");
        run("update TST_PARTS set NOTE = null");
        parts.close();
        parts.open();
    }
}

// The dataset counts applied changes as saved only when the update transaction commits.
TEST_F(UpdateSqlTest, RollingBackAnAppliedChangeMakesItPendingAgain)
{
    parts.setCachedUpdates(true);
    upd.SetUpdateTransaction(&trW);
    parts.edit();
    parts.fieldByName("ART").setAsString("A-1x");
    parts.post();
    // Called on the dataset and not on the update object, so the change is written but nothing
    // commits it.
    parts.applyUpdates();
    EXPECT_FALSE(parts.updatesPending());
    trW.rollback();
    EXPECT_TRUE(parts.updatesPending());
    EXPECT_EQ(committedRows().first(), "1 A-1");
    // The change went back to pending with its values, so applying again writes it, and this time
    // the commit follows.
    upd.ApplyUpdates();
    EXPECT_FALSE(parts.updatesPending());
    EXPECT_EQ(committedRows().first(), "1 A-1x");
}

} // namespace
