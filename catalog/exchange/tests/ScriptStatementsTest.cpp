/*
 * Checks the two text steps behind a script run, without a database. ScriptStatements cuts a
 * script into statements at the semicolons outside literals, and ClassifyStatement then tells from
 * a statement's words which kind it is. IsModifying sorts those kinds into ones that change data
 * and ones that do not.
 */
#include "catalog/exchange/ScriptStatements.h"

#include <gtest/gtest.h>

TEST(ScriptStatements, SplitOutsideLiteralsWithLineBreaksAsBlanks)
{
    struct Case {
        const char *what;
        const char *text;
        QStringList statements;
    };
    // Each character of a line break becomes one blank, so "\r\n" leaves two. Inside a literal the
    // break is data and is kept. After a "--" comment it is kept as well, since a blank there
    // would draw "from T" into the comment. Pieces holding nothing but blanks are dropped.
    const Case cases[] = {
        {"a select and an update",
         "select * from PROFILE;\nupdate PROFILE set ART = 'x' where ID = 1",
         {QStringLiteral("select * from PROFILE"), QStringLiteral("update PROFILE set ART = 'x' where ID = 1")}},
        {"a literal holding a terminator and a line break",
         "update T set A = 'a;\nb' where ID = 1;",
         {QStringLiteral("update T set A = 'a;\nb' where ID = 1")}},
        {"a trailing terminator and line break run nothing more",
         "delete from T where ID = 1;\r\n",
         {QStringLiteral("delete from T where ID = 1")}},
        {"line breaks between words", "select ID\r\nfrom T", {QStringLiteral("select ID  from T")}},
        {"a line comment keeps its line break",
         "select ID -- the key\nfrom T",
         {QStringLiteral("select ID -- the key\nfrom T")}},
        {"nothing", " ;\n; ", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScriptStatements(QString::fromUtf8(c.text)), c.statements);
    }
}

TEST(ScriptStatements, KindsByTheirWords)
{
    using K = TStatementKind;
    struct Case {
        const char *statement;
        K kind;
    };
    // A kind needs its key words and something after them: "UPDATE T SET" has no assignment and
    // gives None. Letter case, leading blanks and repeated blanks do not matter, but a tab does
    // not count as a blank between words.
    const Case cases[] = {
        {"INSERT INTO T VALUES(1)", K::Insert},
        {"INSERT INTO T", K::None},
        {"SELECT COUNT(*) FROM T", K::Select},
        {"SELECT 1", K::None},
        {"SELECT\tID\tFROM\tT", K::None},
        {"SELECT ID FROM", K::None},
        {"delete from t", K::Delete},
        {"DELETE FROM", K::None},
        {"update t set a = 1", K::Update},
        {"UPDATE T SET", K::None},
        {"update or insert into T (A) values (1)", K::UpdateOrInsert},
        {"UPDATE OR INSERT INTO T", K::None},
        {"  select   ID   from   T  ", K::Select},
        {"COMMIT", K::None},
        {"SET GENERATOR G TO 1", K::None},
        {"EXECUTE PROCEDURE P", K::None},
        {"CREATE TABLE T (A INTEGER)", K::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(ClassifyStatement(QString::fromUtf8(c.statement)), c.kind);
    }
    EXPECT_TRUE(IsModifying(K::UpdateOrInsert));
    EXPECT_FALSE(IsModifying(K::Select));
    EXPECT_FALSE(IsModifying(K::None));
}
