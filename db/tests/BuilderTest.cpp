/*
 * Builds small databases in temporary folders and checks the stored flush setting, the script
 * order and the clean-up after an error. The scripts are written on the spot, except in the order
 * test, which reads the real script folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "db/DatabaseBuilder.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

using namespace vh::db;

namespace {

void write(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Opens the finished file on a connection of its own, so the answer comes from the database and
// not from the state of the builder.
bool forcedWritesOf(const QString &path)
{
    Database db;
    db.setDatabaseName(path);
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1251")});
    db.open();
    Transaction tr(db);
    Statement st(tr, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE"));
    st.execute();
    st.fetch();
    return st.value(0).asInt64() == 1;
}

} // namespace

// The build itself runs without flushing at every commit; a database that is kept must still end
// with every later commit flushed to disk.
TEST(DatabaseBuilder, AKeptDatabaseEndsWithForcedWritesAThrowawayOneWithout)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("schema");
    write(dir.filePath("schema/01-a.sql"), "CREATE TABLE A (ID INTEGER);\n");
    for (bool forced : {true, false}) {
        QString target = dir.filePath(forced ? "kept.fdb" : "throwaway.fdb");
        // Only a schema folder exists here, so demo data is off and the role scripts add nothing.
        buildDatabase(target, {dir.path(), false, forced});
        EXPECT_EQ(forcedWritesOf(target), forced);
    }
}

TEST(DatabaseBuilder, RunsSchemaThenDemoScriptsInNameOrder)
{
    QStringList files = scriptFiles(defaultScriptsDir(), true);
    ASSERT_GE(files.size(), 2);
    EXPECT_TRUE(files.first().endsWith("schema/01-parameters.sql"));
    // The pattern has to match the whole path, hence .* at both ends. An index of 0 would mean
    // that no schema script comes first, and -1 that there is no demo script.
    int firstDemo = files.indexOf(QRegularExpression(".*/demo/.*"));
    ASSERT_GT(firstDemo, 0);
    // Holds only if the demo scripts form one block at the end.
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(files[i].contains("/demo/"), i >= firstDemo) << files[i].toStdString();
    EXPECT_EQ(scriptFiles(defaultScriptsDir(), false), files.mid(0, firstDemo));
}

TEST(DatabaseBuilder, AFailingStatementNamesFileAndLineAndLeavesNoFile)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("schema");
    write(dir.filePath("schema/01-a.sql"), "CREATE TABLE A (ID INTEGER);\n");
    // Table A already exists from the first script, so the statement on the third line fails: this
    // checks both the line count and that the scripts share one database.
    write(dir.filePath("schema/02-b.sql"), "CREATE TABLE B (ID INTEGER);\n\nCREATE TABLE A (ID INTEGER);\n");
    QString target = dir.filePath("out.fdb");
    try {
        buildDatabase(target, {dir.path(), false});
        FAIL() << "built a broken schema";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith("02-b.sql:3: ")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("CREATE TABLE A"));
    }
    EXPECT_FALSE(QFileInfo::exists(target));

    // An existing file is never overwritten.
    write(target, "keep");
    EXPECT_THROW(buildDatabase(target, {dir.path(), false}), DbError);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep");
}
