/*
 * Checks the two text scanners that prepare SQL, without a database. parseNamedParams() turns
 * named parameters into question marks and lists their names; splitScript() cuts a script into
 * statements and notes the line where each begins. Both must recognise literals and comments,
 * since a colon or terminator inside them is plain text.
 */
#include <gtest/gtest.h>

#include "platform/db/SqlParams.h"
#include "platform/db/SqlScript.h"

using namespace vh::db;

TEST(SqlParams, MarkersReplaceNamesOutsideLiteralsAndComments)
{
    struct Case {
        const char *sql;
        const char *expected;
        // One entry for each marker, in order of appearance and with repeats, so position i
        // belongs to the i-th question mark.
        QStringList names;
    };
    // Unquoted names are upper-cased, so :a and :A both give "A", while a quoted name keeps its
    // case and spaces. A doubled quote doesn't end a literal, and a colon followed by a space is
    // no parameter.
    const Case cases[] = {
        {"select * from PARAMS_GET(:NM)", "select * from PARAMS_GET(?)", {"NM"}},
        {"update T set A = :a where ID = :old_id and B = :A", "update T set A = ? where ID = ? and B = ?",
         {"A", "OLD_ID", "A"}},
        {"select ':X' from T where \"C:Y\" = :Z", "select ':X' from T where \"C:Y\" = ?", {"Z"}},
        {"select 'it''s :no' from T -- :comment\nwhere A=:YES", "select 'it''s :no' from T -- :comment\nwhere A=?",
         {"YES"}},
        {"select /* :skip */ A from T where B = :\"quoted name\"", "select /* :skip */ A from T where B = ?",
         {"quoted name"}},
        {"select A from T where B = :P1, C = : D", "select A from T where B = ?, C = : D", {"P1"}},
        {"select 'привет' from T where A = :ИМЯ", "select 'привет' from T where A = ?", {"ИМЯ"}},
    };
    for (const Case &c : cases) {
        ParsedSql parsed = parseNamedParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(parsed.sql, QString::fromUtf8(c.expected)) << c.sql;
        EXPECT_EQ(parsed.names, c.names) << c.sql;
    }
}

TEST(SqlScript, SplitsAtTerminatorsButNotInsideLiteralsCommentsOrProcedureBodies)
{
    QString script = QString::fromUtf8(
        "/* header comment; with a semicolon */\n"
        "CREATE TABLE T (S VARCHAR(20));\n"
        "INSERT INTO T VALUES ('a;b'); -- trailing; comment\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P RETURNS (R INTEGER) AS\n"
        "BEGIN\n"
        "  R = 1; /* ^ inside a comment */\n"
        "  SUSPEND;\n"
        "END^\n"
        "SET TERM ; ^\n"
        "-- only a comment;\n"
        "INSERT INTO \"T\" VALUES ('^;''')\n");
    QVector<ScriptStatement> statements = splitScript(script);
    // The SET TERM lines change the terminator and aren't returned, which leaves the table, two
    // inserts and the procedure.
    ASSERT_EQ(statements.size(), 4);
    EXPECT_EQ(statements[0].text, "CREATE TABLE T (S VARCHAR(20))");
    EXPECT_EQ(statements[0].line, 2);
    EXPECT_EQ(statements[1].text, "INSERT INTO T VALUES ('a;b')");
    EXPECT_EQ(statements[1].line, 3);
    EXPECT_TRUE(statements[2].text.startsWith("CREATE PROCEDURE P"));
    EXPECT_TRUE(statements[2].text.endsWith("END"));
    EXPECT_TRUE(statements[2].text.contains("R = 1;"));
    EXPECT_EQ(statements[2].line, 5);
    EXPECT_EQ(statements[3].text, "INSERT INTO \"T\" VALUES ('^;''')");
    EXPECT_EQ(statements[3].line, 12);
}

TEST(SqlScript, MultiCharacterTerminatorAndEmptyScript)
{
    EXPECT_TRUE(splitScript("  \n -- nothing\n /* at all */ ").isEmpty());
    // Both characters form one terminator, so "A!!B !!" gives two statements from a single line,
    // with the blank after B trimmed.
    QVector<ScriptStatement> statements = splitScript("set term !! ;\nA!!B !!\nset term ; !!\nC;");
    ASSERT_EQ(statements.size(), 3);
    EXPECT_EQ(statements[0].text, "A");
    EXPECT_EQ(statements[1].text, "B");
    EXPECT_EQ(statements[2].text, "C");
}

TEST(SqlScript, LineNumbersHoldThroughALongScript)
{
    // Statement k (from 0) takes 1 + k % 3 lines and is followed by a blank line and a comment line.
    QString script;
    QVector<int> expected;
    int line = 1;
    const int count = 30000;
    for (int k = 0; k < count; ++k) {
        expected << line;
        script += QStringLiteral("INSERT INTO T VALUES (%1").arg(k);
        for (int extra = 0; extra < k % 3; ++extra)
            script += QStringLiteral(",\n  %1").arg(extra);
        script += QStringLiteral(");\n\n-- after %1; still a comment\n").arg(k);
        line += 1 + k % 3 + 2;
    }
    QVector<ScriptStatement> statements = splitScript(script);
    ASSERT_EQ(statements.size(), count);
    // Samples the start, middle and end, since a counting error anywhere earlier would shift the
    // later numbers.
    for (int k : {0, 1, 2, 3, count / 2, count / 2 + 1, count - 2, count - 1}) {
        EXPECT_EQ(statements[k].line, expected[k]) << "statement " << k;
        EXPECT_TRUE(statements[k].text.startsWith(QStringLiteral("INSERT INTO T VALUES (%1").arg(k))) << k;
    }
}
