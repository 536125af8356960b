/*
 * Imports hand-made packages into small tables of a test database and checks the rows, triggers
 * and generator afterwards. SetUp creates the tables and their first rows; a test describes
 * packets, packs them with packageOf and calls import, then reads the outcome through rows and
 * generator. The failure tests demand that no table differs from its state before the import,
 * whether the import threw or its process was killed. For the kill, the program starts itself
 * again with just the child test selected.
 */
#include "dealersync/PackageImport.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Generators.h"
#include "platform/db/Statement.h"
#include "platform/binary/BinaryIO.h"
#include "platform/zip/Archive.h"
#include "testsupport/DbFixture.h"

#include <QProcess>

#include <csignal>

using namespace vh::dealersync;
using vh::db::FieldType;
using vh::db::MemDataSet;
using vh::db::Value;

namespace {

// Tables of the merge cases: a keyed one with a generator, a trigger and a check constraint (whose
// triggers belong to the engine), one of two unique indices, one without any. Their triggers skip
// their work in an import's transaction, as the database's own do.
const char *const Schema[] = {
    "CREATE TABLE IMP_KEYED (ID INTEGER NOT NULL PRIMARY KEY, DESCR VARCHAR(20), K NUMERIC(15,2) CHECK (K >= 0))",
    "CREATE GENERATOR GEN_IMP_KEYED_ID",
    "CREATE TABLE IMP_LOG (N INTEGER)",
    "CREATE TABLE IMP_TWO (A INTEGER NOT NULL PRIMARY KEY, B INTEGER NOT NULL UNIQUE, X VARCHAR(10))",
    "CREATE TABLE IMP_NOKEY (A INTEGER, X VARCHAR(10) NOT NULL)",
    "CREATE TRIGGER IMP_KEYED_AU FOR IMP_KEYED ACTIVE AFTER UPDATE AS BEGIN "
    "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'PACKAGE_IMPORT') = '1' AND CURRENT_ROLE = 'NONE') THEN EXIT; "
    "INSERT INTO IMP_LOG VALUES (NEW.ID); END",
    "CREATE TRIGGER IMP_NOKEY_BI FOR IMP_NOKEY ACTIVE BEFORE INSERT AS BEGIN "
    "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'PACKAGE_IMPORT') = '1' AND CURRENT_ROLE = 'NONE') THEN EXIT; "
    "INSERT INTO IMP_LOG VALUES (-1); END",
};

// The values of a row follow the order of fields, and entry is the archive name that TImportTable
// refers to.
struct Packet {
    QString entry;
    std::vector<vh::db::FieldDef> fields;
    std::vector<std::vector<Value>> rows;
};

QByteArray packetOf(const Packet &p)
{
    MemDataSet rows;
    for (const auto &field : p.fields)
        rows.addFieldDef(field);
    rows.createDataSet();
    for (const auto &row : p.rows)
        rows.appendRecord(row);
    return rows.saveToPacket();
}

// The archive is turned into bytes and parsed again, so the import reads entries as it would from
// a stored package and not from the object that built them.
vh::zip::Archive packageOf(const std::vector<Packet> &packets)
{
    vh::zip::Archive package(vh::zip::NameCodePage::Cp866, "pw");
    for (const Packet &p : packets)
        package.add(p.entry, packetOf(p));
    package.add("tables.str", "");
    return vh::zip::Archive(package.bytes(), vh::zip::NameCodePage::Cp866, "pw");
}

const std::vector<vh::db::FieldDef> KeyedFields = {{"ID", FieldType::Integer}, {"DESCR", FieldType::VarChar, 20},
                                                   {"K", FieldType::Numeric, 8, 2}};

Packet keyed(std::vector<std::vector<Value>> rows)
{
    return {"Ключи", KeyedFields, std::move(rows)};
}

class ImportTest : public vh::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A commit after each statement makes a new table visible to the statements that follow;
        // the triggers, for instance, need IMP_LOG and their own tables to exist.
        for (const char *sql : Schema) {
            tr.start();
            vh::db::Statement(tr, sql).execute();
            tr.commit();
        }
        run("INSERT INTO IMP_KEYED VALUES (1, 'один', 1.50)");
        run("INSERT INTO IMP_KEYED VALUES (2, 'два', 2.00)");
        run("INSERT INTO IMP_TWO VALUES (1, 10, 'a')");
        run("INSERT INTO IMP_NOKEY VALUES (1, 'старая')");
        // The insert into IMP_NOKEY above has just made its trigger log -1. The tests take an
        // empty log as proof of silent triggers, so it is cleared here.
        run("DELETE FROM IMP_LOG");
    }
    void run(const QString &sql)
    {
        tr.start();
        vh::db::Statement(tr, sql).execute();
        tr.commit();
    }
    // Gives a row as its values joined by '|', with a null as an empty piece. It runs in a
    // transaction of its own, so it sees what has been committed.
    QStringList rows(const QString &sql)
    {
        tr.start();
        vh::db::Statement st(tr, sql);
        st.execute();
        QStringList result;
        while (st.fetch()) {
            QStringList values;
            for (int i = 0; i < st.columnCount(); ++i)
                values << st.value(i).asString();
            result << values.join('|');
        }
        tr.commit();
        return result;
    }
    qint64 generator(const QString &name)
    {
        tr.start();
        // A step of 0 reads the generator without moving it.
        const qint64 value = vh::db::nextGeneratorValue(tr, name, 0);
        tr.commit();
        return value;
    }
    QStringList inactiveTriggers()
    {
        // The prefix limits the query to the triggers created here; those behind the check
        // constraint bear names given by the engine.
        return rows("select trim(RDB$TRIGGER_NAME) from RDB$TRIGGERS where RDB$TRIGGER_INACTIVE = 1 "
                    "and RDB$TRIGGER_NAME starting with 'IMP_'");
    }
    void import(const vh::zip::Archive &package, const QList<TImportTable> &tables)
    {
        TPackageImport importer(tr);
        importer.ImportTables(package, tables);
    }
};

// Covers the three outcomes of a merge by ID: row 1 is equal, row 2 differs and is updated, row 5
// is new and has a null K. The update of row 2 would put a 2 into IMP_LOG if the trigger did its
// work.
TEST_F(ImportTest, KeptRowsMergeByKeyAndTheTriggersStayOutOfIt)
{
    import(packageOf({keyed({{Value(1), Value("один"), Value::scaled(150, 2)},
                             {Value(2), Value("два, новое"), Value::scaled(200, 2)},
                             {Value(5), Value("пять"), Value()}})}),
           {{"Ключи", "IMP_KEYED", true}});
    EXPECT_EQ(rows("select ID, DESCR, cast(K as varchar(20)) from IMP_KEYED order by ID"),
              QStringList({"1|один|1.50", "2|два, новое|2.00", "5|пять|"}));
    EXPECT_TRUE(rows("select N from IMP_LOG").isEmpty()) << "the update trigger was off";
    EXPECT_TRUE(inactiveTriggers().isEmpty());
    EXPECT_EQ(generator("GEN_IMP_KEYED_ID"), 5);
    // A check constraint is carried out by triggers of the engine, so a negative K shows whether
    // these still act after the import.
    EXPECT_THROW(run("INSERT INTO IMP_KEYED VALUES (9, 'минус', -1)"), vh::db::DbError) << "the check still holds";
}

TEST_F(ImportTest, AnEqualRowIsNotWritten)
{
    // RDB$RECORD_VERSION changes when a row is written, even with the same values, which makes it
    // possible to tell a skipped row from one rewritten unchanged.
    const QString versions = "select RDB$RECORD_VERSION from IMP_KEYED order by ID";
    const QStringList before = rows(versions);
    import(packageOf({keyed({{Value(1), Value("один"), Value::scaled(150, 2)}, {Value(2), Value("2"), Value()}})}),
           {{"Ключи", "IMP_KEYED", true}});
    const QStringList after = rows(versions);
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0], before[0]) << "the equal row";
    EXPECT_NE(after[1], before[1]) << "the changed row";
}

// The expected value is the larger of the old generator value and the highest ID. From 2, the IDs
// 3, 9 and 4 give 9, not the last one read; from 20 it stays at 20.
TEST_F(ImportTest, TheGeneratorIsOnlyRaisedByTheHighestIntegerKey)
{
    const struct {
        const char *what;
        qint64 before;
        std::vector<std::vector<Value>> rows;
        qint64 after;
    } cases[] = {
        {"IDs 3, 9, 4", 2, {{Value(3), Value("x"), Value()}, {Value(9), Value("x"), Value()}, {Value(4), Value("x"), Value()}}, 9},
        {"a higher generator stays", 20, {{Value(3), Value("x"), Value()}, {Value(9), Value("x"), Value()}}, 20},
        {"an empty entry", 7, {}, 7},
    };
    for (const auto &c : cases) {
        run(QStringLiteral("SET GENERATOR GEN_IMP_KEYED_ID TO %1").arg(c.before));
        import(packageOf({keyed(c.rows)}), {{"Ключи", "IMP_KEYED", false}});
        EXPECT_EQ(generator("GEN_IMP_KEYED_ID"), c.after) << c.what;
        // With the last member of TImportTable false the old rows go, so the table holds as many
        // rows as the packet, and none after the empty entry.
        EXPECT_EQ(rows("select count(*) from IMP_KEYED").value(0), QString::number(c.rows.size())) << c.what;
    }
}

TEST_F(ImportTest, TwoUniqueIndicesFormOneKeyAndATableWithoutKeyTakesEveryRow)
{
    tr.start();
    // Both unique columns together identify a row. The row 1, 10 below therefore meets the
    // existing one and changes its X from a to b, while 2, 20 is inserted.
    EXPECT_EQ(KeyColumns(tr, "IMP_TWO"), QStringList({"A", "B"}));
    EXPECT_EQ(KeyColumns(tr, "IMP_NOKEY"), QStringList());
    tr.commit();
    const std::vector<vh::db::FieldDef> two = {{"A", FieldType::Integer}, {"B", FieldType::Integer}, {"X", FieldType::VarChar, 10}};
    const std::vector<vh::db::FieldDef> nokey = {{"A", FieldType::Integer}, {"X", FieldType::VarChar, 10}};
    import(packageOf({{"Два", two, {{Value(1), Value(10), Value("b")}, {Value(2), Value(20), Value("c")}}},
                      {"Без ключа", nokey, {{Value(1), Value("старая")}, {Value(2), Value("новая")}}}}),
           {{"Два", "IMP_TWO", true}, {"Без ключа", "IMP_NOKEY", true}});
    EXPECT_EQ(rows("select A, B, X from IMP_TWO order by A"), QStringList({"1|10|b", "2|20|c"}));
    // With no key there is nothing to match by, so the row equal to an existing one is added a
    // second time.
    EXPECT_EQ(rows("select A, X from IMP_NOKEY order by A, X"), QStringList({"1|старая", "1|старая", "2|новая"}));
    // The insert trigger of IMP_NOKEY would have left a -1 here.
    EXPECT_TRUE(rows("select N from IMP_LOG").isEmpty());
}

TEST_F(ImportTest, AnyFailureLeavesEveryTableAsItWasAndTheTriggersOn)
{
    const Packet second{"Два", {{"A", FieldType::Integer}, {"B", FieldType::Integer}}, {{Value(7), Value(70)}}};
    // X is NOT NULL in IMP_NOKEY, so the server refuses this null, after the two tables before it
    // have been written.
    const Packet failing{"Без ключа", {{"A", FieldType::Integer}, {"X", FieldType::VarChar, 10}}, {{Value(3), Value()}}};
    const Packet unknownColumn{"Без ключа", {{"A", FieldType::Integer}, {"NOPE", FieldType::VarChar, 10}}, {{Value(3), Value("x")}}};
    const struct {
        const char *what;
        std::vector<Packet> packets;
        QList<TImportTable> tables;
        // Empty where the wording is the server's own: an empty text is contained in any message,
        // so that case checks just the exception type.
        const char *message; // a part of it
    } cases[] = {
        {"NOT NULL in the third table", {keyed({{Value(8), Value("x"), Value()}}), second, failing},
         {{"Ключи", "IMP_KEYED", false}, {"Два", "IMP_TWO", true}, {"Без ключа", "IMP_NOKEY", true}}, ""},
        {"an unknown column", {keyed({}), second, unknownColumn},
         {{"Ключи", "IMP_KEYED", false}, {"Два", "IMP_TWO", false}, {"Без ключа", "IMP_NOKEY", false}}, "NOPE"},
        {"an unknown table", {keyed({})}, {{"Ключи", "IMP_KEYED", false}, {"Ключи", "IMP_NONE", false}}, "IMP_NONE"},
        {"a table name that is SQL", {keyed({})}, {{"Ключи", "IMP_KEYED\" --", false}}, "IMP_KEYED\" --"},
    };
    // Read once before the loop, as a failed case must leave the same state for the next.
    const QStringList keyedBefore = rows("select ID, DESCR, cast(K as varchar(20)) from IMP_KEYED order by ID");
    for (const auto &c : cases) {
        try {
            import(packageOf(c.packets), c.tables);
            ADD_FAILURE() << c.what << ": imported";
        } catch (const vh::db::DbError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.message))) << c.what << ": " << e.what();
        }
        EXPECT_EQ(rows("select ID, DESCR, cast(K as varchar(20)) from IMP_KEYED order by ID"), keyedBefore) << c.what;
        EXPECT_EQ(rows("select A, B, X from IMP_TWO"), QStringList({"1|10|a"})) << c.what;
        EXPECT_EQ(rows("select A, X from IMP_NOKEY"), QStringList({"1|старая"})) << c.what;
        EXPECT_TRUE(inactiveTriggers().isEmpty()) << c.what;
        // Firebird does not undo a generator change on rollback. The first case brings ID 8, so an
        // 8 here would mean that the generator was raised before the import had succeeded.
        EXPECT_EQ(generator("GEN_IMP_KEYED_ID"), 0) << c.what;
    }
}

// A table entry whose bytes are no whole packet fails the import after the tables before it were
// written: every table stays as it was and the triggers are on again.
TEST_F(ImportTest, ADamagedPacketLeavesEveryTableAsItWas)
{
    const QByteArray packet = packetOf(keyed({{Value(9), Value("девять"), Value(1)}}));
    // The bytes at 12 and 13 hold the field count. Setting both to 0xFF claims far more fields
    // than the packet has bytes for.
    QByteArray hugeFieldCount = packet;
    hugeFieldCount[12] = '\xff';
    hugeFieldCount[13] = '\xff';
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {{"empty", QByteArray()},
                 {"not a packet", QByteArray("ID;DESCR;K\n9;девять;1\n")},
                 {"cut in the header", packet.left(20)},
                 {"cut in the rows", packet.left(packet.size() - 3)},
                 {"a field count beyond the bytes", hugeFieldCount}};
    const QStringList keyedBefore = rows("select ID, DESCR, cast(K as varchar(20)) from IMP_KEYED order by ID");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The archive itself is sound and just the packet inside is damaged, so the error has to
        // come from the packet reader.
        vh::zip::Archive built(vh::zip::NameCodePage::Cp866, "pw");
        MemDataSet two;
        two.addFieldDef({"A", FieldType::Integer});
        two.addFieldDef({"B", FieldType::Integer});
        two.createDataSet();
        two.appendRecord({Value(7), Value(70)});
        // Added and imported first: when the damaged entry fails, the replacement of the rows of
        // IMP_TWO has already begun and must be undone.
        built.add("Два", two.saveToPacket());
        built.add("Ключи", c.bytes);
        built.add("tables.str", "");
        const vh::zip::Archive package(built.bytes(), vh::zip::NameCodePage::Cp866, "pw");
        EXPECT_THROW(import(package, {{"Два", "IMP_TWO", false}, {"Ключи", "IMP_KEYED", false}}),
                     vh::bin::FormatError);
        EXPECT_EQ(rows("select A, B, X from IMP_TWO"), QStringList({"1|10|a"}));
        EXPECT_EQ(rows("select ID, DESCR, cast(K as varchar(20)) from IMP_KEYED order by ID"), keyedBefore);
        EXPECT_TRUE(inactiveTriggers().isEmpty());
        EXPECT_FALSE(tr.isActive());
    }
}

// A column of a kind the reader does not take fails the import naming the table and the column;
// nothing is written in its place.
TEST_F(ImportTest, AColumnOfAnUnknownKindIsNamedWithItsTable)
{
    QByteArray packet = packetOf(keyed({{Value(9), Value("девять"), Value(1)}}));
    // The column name is stored as its length, 2, followed by "ID". The assertion pins this
    // layout, so that the byte changed next is known to lie in the description of that column.
    ASSERT_EQ(packet.mid(24, 3), QByteArray("\x02ID", 3));
    packet[29] = 0x0F; // ID becomes a reference
    vh::zip::Archive built(vh::zip::NameCodePage::Cp866, "pw");
    built.add("Ключи", packet);
    built.add("tables.str", "");
    const QStringList keyedBefore = rows("select ID, DESCR, cast(K as varchar(20)) from IMP_KEYED order by ID");
    try {
        import(vh::zip::Archive(built.bytes(), vh::zip::NameCodePage::Cp866, "pw"), {{"Ключи", "IMP_KEYED", false}});
        ADD_FAILURE() << "imported";
    } catch (const vh::bin::FormatError &e) {
        // The 15 is the 0x0F put into the packet above. The message names the table, the entry in
        // brackets and the column, which tells the user where the package does not fit.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Таблица IMP_KEYED (Ключи): Поле ID пакета данных имеет тип 15, который программа не читает");
    }
    EXPECT_EQ(rows("select ID, DESCR, cast(K as varchar(20)) from IMP_KEYED order by ID"), keyedBefore);
}

} // namespace

// The child of the killed import below: imports into the database ORV_KILLED_IMPORT_DB names and
// ends itself with SIGKILL at the second row.
TEST(KilledImport, Child)
{
    // Without the variable the test skips itself, so an ordinary run of the whole program does not
    // kill itself here.
    const QString path = qEnvironmentVariable("ORV_KILLED_IMPORT_DB");
    if (path.isEmpty())
        GTEST_SKIP() << "run by ImportTest.AnImportKilledHalfWayLeavesTheTablesAndTheirTriggersAsTheyWere";
    vh::db::Database db;
    db.setDatabaseName(path);
    db.setParams(vh::test::testConnectionParams());
    db.open();
    vh::db::Transaction tr(db);
    TPackageImport importer(tr);
    int rows = 0;
    // SIGKILL cannot be caught, so no destructor and no rollback runs in this process. By the
    // second call the import is under way and not yet committed, which leaves the undoing to the
    // database server.
    importer.OnRow = [&] {
        if (++rows == 2)
            raise(SIGKILL);
    };
    importer.ImportTables(packageOf({keyed({{Value(1), Value("новое"), Value()},
                                            {Value(2), Value("новое"), Value()},
                                            {Value(3), Value("новое"), Value()}})}),
                          {{"Ключи", "IMP_KEYED", true}});
    // Reached only if the callback was not called twice.
    ADD_FAILURE() << "the import was not killed";
}

// Fault injection: a second process of this program is killed in the middle of an import.
TEST_F(ImportTest, AnImportKilledHalfWayLeavesTheTablesAndTheirTriggersAsTheyWere)
{
    const QStringList before = rows("select ID, DESCR from IMP_KEYED order by ID");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Also serves as the switch that lets the child test run, and it points the child at this
    // fixture's own database.
    env.insert("ORV_KILLED_IMPORT_DB", path);
    child.setProcessEnvironment(env);
    // The link leads to the running test program itself, so no path has to be known; the filter
    // selects the child test alone.
    child.start("/proc/self/exe", {"--gtest_filter=KilledImport.Child"});
    ASSERT_TRUE(child.waitForFinished(60000));
    // CrashExit means that a signal ended the child. Had it been skipped or finished its import,
    // it would have exited normally, and its output is shown here.
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();
    EXPECT_EQ(rows("select ID, DESCR from IMP_KEYED order by ID"), before);
    EXPECT_TRUE(inactiveTriggers().isEmpty());
    // An ordinary update has to be logged again. SetUp left IMP_LOG empty, so the single 1 comes
    // from this statement.
    run("UPDATE IMP_KEYED SET DESCR = 'после' WHERE ID = 1");
    EXPECT_EQ(rows("select N from IMP_LOG"), QStringList({"1"})) << "the trigger works for everybody else";
}
