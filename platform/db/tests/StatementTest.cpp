/*
 * Runs real SQL on the fixture's transaction tr, through Statement, ScriptRunner and the generator
 * and metadata helpers, and checks what comes back. SetUp creates the table ALL_TYPES, which most
 * tests fill or query. Values go in through setParam and come out through fetch and value;
 * expected failures arrive as DbError, or as a ScriptError handed to a script's callback. Some
 * tests commit tr and go on with it, so they rely on it being usable after a commit without an
 * explicit start.
 */
#include <gtest/gtest.h>

#include "platform/db/DbError.h"
#include "platform/db/Generators.h"
#include "platform/db/Metadata.h"
#include "platform/db/ScriptRunner.h"
#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

#include <QFile>

using namespace vh::db;

namespace {

// Adds the table ALL_TYPES to the base fixture, along with a helper for scripts that are expected
// to succeed.
class StatementTest : public vh::test::DbTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, because runScript works on tr, which the base fixture
        // provides.
        DbTest::SetUp();
        // Only ID is NOT NULL, so a test can insert just the columns it is about, and the others
        // can be stored as null.
        runScript("CREATE TABLE ALL_TYPES (ID INTEGER NOT NULL PRIMARY KEY, SI SMALLINT, I INTEGER, "
                  "BI BIGINT, N2 NUMERIC(15,2), MONEY NUMERIC(18,4), D3 DECIMAL(9,3), F FLOAT, "
                  "DP DOUBLE PRECISION, DT DATE, TM TIME, TS TIMESTAMP, C CHAR(8), VC VARCHAR(40), "
                  "TB BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE BINARY, OC VARCHAR(4) CHARACTER SET OCTETS, "
                  "BO BOOLEAN);");
    }

    // Each failed statement is reported as a test failure with the server's message and its text,
    // and returning false stops the script there. ADD_FAILURE does not end the test, so a broken
    // setup script can be followed by further failures that merely result from it.
    void runScript(const QString &script)
    {
        ScriptRunner runner(tr);
        runner.run(script, [](const ScriptError &e) {
            ADD_FAILURE() << e.message.toStdString() << "\n" << e.statement.text.toStdString();
            return false;
        });
    }
};

// The value given to setParam, the value expected back and the column type the select must report.
// in and out differ where the column itself changes the value, by its scale or its padding.
struct TypeCase {
    const char *column;
    Value in;
    Value out;
    FieldType type;
};

} // namespace

// One insert with a marker for each case is run twice: row 1 gets the values, row 2 gets an ID and
// nothing else. Both rows are then read back in ID order, so the first fetch must match the out
// values and the second must be null throughout.
TEST_F(StatementTest, EveryColumnTypeAndNullRoundTrips)
{
    // The 125 milliseconds check that the fraction of a second survives as well.
    const QDateTime stamp(QDate(2023, 12, 31), QTime(23, 59, 58, 125));
    // Numeric columns answer with their own scale: the double 1234.56 comes back as 123456 with 2
    // decimals, and the text "-1.5" as -1500 with 3. C is CHAR(8), so a word of four letters
    // returns with four spaces behind it. 0.5 is exact in a single-precision FLOAT, which is why
    // it can be compared for equality. The byte arrays give their length because a zero byte would
    // otherwise end the literal.
    const TypeCase cases[] = {
        {"SI", Value(-32768), Value(-32768), FieldType::SmallInt},
        {"I", Value(2147483647), Value(2147483647), FieldType::Integer},
        {"BI", Value(qint64(-9000000000000000000)), Value(qint64(-9000000000000000000)), FieldType::BigInt},
        {"N2", Value(1234.56), Value::scaled(123456, 2), FieldType::Numeric},
        {"MONEY", Value(vh::Currency{123456789012345}), Value::scaled(123456789012345, 4), FieldType::Numeric},
        {"D3", Value("-1.5"), Value::scaled(-1500, 3), FieldType::Numeric},
        {"F", Value(0.5), Value(0.5), FieldType::Float},
        {"DP", Value(1.0 / 3), Value(1.0 / 3), FieldType::Double},
        {"DT", Value(QDate(1899, 12, 30)), Value(QDate(1899, 12, 30)), FieldType::Date},
        {"TM", Value(QTime(7, 8, 9, 10)), Value(QTime(7, 8, 9, 10)), FieldType::Time},
        {"TS", Value(stamp), Value(stamp), FieldType::Timestamp},
        {"C", Value(QString::fromUtf8("Ёлка")), Value(QString::fromUtf8("Ёлка    ")), FieldType::Char},
        {"VC", Value(QString::fromUtf8("Окно ПВХ «Люкс» №5")), Value(QString::fromUtf8("Окно ПВХ «Люкс» №5")),
         FieldType::VarChar},
        {"TB", Value(QString::fromUtf8("Длинный текст\r\nстрока 2")),
         Value(QString::fromUtf8("Длинный текст\r\nстрока 2")), FieldType::TextBlob},
        {"BB", Value(QByteArray("\x00\xFF\x10", 3)), Value(QByteArray("\x00\xFF\x10", 3)), FieldType::Blob},
        {"OC", Value(QByteArray("\x01\x02", 2)), Value(QByteArray("\x01\x02", 2)), FieldType::VarChar},
        {"BO", Value(true), Value(true), FieldType::Boolean},
    };
    // Both lists are built from the same array in the same order, "ID, SI, I" beside ":ID, :SI,
    // :I", so a column and its marker cannot drift apart. A new case needs a line in the array and
    // a column in the table.
    QString columns = "ID";
    QString markers = ":ID";
    for (const TypeCase &c : cases) {
        columns += QString(", ") + c.column;
        markers += QString(", :") + c.column;
    }
    Statement insert(tr, QString("insert into ALL_TYPES (%1) values (%2)").arg(columns, markers));
    insert.setParam("ID", 1);
    for (const TypeCase &c : cases)
        insert.setParam(c.column, c.in);
    insert.execute();
    EXPECT_EQ(insert.rowsAffected(), 1);
    // The same statement again with every value null.
    insert.clearParams();
    // ID was cleared with the rest and has to be set again, as it is the one column that refuses
    // null. The parameters left unset must be sent as null.
    insert.setParam("ID", 2);
    insert.execute();
    tr.commit();

    Statement select(tr, QString("select %1 from ALL_TYPES order by ID").arg(columns));
    select.execute();
    ASSERT_TRUE(select.fetch());
    for (const TypeCase &c : cases) {
        EXPECT_EQ(select.value(c.column), c.out) << c.column << ": " << select.value(c.column).asString().toStdString();
        EXPECT_EQ(select.column(select.columnIndex(c.column)).type, c.type) << c.column;
    }
    ASSERT_TRUE(select.fetch());
    for (const TypeCase &c : cases)
        EXPECT_TRUE(select.isNull(c.column)) << c.column;
    // The fetch that finds no further row is also expected to close the statement, with no call to
    // close.
    EXPECT_FALSE(select.fetch());
    EXPECT_FALSE(select.isOpen());
}

// Cyrillic reaches the server in two ways here, as a parameter for VC and as a literal within the
// SQL text for C, and both must arrive in the database's encoding.
TEST_F(StatementTest, RussianTextIsStoredAsWindows1251)
{
    Statement insert(tr, "insert into ALL_TYPES (ID, VC, C) values (1, :VC, 'Дверь')");
    insert.setParam("VC", QString::fromUtf8("привет"));
    insert.execute();
    // One byte per letter, and the server's own case mapping and comparison see Cyrillic.
    Statement check(tr, "select octet_length(VC), upper(VC), char_length(trim(C)) from ALL_TYPES "
                        "where VC = 'привет' and C starting with 'Дв'");
    check.execute();
    ASSERT_TRUE(check.fetch());
    // The six letters take 6 bytes in Windows-1251 but would take 12 in UTF-8.
    EXPECT_EQ(check.value(0).asInt(), 6);
    EXPECT_EQ(check.value(1).asString(), QString::fromUtf8("ПРИВЕТ"));
    // C is padded to eight characters, so trim is needed to get back to the five letters.
    EXPECT_EQ(check.value(2).asInt(), 5);
}

// A character outside the code page can come in a parameter, a text blob, a literal or even a
// trailing SQL comment. Each time execute must throw, with an error that names the character and
// carries the statement text.
TEST_F(StatementTest, TextWindows1251CannotHoldIsRefusedBeforeAnythingIsStored)
{
    struct Case {
        const char *sql;
        const char *param; // for :P, when the statement has it
        const char *character;
    };
    // The emoji takes two UTF-16 units in a QString, so the message has to quote the pair as one
    // character. The last case counts although the character is in a comment, because the
    // statement text is checked as a whole.
    const Case cases[] = {
        {"insert into ALL_TYPES (ID, VC) values (1, :P)", "Готово ✓", "✓"},
        {"insert into ALL_TYPES (ID, TB) values (2, :P)", "Окно 中", "中"}, // a text blob
        {"insert into ALL_TYPES (ID, VC) values (3, 'Окно 😀')", nullptr, "😀"},
        {"insert into ALL_TYPES (ID, VC) values (4, 'Окно') -- ✓", nullptr, "✓"},
    };
    for (const Case &c : cases) {
        // Construction and setParam stay outside the try, so the refusal is expected from execute
        // itself; an earlier throw would fail the test.
        Statement st(tr, QString::fromUtf8(c.sql));
        if (c.param)
            st.setParam("P", QString::fromUtf8(c.param));
        try {
            st.execute();
            ADD_FAILURE() << "stored: " << c.sql;
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Символ \"%1\" нельзя сохранить в базе данных (кодировка "
                                                     "Windows-1251)").arg(QString::fromUtf8(c.character)));
            EXPECT_EQ(e.sql(), QString::fromUtf8(c.sql));
        }
    }
    // The four cases use different IDs, so a row stored by mistake would be counted here and not
    // hidden by a key conflict.
    EXPECT_EQ(count("select count(*) from ALL_TYPES"), 0);

    // The refused statement is still usable with a text the code page holds.
    Statement st(tr, "insert into ALL_TYPES (ID, VC) values (1, :P)");
    st.setParam("P", QString::fromUtf8("Готово ✓"));
    EXPECT_THROW(st.execute(), DbError);
    // The characters №, € and the angle quotes do have codes in Windows-1251. Only the parameter
    // is replaced; the statement object is the one that has just thrown.
    st.setParam("P", QString::fromUtf8("Готово № 5 «€»"));
    st.execute();
    EXPECT_EQ(count("select count(*) from ALL_TYPES where VC = 'Готово № 5 «€»'"), 1);
}

// Both values are longer than the 65,535 bytes one blob segment can hold, so writing and reading
// each have to work in several pieces.
TEST_F(StatementTest, LargeBlobsRoundTripInBothDirections)
{
    QByteArray binary;
    // The pattern runs through every byte value, zero included, before it repeats: 0, 7, 14 and so
    // on to 252, then 3.
    for (int i = 0; i < 200000; ++i)
        binary.append(static_cast<char>(i * 7 % 256));
    QString text = QString::fromUtf8("Состав заказа; ").repeated(5000);
    Statement insert(tr, "insert into ALL_TYPES (ID, BB, TB) values (1, :BB, :TB)");
    insert.setParam("BB", binary);
    insert.setParam("TB", text);
    insert.execute();
    tr.commit();

    Statement select(tr, "select BB, TB, octet_length(TB) from ALL_TYPES where ID = 1");
    select.execute();
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.value("BB").asBytes(), binary);
    EXPECT_EQ(select.value("TB").asString(), text);
    // The phrase has 15 characters, so the text has 75,000; the byte count equals it only if each
    // character is stored as one byte.
    EXPECT_EQ(select.value(2).asInt64(), text.size());
}

// Covers the two ways to get results from a procedure. After "execute procedure" the output values
// can be read at once, without a fetch; a procedure selected from gives one row for each SUSPEND,
// read by fetch like a table.
TEST_F(StatementTest, SelectableAndExecutableProcedures)
{
    // The procedure bodies contain semicolons, so the terminator is changed to ^ while they are
    // read and changed back afterwards. The semicolon inside the string literal has to survive
    // too.
    runScript("SET TERM ^ ;\n"
              "CREATE PROCEDURE SPLIT_SUM (A INTEGER, B NUMERIC(15,4)) RETURNS (TOTAL NUMERIC(15,4), TXT VARCHAR(20)) AS\n"
              "BEGIN\n"
              "  TOTAL = A + B;\n"
              "  TXT = 'сумма;' || A;\n"
              "END^\n"
              "CREATE PROCEDURE COUNT_TO (N INTEGER) RETURNS (I INTEGER) AS\n"
              "BEGIN\n"
              "  I = 1;\n"
              "  WHILE (I <= N) DO BEGIN SUSPEND; I = I + 1; END\n"
              "END^\n"
              "SET TERM ; ^\n");

    Statement exec(tr, "execute procedure SPLIT_SUM(:A, :B)");
    EXPECT_EQ(exec.type(), Statement::Type::ExecProcedure);
    exec.setParam("A", 2);
    // Currency counts ten-thousandths: raw 15000 is 1.5, and 2 + 1.5 = 3.5 comes back as raw
    // 35000.
    exec.setParam("B", Value(vh::Currency{15000}));
    exec.execute();
    EXPECT_EQ(exec.value("TOTAL").asCurrency().raw, 35000);
    EXPECT_EQ(exec.value("TXT").asString(), QString::fromUtf8("сумма;2"));

    Statement select(tr, "select I from COUNT_TO(:N)");
    // The marker is :N and the name given is "n": parameter names match whatever their case.
    select.setParam("n", 3);
    select.execute();
    QList<int> rows;
    while (select.fetch())
        rows << select.value("I").asInt();
    EXPECT_EQ(rows, QList<int>({1, 2, 3}));

    // The system's own: PARAMS_GET answers one row for a known name, none otherwise.
    Statement param(tr, "insert into PARAMS (ID, PAR_NAME, VAL, PAR_TYPE) values (gen_id(GEN_PARAMS_ID, 1), 'TEST_P', '1,5', 2)");
    // PARAMS and PARAMS_GET are not created by this test; they have to be in the fixture's
    // database already.
    param.execute();
    Statement get(tr, "select * from PARAMS_GET(:NM)");
    get.setParam("NM", "TEST_P");
    get.execute();
    ASSERT_TRUE(get.fetch());
    EXPECT_EQ(get.value("VAL").asString(), "1,5");
    EXPECT_FALSE(get.fetch());
    // The same statement is executed again with another value, after the fetch above has run to
    // the end of its rows.
    get.setParam("NM", "MISSING");
    get.execute();
    EXPECT_FALSE(get.fetch());
}

// Names are folded to upper case and listed once, so :a and :A are one parameter and a single
// setParam fills both places: 10 + 1 + 10 = 21. A name the statement lacks is refused by setParam,
// before anything is executed.
TEST_F(StatementTest, ParametersByNameRepeatAndUnknownOnesAreRefused)
{
    // RDB$DATABASE holds exactly one row, so the expression yields one result. The casts give the
    // markers a type, which the server could not work out from the addition alone.
    Statement st(tr, "select cast(:a as integer) + cast(:B as integer) + cast(:A as integer) from RDB$DATABASE");
    EXPECT_EQ(st.paramNames(), QStringList({"A", "B"}));
    EXPECT_TRUE(st.hasParam("b"));
    EXPECT_THROW(st.setParam("C", 1), DbError);
    st.setParam("A", 10);
    st.setParam("B", 1);
    st.execute();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.value(0).asInt(), 21);
    EXPECT_EQ(st.param("a").asInt(), 10);
}

// Checks both an error from the SQL itself and one raised by a procedure. FAIL ends the test if
// execute returns, since nothing after it would have a meaning.
TEST_F(StatementTest, ErrorsCarryTheServerMessageCodesAndStatement)
{
    Statement bad(tr, "select NO_SUCH_COLUMN from ALL_TYPES");
    try {
        bad.execute();
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("NO_SUCH_COLUMN")) << e.message().toStdString();
        // The SQL code -206 tells of an unknown column, while isc_dsql_error is merely the general
        // code for a failed statement. The column's name therefore has to come from the message.
        EXPECT_EQ(e.sqlCode(), -206);
        EXPECT_EQ(e.engineCode(), isc_dsql_error);
        EXPECT_EQ(e.sql(), "select NO_SUCH_COLUMN from ALL_TYPES");
    }

    runScript("CREATE EXCEPTION E_REFUSED 'Отказ';\n"
              "SET TERM ^ ;\n"
              "CREATE PROCEDURE REFUSE AS BEGIN EXCEPTION E_REFUSED 'Заказ закрыт'; END^\n"
              "SET TERM ; ^\n");
    // The procedure raises the exception with a text of its own, and that text must reach the
    // message, not just the one declared with the exception.
    Statement refuse(tr, "execute procedure REFUSE");
    try {
        refuse.execute();
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("Заказ закрыт"))) << e.message().toStdString();
        EXPECT_EQ(e.engineCode(), isc_except);
    }
}

// A generator set to 100 gives 101 next, since the default step is 1.
TEST_F(StatementTest, GeneratorsGiveNextValuesAndCanBeSet)
{
    setGeneratorValue(tr, "GEN_PARAMS_ID", 100);
    EXPECT_EQ(nextGeneratorValue(tr, "GEN_PARAMS_ID"), 101);
    EXPECT_EQ(nextGeneratorValue(tr, "GEN_PARAMS_ID"), 102);
    // A step of 0 reads the current value without moving it, so 102 is answered again.
    EXPECT_EQ(nextGeneratorValue(tr, "GEN_PARAMS_ID", 0), 102);
    // A name that holds more than an identifier must end in a DbError, and so must one that no
    // generator has.
    EXPECT_THROW(nextGeneratorValue(tr, "GEN_PARAMS_ID, 1) from RDB$DATABASE; --"), DbError);
    EXPECT_THROW(nextGeneratorValue(tr, "NO_SUCH_GEN"), DbError);
}

// tableExists answers true for user tables alone: a view and a system table both give false.
// Asking for a column of a missing table is a plain false as well, not an error.
TEST_F(StatementTest, TableAndColumnProbes)
{
    runScript("CREATE VIEW V_TYPES AS SELECT ID FROM ALL_TYPES;");
    EXPECT_TRUE(tableExists(tr, "ALL_TYPES"));
    EXPECT_TRUE(tableExists(tr, "PARAMS"));
    EXPECT_FALSE(tableExists(tr, "V_TYPES"));
    EXPECT_FALSE(tableExists(tr, "RDB$RELATIONS"));
    EXPECT_FALSE(tableExists(tr, "NO_SUCH_TABLE"));
    EXPECT_TRUE(columnExists(tr, "PARAMS", "PAR_NAME"));
    EXPECT_FALSE(columnExists(tr, "PARAMS", "NO_SUCH"));
    EXPECT_FALSE(columnExists(tr, "NO_SUCH_TABLE", "ID"));
    // An overlong name must also get an answer; an exception from the lookup would fail the test.
    const QString tooLong = QString(40, 'A');
    EXPECT_FALSE(tableExists(tr, tooLong)) << "a name longer than any table's is none";
    EXPECT_FALSE(columnExists(tr, "PARAMS", tooLong));
    EXPECT_FALSE(columnExists(tr, tooLong, "ID"));
}

// The second insert repeats ID 1 and fails on the primary key. What the callback returns decides
// the rest: true goes on with the third insert, false ends the run. The semicolon in 'a;b' must
// not split the first statement.
TEST_F(StatementTest, ScriptRunnerGoesOnOrStopsAsTheCallerDecides)
{
    const QString script = "insert into ALL_TYPES (ID, VC) values (1, 'a;b');\n"
                           "insert into ALL_TYPES (ID, VC) values (1, 'duplicate');\n"
                           "insert into ALL_TYPES (ID, VC) values (2, 'after');\n";
    QList<int> failedLines;
    QList<int> toldLines;
    ScriptRunner runner(tr);
    runner.onStatement = [&](const ScriptStatement &statement) { toldLines << statement.line; };
    ScriptRunner::Result goOn = runner.run(script, [&](const ScriptError &e) {
        failedLines << e.statement.line;
        EXPECT_TRUE(e.statement.text.contains("duplicate"));
        EXPECT_FALSE(e.message.isEmpty());
        return true;
    });
    EXPECT_EQ(goOn.executed, 2);
    EXPECT_EQ(goOn.failed, 1);
    EXPECT_FALSE(goOn.stopped);
    EXPECT_EQ(failedLines, QList<int>({2}));
    EXPECT_EQ(toldLines, QList<int>({1, 2, 3})) << "every statement, the failing one too";
    // No transaction is left open after a run to the end, so the two rows counted next must have
    // been committed by the runner.
    EXPECT_FALSE(tr.isActive());
    EXPECT_EQ(count("select count(*) from ALL_TYPES where VC in ('a;b', 'after')"), 2);

    // Emptying the table lets the second run meet the same conflict at the same statement.
    runScript("delete from ALL_TYPES;");
    ScriptRunner::Result stop = runner.run(script, [](const ScriptError &) { return false; });
    EXPECT_TRUE(stop.stopped);
    // executed counts the first insert although its row is rolled back afterwards, so it tells how
    // many statements succeeded, not what was kept.
    EXPECT_EQ(stop.executed, 1);
    // Stopping rolls back what was not committed: the first insert is gone too.
    EXPECT_EQ(count("select count(*) from ALL_TYPES"), 0);
}

// After CREATE DATABASE the runner sends the following statements to the new database, while tr
// stays on the old one. The test takes the new database over, reads the row from it and drops it.
TEST_F(StatementTest, ScriptRunnerCreatesADatabaseAndGoesOnInIt)
{
    const QString created = path + "-made.fdb";
    // arg replaces just the %1, so both percent signs reach the script and must be read back as
    // "a%%b". The SET and COMMIT lines must pass without counting as failures.
    const QString script = QString("SET SQL DIALECT 3;\nSET AUTODDL ON;\n"
                                   "CREATE DATABASE '%1' USER 'SOMEONE' PASSWORD 'x' PAGE_SIZE 4096 "
                                   "DEFAULT CHARACTER SET WIN1251;\n"
                                   "CREATE TABLE T (ID INTEGER NOT NULL, S VARCHAR(10));\n"
                                   "COMMIT WORK;\n"
                                   "INSERT INTO T VALUES (1, 'a%%b');\n")
                               .arg(created);
    {
        ScriptRunner runner(tr);
        ScriptRunner::Result r = runner.run(script, [](const ScriptError &e) {
            ADD_FAILURE() << e.message.toStdString();
            return false;
        });
        EXPECT_EQ(r.failed, 0);
        ASSERT_NE(runner.createdDatabase(), nullptr);
        // Ownership passes from the runner to the test. made is declared before the transaction
        // and the statement, so it is destroyed after them.
        std::unique_ptr<Database> made = runner.takeCreatedDatabase();
        Transaction madeTr(*made);
        Statement st(madeTr, "select S from T where ID = 1");
        st.execute();
        ASSERT_TRUE(st.fetch());
        EXPECT_EQ(st.value(0).asString(), "a%%b");
        // The cursor is closed and the transaction ended before the drop, so that neither is still
        // using the database.
        st.close();
        madeTr.commitIfActive();
        made->dropDatabase();
    }
    EXPECT_FALSE(QFile::exists(created));
    // The working database did not get the table.
    EXPECT_FALSE(tableExists(tr, "T"));

    // A second CREATE DATABASE in one script is refused.
    ScriptRunner twice(tr);
    int failures = 0;
    // Both %1 get the same path, so the second name is the first with an x added. The first can be
    // created because the block above has dropped its namesake. The callback counts the failure
    // and, through the comma operator, returns false to stop.
    twice.run(QString("CREATE DATABASE '%1';\nCREATE DATABASE '%1x';\n").arg(created),
              [&](const ScriptError &) { return ++failures, false; });
    EXPECT_EQ(failures, 1);
    ASSERT_NE(twice.createdDatabase(), nullptr);
    // Here the runner keeps its database, so it is dropped through the pointer; the second file
    // must not have appeared at all.
    twice.createdDatabase()->dropDatabase();
    EXPECT_FALSE(QFile::exists(created + "x"));
}
