/*
 * Runs whole scripts through RunScript on the data module's ScriptRead and ScriptWrite queries and
 * checks which statements took effect. A script's changes stay uncommitted on TrW, so the tests
 * count and read rows through stored(), which works on that same transaction. The last select is
 * inspected on ScriptRead itself, which is still open when the run returns. Statement order,
 * skipped and refused statements, parameters asked through a callback and the stop at the first
 * error each have a test.
 */
#include "catalog/exchange/ScriptRun.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "testsupport/CatalogTest.h"

namespace {

// The script tool's two queries of the catalog's data module over a fresh demo database.
class ScriptRunTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        start();
    }

    // ask stays empty where the script names no parameter. The result tells whether at least one
    // statement acted, and a database error comes out as an exception instead.
    bool run(const QString &script, const TAskParams &ask = {})
    {
        return RunScript(dm->ScriptRead, dm->ScriptWrite, script, ask);
    }

    // A value read back on the write transaction, which sees its own uncommitted work.
    vh::db::Value stored(const QString &sql)
    {
        vh::db::Statement st(dm->TrW, sql);
        st.execute();
        return st.fetch() ? st.value(0) : vh::db::Value();
    }

    // The test's own colours (ID from 900 on).
    int testColours() { return stored(QStringLiteral("select count(*) from COLORS where ID >= 900")).asInt(); }
};

} // namespace

TEST_F(ScriptRunTest, ASelectAndAnUpdateRunInOrderThroughTheirQueries)
{
    EXPECT_TRUE(run(QStringLiteral("select * from PROFILE;\nupdate PROFILE set ART = 'X;1' where ID = 1;\n")));
    EXPECT_TRUE(dm->ScriptRead.active());
    EXPECT_TRUE(dm->ScriptRead.findField(QStringLiteral("COLOR_ID"))) << "the result has PROFILE's columns";
    EXPECT_EQ(stored(QStringLiteral("select ART from PROFILE where ID = 1")).asString().toStdString(), "X;1")
        << "the literal's \";\" kept";
    // A literal cut at its inner ";" would have left X in ART; no row may hold that.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from PROFILE where ART = 'X'")).asInt(), 0);
}

// The runnable kinds run; any other statement is skipped, unless the server refuses it as
// mistyped: then its error stops the script.
TEST_F(ScriptRunTest, OnlyTheRunnableKindsRun)
{
    struct Case {
        const char *script;
        bool acted;
        bool refused;
        int rows; // the test's colours afterwards
    };
    // The cases share one database and run in this order, so rows is a running total: 901 makes it
    // 1, the refused and skipped statements leave it there, 902 makes it 2, and the delete brings
    // it back to 1.
    const Case cases[] = {
        {"INSERT INTO COLORS (ID) VALUES(901)", true, false, 1},
        {"INSERT INTO COLORS", false, true, 1},
        {"SELECT 1", false, true, 1},
        {"SELECT\tID\tFROM\tCOLORS", false, false, 1},
        {"selct * from COLORS; insert into colors (ID) values (903)", false, true, 1},
        {"insert into colors (ID, DESCR) values (902,\n'b');\n", true, false, 2},
        {"delete from colors where ID = 902", true, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        // A refused statement throws, so there is no result to compare. The select written with
        // tabs is valid for the server but is not recognised as a select, so it is skipped and
        // run() returns false without an error.
        if (c.refused)
            EXPECT_THROW(run(QString::fromUtf8(c.script)), vh::db::DbError);
        else
            EXPECT_EQ(run(QString::fromUtf8(c.script)), c.acted);
        EXPECT_EQ(testColours(), c.rows);
    }
    dm->TrW.commit(); // the read transaction sees committed writes only
    EXPECT_TRUE(run(QStringLiteral("SELECT COUNT(*) FROM COLORS WHERE ID = 901")));
    ASSERT_TRUE(dm->ScriptRead.active());
    EXPECT_EQ(dm->ScriptRead.field(0).asInteger(), 1);
}

TEST_F(ScriptRunTest, ParametersAreAskedPerStatementAndACancelSkipsOnlyIt)
{
    QList<QStringList> asked;
    // Returning false skips the statement. Otherwise values are matched to names by position, so
    // for a statement naming only A the second text is left over and A gets 907.
    const TAskParams ask = [&asked](const QString &statement, const QStringList &names, QStringList &values) {
        asked << names;
        if (statement.contains(QLatin1String("'skip'")))
            return false;
        values = {QStringLiteral("907"), QStringLiteral("seven")};
        return true;
    };
    EXPECT_TRUE(run(QStringLiteral("insert into COLORS (ID, DESCR) values (:A, 'skip');\n"
                                   "insert into COLORS (ID, DESCR) values (:A, :B);\n"
                                   "select * from COLORS where ID = :A"),
                    ask));
    EXPECT_EQ(asked, (QList<QStringList>{
                         {QStringLiteral("A")}, {QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("A")}}));
    EXPECT_EQ(testColours(), 1) << "the cancelled statement alone skipped";
    EXPECT_EQ(stored(QStringLiteral("select DESCR from COLORS where ID = 907")).asString().toStdString(), "seven");
    ASSERT_TRUE(dm->ScriptRead.active());
    EXPECT_EQ(dm->ScriptRead.param(QStringLiteral("A")).asString().toStdString(), "907");
}

TEST_F(ScriptRunTest, AnErrorStopsTheRunAtItsStatement)
{
    EXPECT_ANY_THROW(run(QStringLiteral("insert into COLORS (ID) values (901); insert into NO_SUCH values (1); "
                                        "insert into COLORS (ID) values (902)")));
    // The run does not roll back on an error: 901 is still pending on TrW, while 902, after the
    // failing statement, was not reached.
    EXPECT_EQ(testColours(), 1) << "the one before stays, none after";
}
