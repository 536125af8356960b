/*
 * Checks how the price database gets its name and folder, how its creation script is derived from
 * a metadata extract, and how TPriceBaseMaker builds it and fills it from the source database. The
 * database tests first create two small tables in the fixture's own database and then let the
 * maker create a second database file beside it. The text passes through two steps: the path is
 * put into the script's placeholder, and the finished script goes to Create() together with an ini
 * text naming the tables to copy. Failures come back in two ways, and both are covered: a bad
 * script makes Create() return false, while a bad table list makes it throw DbError.
 */
#include "dealersync/PriceBase.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/ScriptRunner.h"
#include "platform/db/Statement.h"
#include "platform/win/IniFile.h"
#include "testsupport/DbFixture.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace vh::dealersync;

TEST(PriceBaseNamesTest, FileNamesAndFolders)
{
    EXPECT_EQ(PriceBaseFileName(QDate(2026, 12, 14)), "COSTS_14_12_2026");
    // The dots of the given format come out as underscores: d.M.yy turns 5 January 2026 into
    // 5.1.26 and then into COSTS_5_1_26.
    EXPECT_EQ(PriceBaseFileName(QDate(2026, 1, 5), "d.M.yy"), "COSTS_5_1_26");
    // The added separator follows the style of the path: the mixed D:\Bases/Costs gets a slash,
    // and a path that already ends in either separator stays as it is. An empty path has nothing
    // to follow and becomes a lone backslash.
    const struct {
        const char *path, *expected;
    } cases[] = {
        {"/srv/costs", "/srv/costs/"},
        {"D:\\Bases\\Costs", "D:\\Bases\\Costs\\"},
        {"D:\\Bases/Costs", "D:\\Bases/Costs/"},
        {"/srv/costs/", "/srv/costs/"},
        {"D:\\Bases\\", "D:\\Bases\\"},
        {"", "\\"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WithFinalSeparator(c.path), c.expected) << c.path;
}

TEST(PriceBaseNamesTest, OnlyTheFirstCreateDatabaseLineBecomesThePlaceholder)
{
    // The first CREATE DATABASE stands inside a comment, so the conversion has to strip the
    // comment marks as well as replace the quoted path. The later '%s%' is there to show that the
    // placeholder is not filled by general formatting.
    const QString extract = "SET SQL DIALECT 3;\r\n"
                            "/* CREATE DATABASE '/data/work.fdb' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251; */\r\n"
                            "CREATE DATABASE 'second.fdb';\r\n"
                            "CREATE VIEW V AS SELECT * FROM T WHERE S LIKE '%s%';\r\n";
    const QString costs = CostsScriptFromExtract(extract);
    EXPECT_EQ(costs, "SET SQL DIALECT 3;\r\n"
                     "CREATE DATABASE '%s' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251;\r\n"
                     "CREATE DATABASE 'second.fdb';\r\n"
                     "CREATE VIEW V AS SELECT * FROM T WHERE S LIKE '%s%';\r\n");
    // The apostrophe in the path must be doubled, since the path lands inside a quoted SQL
    // literal: it's becomes it''s.
    const QString script = CostsScriptFor(costs, "srv:/b/it's.GDB");
    EXPECT_TRUE(script.contains("CREATE DATABASE 'srv:/b/it''s.GDB' PAGE_SIZE 8192"));
    EXPECT_TRUE(script.contains("LIKE '%s%'")) << "the rest of the text is not interpreted";
    EXPECT_EQ(CostsScriptFor("no placeholder here", "x"), "no placeholder here");
}

namespace {

// Used twice, for the source tables and inside the script of the new database, so both sides have
// the same columns. The quoted "Mixed" keeps its letter case only if the copy quotes column names
// too.
const char *const Tables = "CREATE TABLE PB_A (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), PRICE NUMERIC(15,2));\n"
                           "CREATE TABLE PB_B (N INTEGER, \"Mixed\" VARCHAR(10));\n";

class PriceBaseTest : public vh::test::DbTest {
protected:
    bool withDemoData() const override { return false; }
    void SetUp() override
    {
        DbTest::SetUp();
        run(QString(Tables) + "INSERT INTO PB_A VALUES (1, 'Профиль', 12.5);\n"
                              "INSERT INTO PB_A VALUES (2, NULL, 3);\n"
                              "INSERT INTO PB_B VALUES (7, 'x');\n");
        // The file lies next to the fixture's database. One left by an interrupted run is removed
        // first, or CREATE DATABASE would meet an existing file.
        base = path + "-costs.GDB";
        QFile::remove(base);
    }
    void TearDown() override
    {
        QFile::remove(base);
        DbTest::TearDown();
    }
    void run(const QString &script)
    {
        vh::db::ScriptRunner runner(tr);
        runner.run(script, [](const vh::db::ScriptError &e) {
            ADD_FAILURE() << e.message.toStdString();
            return false;
        });
    }
    static vh::win::IniFile mec(const char *text) { return vh::win::IniFile::parse(text); }
    QString costs() const
    {
        // The %s stays open here; make() fills it with the path through CostsScriptFor.
        return "SET SQL DIALECT 3;\nCREATE DATABASE '%s' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251;\n" + QString(Tables);
    }
    // Runs the maker with both callbacks collecting into the fixture. DbError is let through,
    // which the failed copy test relies on.
    bool make(const vh::win::IniFile &tables)
    {
        TPriceBaseMaker maker(tr);
        maker.onProgress = [this](const QString &t) { progress << t; };
        maker.onError = [this](const QString &t) { errors << t; };
        return maker.Create(CostsScriptFor(costs(), base), tables);
    }

    QString base;
    QStringList progress, errors;
};

} // namespace

TEST_F(PriceBaseTest, TheNamedTablesAreCopiedIntoANewDatabase)
{
    ASSERT_TRUE(make(mec("[Tables]\r\nCount=2\r\nTable_0=PB_A\r\nTable_1=PB_B\r\n"))) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(progress.contains("\r\nКопирование: PB_B"));
    vh::db::Database made;
    made.setDatabaseName(base);
    // The new database is opened with the connection parameters of the fixture's database, so the
    // text is read back under the same settings.
    made.setParams(db.params());
    made.open();
    vh::db::Transaction madeTr(made);
    vh::db::Statement st(madeTr, "select ID, NAME, PRICE from PB_A order by ID");
    st.execute();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.value(1).asString(), "Профиль");
    EXPECT_DOUBLE_EQ(st.value(2).asDouble(), 12.5);
    ASSERT_TRUE(st.fetch());
    // The NULL name of row 2 must arrive as NULL and not as an empty string.
    EXPECT_TRUE(st.value(1).isNull());
    EXPECT_FALSE(st.fetch());
    st.close();
    vh::db::Statement b(madeTr, "select \"Mixed\" from PB_B where N = 7");
    b.execute();
    ASSERT_TRUE(b.fetch());
    EXPECT_EQ(b.value(0).asString(), "x");
}

TEST_F(PriceBaseTest, AFailedCopyDropsTheNewDatabase)
{
    // The cases are a Count larger than the entries given (2 against one), a table that does not
    // exist, and a name that carries a double quote and further SQL. The last must fail as a whole
    // instead of running as a statement of its own.
    const struct {
        const char *mec, *message;
    } cases[] = {
        {"[Tables]\r\nCount=2\r\nTable_0=PB_A\r\n", "Параметр \"Table_1\" не найден"},
        {"[Tables]\r\nCount=1\r\nTable_0=NO_SUCH\r\n", "NO_SUCH"},
        {"[Tables]\r\nCount=1\r\nTable_0=PB_A\" (ID) select 1 from rdb$database --\r\n", "PB_A"},
    };
    for (const auto &c : cases) {
        progress.clear();
        try {
            make(mec(c.mec));
            ADD_FAILURE() << c.mec;
        } catch (const vh::db::DbError &e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
        // The new file already exists when the copying starts, so a failure has to take it away
        // again. This also leaves the path free for the next case.
        EXPECT_FALSE(QFile::exists(base)) << c.mec;
    }
    EXPECT_FALSE(tr.isActive());
}

TEST_F(PriceBaseTest, AFailingScriptStatementMakesNoBase)
{
    TPriceBaseMaker maker(tr);
    maker.onError = [this](const QString &t) { errors << t; };
    // The script creates PB_A a second time, so the last statement fails after the database was
    // already made.
    const QString broken = costs() + "CREATE TABLE PB_A (ID INTEGER);\n";
    EXPECT_FALSE(maker.Create(CostsScriptFor(broken, base), mec("[Tables]\r\nCount=1\r\nTable_0=PB_A\r\n")));
    ASSERT_FALSE(errors.isEmpty());
    // The error handler gets the text of the failing statement first, without its semicolon.
    EXPECT_EQ(errors.first(), "CREATE TABLE PB_A (ID INTEGER)");
    EXPECT_FALSE(QFile::exists(base));

    errors.clear();
    EXPECT_FALSE(maker.Create("CREATE TABLE PB_C (ID INTEGER);", mec("")));
    EXPECT_FALSE(errors.isEmpty()) << "a script without CREATE DATABASE makes no base";
}
