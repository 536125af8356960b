/*
 * Runs query datasets and datasets with their own write statements against a test database, from
 * opening and typed fields to cached changes that survive a rollback. Datasets work in the shared
 * transaction tr, while setup and checks use short transactions of their own. A check therefore
 * sees a dataset's writes only after tr has been committed, and most tests follow that order:
 * change through fields, post or apply, commit, compare. The last group of tests keeps changes
 * cached and follows their pending state through apply, commit and rollback.
 */
#include "platform/dataset/DbDataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "testsupport/DbFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

using namespace vh::db;

namespace {

// TST_WINS 1 "first", 2 "second"; TST_ELEMS: two bars of window 1, one of window 2.
class DbDataSetTest : public vh::test::DbTest {
protected:
    bool withDemoData() const override { return false; }

    void SetUp() override
    {
        // The base comes first, since run() needs its open database.
        DbTest::SetUp();
        run("create table TST_WINS (ID integer not null primary key, DESCR varchar(30), W numeric(15,2), DT date)");
        run("create table TST_ELEMS (ID integer not null primary key, WIN integer, N integer)");
        run("create generator GEN_TST_ELEMS_ID");
        run("insert into TST_WINS values (1, 'first', 1200.5, '2024-03-01')");
        run("insert into TST_WINS values (2, 'second', null, null)");
        run("insert into TST_ELEMS values (1, 1, 1)");
        run("insert into TST_ELEMS values (2, 1, 2)");
        run("insert into TST_ELEMS values (3, 2, 1)");
        // Matches the highest ID inserted above, so the next generated one is 4.
        run("set generator GEN_TST_ELEMS_ID to 3");
        // Read committed lets tr see what run() commits meanwhile. With nowait a lock conflict
        // raises an error at once instead of hanging the test.
        tr.setParams({"read_committed", "rec_version", "nowait"});
    }

    // Each statement is committed by itself, because Firebird lets a new table be used only after
    // the transaction that created it has committed.
    void run(const QString &sql)
    {
        Transaction own(db);
        Statement st(own, sql);
        st.execute();
        own.commit();
    }

    // Reads in a separate transaction, so uncommitted work of tr does not show. Cells are joined
    // by a blank and the row is trimmed, which makes a trailing null vanish: ID 3 with a null W
    // gives "3 third".
    QStringList committed(const QString &sql)
    {
        Transaction own(db);
        Statement st(own, sql);
        st.execute();
        QStringList rows;
        while (st.fetch()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i)
                cells << st.value(i).asString();
            rows << cells.join(u' ').trimmed();
        }
        own.commit();
        return rows;
    }

    // A template because it serves both QueryDataSet and SqlDataSet.
    template <typename T> void bind(T &ds)
    {
        ds.setDatabase(&db);
        ds.setTransaction(&tr);
    }
};

TEST_F(DbDataSetTest, OpensWithParametersAndTypedFields)
{
    QueryDataSet q;
    bind(q);
    q.setSql("select ID, DESCR, W, DT from TST_WINS where ID >= :FROM_ID order by ID");
    EXPECT_EQ(q.paramNames(), QStringList({"FROM_ID"}));
    EXPECT_THROW(q.setParam("NOPE", Value(1)), DbError);
    // Parameter names ignore letter case; the unknown name above is refused.
    q.setParam("from_id", Value(1));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("DESCR").dataType(), FieldType::VarChar);
    EXPECT_EQ(q.fieldByName("DESCR").size(), 30);
    EXPECT_EQ(q.fieldByName("W").dataType(), FieldType::Numeric);
    EXPECT_EQ(q.fieldByName("W").scale(), 2);
    // Follows from the column being declared not null.
    EXPECT_TRUE(q.fieldByName("ID").required());
    EXPECT_DOUBLE_EQ(q.fieldByName("W").asFloat(), 1200.5);
    EXPECT_EQ(q.fieldByName("DT").asDateTime().date(), QDate(2024, 3, 1));
    q.next();
    EXPECT_TRUE(q.fieldByName("W").isNull());

    // Code that holds a Field pointer depends on it staying valid when the dataset is closed and
    // opened again.
    Field *descr = &q.fieldByName("DESCR");
    q.close();
    q.setParam("FROM_ID", Value(2));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(&q.fieldByName("DESCR"), descr); // fields survive reopening
    EXPECT_THROW(q.edit(), DbError);           // no statements: read only

    // Setting the same text again reads with the parameters given since.
    q.setSql("select ID, DESCR, W, DT from TST_WINS where ID >= :FROM_ID order by ID");
    q.setParam("FROM_ID", Value(1));
    q.open();
    EXPECT_EQ(q.recordCount(), 2);

    // The same column names with other types: the kept fields take the new types.
    q.close();
    // ID and DESCR swap their columns, so the types move between fields that keep their names;
    // "order by 2" sorts by the integer. FROM_ID is not set again: its value 1 carries over
    // because the new text names the same parameter.
    q.setSql("select DESCR as ID, ID as DESCR, W, DT from TST_WINS where ID >= :FROM_ID order by 2");
    q.open();
    EXPECT_EQ(&q.fieldByName("DESCR"), descr);
    EXPECT_EQ(q.fieldByName("ID").dataType(), FieldType::VarChar);
    EXPECT_EQ(q.fieldByName("DESCR").dataType(), FieldType::Integer);
    EXPECT_EQ(q.fieldByName("DESCR").asInteger(), 1);

    q.close();
    q.setSql("select ID from TST_WINS where ID = :ONE_ID"); // a new text names its own parameters
    EXPECT_EQ(q.paramNames(), QStringList({"ONE_ID"}));
    EXPECT_THROW(q.setParam("FROM_ID", Value(1)), DbError);
    q.setParam("ONE_ID", Value(2));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_F(DbDataSetTest, RefusesToOpenWithoutTransactionOrRows)
{
    QueryDataSet q;
    q.setSql("select ID from TST_WINS");
    // Nothing is bound yet, and the failed open must leave the dataset inactive.
    EXPECT_THROW(q.open(), DbError);
    EXPECT_FALSE(q.active());
    bind(q);
    q.setSql("update TST_WINS set DESCR = 'x' where ID = 0");
    EXPECT_THROW(q.open(), DbError);
    // The text that open() refuses for returning no rows runs here. No window has ID 0, so the
    // count is 0.
    q.execSql();
    EXPECT_EQ(q.rowsAffected(), 0);
}

TEST_F(DbDataSetTest, OwnStatementsWriteAndRefresh)
{
    SqlDataSet wins;
    bind(wins);
    wins.setSelectSql("select ID, DESCR, W from TST_WINS order by ID");
    // The prefix OLD_ asks for the value from before the edit. The condition thus finds the row
    // even if its key was changed; the plain names give the current values.
    wins.setModifySql("update TST_WINS set DESCR = :DESCR, W = :W where ID = :OLD_ID");
    wins.setInsertSql("insert into TST_WINS (ID, DESCR) values (:ID, :DESCR)");
    wins.setDeleteSql("delete from TST_WINS where ID = :OLD_ID");
    wins.setRefreshSql("select DESCR, W from TST_WINS where ID = :ID");
    wins.open();
    wins.edit();
    // The column has two decimals, so 99,125 is stored rounded as 99,13.
    wins.fieldByName("W").setAsString("99,125");
    wins.post();
    // Two values for three fields: W is left null, and the insert statement does not name it
    // either.
    wins.appendRecord({Value(3), Value("third")});
    wins.first();
    wins.next();
    wins.deleteRecord();
    tr.commit();
    EXPECT_EQ(committed("select ID, DESCR, W from TST_WINS order by ID"), QStringList({"1 first 99,13", "3 third"}));

    // The change comes from another transaction. refresh() reads the current record again through
    // the refresh statement and must not mark it as modified.
    run("update TST_WINS set DESCR = 'changed' where ID = 3");
    wins.last();
    wins.refresh();
    EXPECT_EQ(wins.fieldByName("DESCR").asString(), "changed");
    EXPECT_EQ(wins.updateStatus(), UpdateStatus::Unmodified);
}

// A number outside its column's range is refused by the field, as an over-long text is: nothing is
// stored, and the value the record held stays. Boundary values reach the database unchanged.
TEST_F(DbDataSetTest, NumbersOutsideTheirColumnAreRefused)
{
    // Exact numerics are held as scaled integers, and the range tested is that of the integer, not
    // of the declared digits: numeric(4,2) sits in 16 bits and reaches 327,67, numeric(9,3) sits
    // in 32 bits, the two wider ones in 64.
    run("create table TST_NUMS (ID integer not null primary key, S smallint, I integer, B bigint, "
        "N4 numeric(4,2), N9 numeric(9,3), N15 numeric(15,2), D18 decimal(18,4), F float, DP double precision)");
    run("insert into TST_NUMS values (1, 7, 7, 7, 7, 7, 7, 7, 7, 7)");
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Values come as integers, texts, doubles and scaled numbers, since each converts by its own
    // route. Rounding precedes the range check: -2147483.6485 becomes -2147483.649 in N9, just
    // outside, while cutting it would have fitted. Scaling may overflow too: 92233720368547759
    // fits 64 bits, but times 100 for N15 it does not. F expects the nearest single-precision
    // number, not 1e38 itself.
    struct Case {
        const char *field;
        Value typed;
        std::optional<Value> stored; // none: refused
    } cases[] = {
        {"S", Value(32767), Value(32767)},
        {"S", Value("-32768"), Value(-32768)},
        {"S", Value(32768), std::nullopt},
        {"S", Value("-32769"), std::nullopt},
        {"S", Value(40000.0), std::nullopt},
        {"I", Value("2147483647"), Value(2147483647)},
        {"I", Value(-2147483648.0), Value(qint64(-2147483648LL))},
        {"I", Value("3000000000"), std::nullopt},
        {"I", Value(qint64(-2147483649LL)), std::nullopt},
        {"I", Value(1e10), std::nullopt},
        {"B", Value("9223372036854775807"), Value(std::numeric_limits<qint64>::max())},
        {"B", Value("9223372036854775808"), std::nullopt},
        {"B", Value("-99999999999999999999"), std::nullopt},
        {"B", Value(1e19), std::nullopt},
        {"B", Value(kNaN), std::nullopt},
        {"N4", Value("327,67"), Value::scaled(32767, 2)},
        {"N4", Value(-327.68), Value::scaled(-32768, 2)},
        {"N4", Value("327,68"), std::nullopt},
        {"N4", Value(1000), std::nullopt},
        {"N9", Value("2147483,647"), Value::scaled(2147483647, 3)},
        {"N9", Value(2147483.648), std::nullopt},
        {"N9", Value::scaled(-21474836485, 4), std::nullopt},
        {"N15", Value("90000000000000000"), Value::scaled(9000000000000000000, 2)},
        {"N15", Value::scaled(922337203685477580, 1), Value::scaled(9223372036854775800, 2)},
        {"N15", Value(1e20), std::nullopt},
        {"N15", Value(qint64(92233720368547759)), std::nullopt},
        {"D18", Value::scaled(std::numeric_limits<qint64>::min(), 4),
         Value::scaled(std::numeric_limits<qint64>::min(), 4)},
        {"D18", Value(qint64(922337203685478)), std::nullopt},
        {"D18", Value("-1e15"), std::nullopt},
        {"F", Value(1e38), Value(static_cast<double>(1e38f))},
        {"F", Value(-3.5e38), std::nullopt},
        {"F", Value(kInfinity), std::nullopt},
        {"DP", Value(1.7e308), Value(1.7e308)},
        {"DP", Value(-kInfinity), std::nullopt},
        {"DP", Value(kNaN), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.typed.asString().toStdString());
        SqlDataSet nums;
        bind(nums);
        nums.setSelectSql(QStringLiteral("select ID, %1 from TST_NUMS").arg(c.field));
        nums.setModifySql(QStringLiteral("update TST_NUMS set %1 = :%1 where ID = :OLD_ID").arg(c.field));
        nums.open();
        Field &field = nums.fieldByName(c.field);
        // Kept as the expected content for the case that the new value is refused.
        const Value before = field.value();
        nums.edit();
        // Both outcomes are checked: an accepted value must have a stored one listed, a refused
        // one must have none. The refusal comes from setValue(), so post() is not reached and the
        // edit has to be cancelled.
        try {
            field.setValue(c.typed);
            EXPECT_TRUE(c.stored) << "accepted as " << field.asString().toStdString();
            nums.post();
        } catch (const DbError &e) {
            EXPECT_FALSE(c.stored) << e.message().toStdString();
            EXPECT_EQ(e.message(), QStringLiteral("Поле %1: число вне допустимого диапазона").arg(c.field));
            EXPECT_EQ(field.value(), before);
            nums.cancel();
        }
        // Ends tr before the other transactions read and then reset the row; they would otherwise
        // miss the posted value or run into its lock.
        tr.commit();
        Transaction own(db);
        Statement st(own, QStringLiteral("select %1 from TST_NUMS").arg(c.field));
        st.execute();
        ASSERT_TRUE(st.fetch());
        // After a refusal the table must still hold the old value.
        EXPECT_EQ(st.value(0), c.stored.value_or(before));
        run(QStringLiteral("update TST_NUMS set %1 = 7").arg(c.field));
    }
}

// On a UTF8 connection a character takes up to four bytes: the length a field allows is counted
// in characters all the same, for columns of either character set.
TEST_F(DbDataSetTest, TextLengthIsCountedInCharactersOnAUtf8Connection)
{
    run("create table TST_TEXTS (ID integer not null primary key, W varchar(10), U varchar(10) character set utf8, "
        "C char(10))");
    run("insert into TST_TEXTS values (1, 'w', 'u', 'c')");
    Database utf8;
    utf8.setDatabaseName(path);
    utf8.setParams({"user_name=SYSDBA", "lc_ctype=UTF8"});
    utf8.open();
    // Declared after its database, so it is destroyed before the connection it works on.
    Transaction utf8Tr(utf8);
    // One character, yet four bytes in UTF-8 and two units in a QString: ten of them have a size()
    // of 20 and must still fit a field of ten.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        const char *field;
        QString text;
        bool fits;
    } cases[] = {
        {"W", QString(10, u'ж'), true},   {"W", QString(11, u'ж'), false}, {"W", QString(11, u'x'), false},
        {"U", QString(10, u'ж'), true},   {"U", QString(11, u'ж'), false}, {"U", emoji.repeated(10), true},
        {"U", emoji.repeated(11), false}, {"C", QString(10, u'ж'), true},  {"C", QString(11, u'ж'), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.text.toStdString());
        SqlDataSet texts;
        texts.setDatabase(&utf8);
        texts.setTransaction(&utf8Tr);
        texts.setSelectSql(QStringLiteral("select ID, %1 from TST_TEXTS").arg(c.field));
        texts.setModifySql(QStringLiteral("update TST_TEXTS set %1 = :%1 where ID = :OLD_ID").arg(c.field));
        texts.open();
        Field &field = texts.fieldByName(c.field);
        EXPECT_EQ(field.size(), 10);
        // A CHAR reads as its ten characters, not padded to the forty bytes they may take.
        EXPECT_LE(characterCount(field.asString()), 10);
        texts.edit();
        try {
            field.setAsString(c.text);
            EXPECT_TRUE(c.fits);
            texts.post();
            utf8Tr.commit();
            // Reopening after the commit compares what the table returns, not what the field still
            // held.
            texts.open();
            EXPECT_EQ(texts.fieldByName(c.field).asString(), c.text);
        } catch (const DbError &e) {
            EXPECT_FALSE(c.fits) << e.message().toStdString();
            EXPECT_EQ(e.message(), QStringLiteral("Поле %1: текст длиннее 10 символов").arg(c.field));
            texts.cancel();
        }
        // The select alone has started a transaction in either branch; ending it gives the next
        // case a fresh one.
        utf8Tr.rollbackIfActive();
    }
}

TEST_F(DbDataSetTest, GeneratorFillsNewRecords)
{
    SqlDataSet elems;
    bind(elems);
    elems.setSelectSql("select ID, WIN, N from TST_ELEMS order by ID");
    elems.setInsertSql("insert into TST_ELEMS (ID, WIN, N) values (:ID, :WIN, :N)");
    elems.setGeneratorField("ID", "GEN_TST_ELEMS_ID");
    elems.open();
    elems.append();
    // The number is drawn when the record is appended, not when it is posted, so it can be read
    // before the write.
    EXPECT_EQ(elems.fieldByName("ID").asInteger(), 4);
    EXPECT_FALSE(elems.modified()); // defaults alone do not make a record worth posting
    elems.fieldByName("WIN").setAsInteger(2);
    elems.post();
    tr.commit();
    EXPECT_EQ(committed("select ID, WIN from TST_ELEMS where ID = 4"), QStringList({"4 2"}));
}

// The writes of a dataset are prepared once per transaction. Whatever ends it (commit,
// rollback, the connection closing), the next write still goes to the table as written now,
// two datasets on one table keep their own rows, generated ids never repeat, and the table can
// be changed once the transaction is over.
TEST_F(DbDataSetTest, WritesStayRightWhateverEndsTheTransaction)
{
    // The selects leave the table alone, so that only the writes could hold it.
    const QString noRows = QStringLiteral("select cast(null as integer) ID, cast(null as integer) WIN, "
                                          "cast(null as integer) N%1 from RDB$DATABASE where 1 = 0");
    const auto elemsOn = [this, &noRows](SqlDataSet &ds) {
        bind(ds);
        // RDB$DATABASE is Firebird's one-row system table, and the false condition drops that row.
        // The casts give the fields their types, and %1 leaves room for a further column.
        ds.setSelectSql(noRows.arg(QString()));
        ds.setInsertSql("insert into TST_ELEMS (ID, WIN, N) values (:ID, :WIN, :N)");
        ds.setGeneratorField("ID", "GEN_TST_ELEMS_ID");
        ds.open();
    };
    SqlDataSet first, second;
    elemsOn(first);
    elemsOn(second);
    QList<qint64> ids;
    // Notes each ID as soon as it is drawn, so that numbers used up by rolled-back writes take
    // part in the uniqueness check.
    const auto write = [&ids](SqlDataSet &ds, int win, int n) {
        ds.append();
        ids << ds.fieldByName("ID").asInteger();
        ds.fieldByName("WIN").setAsInteger(win);
        ds.fieldByName("N").setAsInteger(n);
        ds.post();
    };
    // IDs up to 3 belong to the fixture. Generated IDs grow, so sorting by them gives the order of
    // writing.
    const QString stored = QStringLiteral("select WIN, N from TST_ELEMS where ID > 3 order by ID");

    write(first, 10, 1);
    write(second, 20, 1);
    write(first, 10, 2);
    tr.rollback();
    EXPECT_TRUE(committed(stored).isEmpty());

    // The datasets write in the reverse order after the rollback. A statement mixed up between
    // them, or left over from the ended transaction, would show in the values or the order.
    write(second, 20, 2);
    write(first, 10, 3);
    tr.commit();
    EXPECT_EQ(committed(stored), QStringList({"20 2", "10 3"}));

    write(first, 10, 4);
    db.close(); // takes the transaction's work with it
    db.open();
    // The same dataset goes on writing after the reconnection without being opened again. The row
    // with N 4 was lost with the closed connection, so it is absent from the list below.
    write(first, 10, 5);
    // The statement changes in the middle of a transaction that has already used the old one: 5 is
    // stored as it is, the following 6 as -6.
    first.setInsertSql("insert into TST_ELEMS (ID, WIN, N) values (:ID, :WIN, -:N)");
    write(first, 10, 6);
    tr.commit();
    EXPECT_EQ(committed(stored), QStringList({"20 2", "10 3", "10 5", "10 -6"}));

    QList<qint64> unique = ids;
    // std::unique drops only equal neighbours, so the list has to be sorted first.
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    EXPECT_EQ(unique.size(), ids.size()) << "generated ids repeat";

    // Works only if no prepared write still holds the table after the commit, although both
    // datasets are open.
    run("alter table TST_ELEMS add NOTE varchar(10)");
    first.setSelectSql(noRows.arg(QStringLiteral(", cast(null as varchar(10)) NOTE")));
    first.setInsertSql("insert into TST_ELEMS (ID, WIN, N, NOTE) values (:ID, :WIN, :N, :NOTE)");
    first.open();
    first.append();
    first.fieldByName("WIN").setAsInteger(30);
    first.fieldByName("NOTE").setAsString("new");
    first.post();
    tr.commit();
    EXPECT_EQ(committed("select WIN, NOTE from TST_ELEMS where NOTE is not null"), QStringList({"30 new"}));
    run("drop table TST_ELEMS");
}

TEST_F(DbDataSetTest, DetailReopensForTheMasterRecord)
{
    QueryDataSet wins;
    bind(wins);
    wins.setSql("select ID, DESCR from TST_WINS order by ID");
    QueryDataSet elems;
    bind(elems);
    // The parameter :ID is filled from the master's field of that name, so the window's ID selects
    // its elements.
    elems.setSql("select ID, N from TST_ELEMS where WIN = :ID order by N");
    elems.setMasterSource(&wins);
    int opens = 0;
    elems.afterOpen = [&](DataSet &) { ++opens; };

    elems.open(); // master closed: the parameter is NULL
    // A comparison with NULL matches no row, so the detail opens empty. That is the first open;
    // opening the master causes the second.
    EXPECT_TRUE(elems.isEmpty());
    wins.open();
    EXPECT_EQ(opens, 2); // one reopen for the master's first record
    EXPECT_EQ(elems.recordCount(), 2);
    wins.next();
    EXPECT_EQ(elems.recordCount(), 1);
    EXPECT_EQ(elems.fieldByName("ID").asInteger(), 3);
    const int before = opens;
    wins.next(); // already on the last record: nothing to follow
    // The detail reopens when the master's record changes, not on every call that might have moved
    // it.
    EXPECT_EQ(opens, before);
    wins.first();
    EXPECT_EQ(elems.recordCount(), 2);
    EXPECT_EQ(elems.param("ID").asInt(), 1);
}

// Cached changes of TST_WINS written by the dataset's own statements in tr.
class CachedApplyTest : public DbDataSetTest {
protected:
    void SetUp() override
    {
        DbDataSetTest::SetUp();
        bind(wins);
        wins.setSelectSql("select ID, DESCR from TST_WINS order by ID");
        // Writes the key as well, and finds the row by its old value, so a cached record may
        // change its ID.
        wins.setModifySql("update TST_WINS set ID = :ID, DESCR = :DESCR where ID = :OLD_ID");
        wins.setInsertSql("insert into TST_WINS (ID, DESCR) values (:ID, :DESCR)");
        wins.setDeleteSql("delete from TST_WINS where ID = :OLD_ID");
        wins.setCachedUpdates(true);
        wins.open();
    }

    // The dataset is closed while the database and transaction it uses are still set up by the
    // base.
    void TearDown() override
    {
        wins.close();
        DbDataSetTest::TearDown();
    }

    // Gives the ID with a letter for the state, such as "2M" for a modified window 2. The letters
    // are indexed by the number of the UpdateStatus and must keep its order. Deleted records are
    // not among the rows and do not appear here.
    QStringList statuses()
    {
        static const char *names[] = {"-", "M", "I", "D"};
        QStringList result;
        for (int row = 0; row < wins.recordCount(); ++row)
            result << QStringLiteral("%1%2").arg(wins.valueAt(row, 0).asString(), names[static_cast<int>(wins.statusAt(row))]);
        return result;
    }

    QStringList stored() { return committed("select ID, DESCR from TST_WINS order by ID"); }

    SqlDataSet wins;
};

TEST_F(CachedApplyTest, ApplyIsAllOrNothing)
{
    Statement before(tr, "update TST_WINS set DESCR = 'before' where ID = 2");
    before.execute(); // the transaction holds other work that the failed apply must keep
    for (int id : {3, 1, 4}) // the second breaks the primary key
        wins.appendRecord({Value(id), Value(QStringLiteral("new %1").arg(id))});
    // ID 3 is written and then 1 collides with the existing window. The write of 3 has to be
    // undone without rolling back tr, or the text 'before' would be lost as well.
    EXPECT_THROW(wins.applyUpdates(), DbError);
    EXPECT_EQ(statuses(), QStringList({"1-", "2-", "3I", "1I", "4I"}));
    EXPECT_TRUE(wins.updatesPending());
    EXPECT_TRUE(tr.isActive());
    tr.commit(); // nothing of the apply goes with it
    EXPECT_EQ(stored(), QStringList({"1 first", "2 before"}));

    // Row numbers start at 1, so this is the record "1I" that failed. With ID 5 it keeps its text
    // "new 1".
    wins.setRecNo(4);
    wins.edit();
    wins.fieldByName("ID").setAsInteger(5);
    wins.post();
    wins.applyUpdates();
    EXPECT_FALSE(wins.updatesPending());
    tr.commit();
    EXPECT_EQ(stored(), QStringList({"1 first", "2 before", "3 new 3", "4 new 4", "5 new 1"}));
    // The dataset keeps the order in which records were added, while stored() sorts by ID.
    EXPECT_EQ(statuses(), QStringList({"1-", "2-", "3-", "5-", "4-"}));
}

// The applied changes count as saved when their transaction commits; a rollback makes them
// pending again, so applying once more stores each of them once.
TEST_F(CachedApplyTest, AppliedChangesWaitForTheTransaction)
{
    struct Case {
        const char *name;
        // A pointer to the member function that ends the transaction, so the four ways share one
        // body; kept says whether the applied changes survive it.
        void (Transaction::*end)();
        bool kept;
    };
    const Case cases[] = {
        {"commit", &Transaction::commit, true},
        {"commitRetaining", &Transaction::commitRetaining, true},
        {"rollback", &Transaction::rollback, false},
        {"rollbackRetaining", &Transaction::rollbackRetaining, false},
    };
    const QStringList original = {"1 first", "2 second"};
    const QStringList changed = {"2 second x", "3 third"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        wins.first();
        wins.deleteRecord();
        // The deletion moved the cursor to window 2, so this edits that one. Together with the
        // appended record the apply covers all three kinds of change.
        wins.edit();
        wins.fieldByName("DESCR").setAsString("second x");
        wins.post();
        wins.appendRecord({Value(3), Value("third")});
        wins.applyUpdates();
        // Applied changes stop counting as pending at once, before the outcome of the transaction
        // is known.
        EXPECT_FALSE(wins.updatesPending());
        EXPECT_EQ(statuses(), QStringList({"2-", "3-"}));

        (tr.*c.end)();
        if (c.kept) {
            EXPECT_EQ(stored(), changed);
            EXPECT_FALSE(wins.updatesPending());
            EXPECT_EQ(statuses(), QStringList({"2-", "3-"}));
        } else {
            EXPECT_EQ(stored(), original);
            EXPECT_TRUE(wins.updatesPending());
            // The deletion of window 1 is pending again too, but has no row to show it.
            EXPECT_EQ(statuses(), QStringList({"2M", "3I"}));
            wins.applyUpdates();
            tr.commit();
            EXPECT_EQ(stored(), changed);
            EXPECT_FALSE(wins.updatesPending());
        }
        // The retaining variants leave tr running. It is ended here so that it does not stand in
        // the way of the transactions that restore the table.
        tr.rollbackIfActive();
        run("delete from TST_WINS");
        run("insert into TST_WINS (ID, DESCR) values (1, 'first')");
        run("insert into TST_WINS (ID, DESCR) values (2, 'second')");
        // Loads the restored rows, so the next case starts from the original two windows with
        // nothing pending.
        wins.close();
        wins.open();
    }
}

// Changes made after an apply keep what the rolled-back apply had written pending, too.
TEST_F(CachedApplyTest, RollbackAfterFurtherChanges)
{
    wins.appendRecord({Value(3), Value("third")});
    wins.first();
    wins.edit();
    wins.fieldByName("DESCR").setAsString("first x");
    wins.post();
    wins.applyUpdates();

    wins.last();
    // After the rollback this record never existed in the table, so neither its insert nor its
    // deletion is left to write.
    wins.deleteRecord(); // the applied insert
    wins.first();
    wins.edit();
    wins.fieldByName("ID").setAsInteger(7); // the applied change of DESCR stays to be written
    wins.post();
    tr.rollback();
    // Window 1 is pending with both changes. Its old values are those of the table, DESCR "first"
    // and ID 1, not those of the undone apply; the next apply therefore looks for ID 1 and writes
    // 7 and "first x" together.
    EXPECT_EQ(statuses(), QStringList({"7M", "2-"}));
    wins.first();
    EXPECT_EQ(wins.fieldByName("DESCR").oldValue().asString(), "first");
    wins.applyUpdates();
    tr.commit();
    EXPECT_EQ(stored(), QStringList({"2 second", "7 first x"}));
}

} // namespace
