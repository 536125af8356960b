/*
 * Gives each test its own database file by copying a template that is found or built at first use
 * and remembered for the rest of the program. The fixture opens the copy in SetUp, then rolls
 * back, closes and deletes it in TearDown, so what a test changes does not reach the next one.
 */
#include "testsupport/DbFixture.h"

#include "db/DatabaseBuilder.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>

namespace vh::test {
namespace {

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString templatePath(bool demoData)
{
    static QString built[2];
    QString &path = built[demoData ? 1 : 0];
    if (path.isEmpty()) {
        const QString name = demoData ? QStringLiteral("demo.fdb") : QStringLiteral("schema.fdb");
        // The build makes both once (db/CMakeLists.txt) and CTest names their folder; a test
        // program run on its own builds its own.
        const QString prebuilt = QDir(qEnvironmentVariable("ORV_TEST_DB_DIR")).filePath(name);
        if (qEnvironmentVariableIsSet("ORV_TEST_DB_DIR") && QFile::exists(prebuilt)) {
            path = prebuilt;
        } else {
            // The path is stored only after the build returns, so a build that throws leaves the
            // slot empty and the next call tries again.
            QString target = workDir().filePath(name);
            vh::db::buildDatabase(target, {QString(), demoData, false});
            path = target;
        }
    }
    return path;
}

} // namespace

QString freshDatabaseCopy(bool demoData)
{
    static std::atomic<int> counter{0};
    // QFile::copy refuses to overwrite, so the counter gives each copy a new name: test-1.fdb,
    // then test-2.fdb.
    QString copy = workDir().filePath(QStringLiteral("test-%1.fdb").arg(++counter));
    if (!QFile::copy(templatePath(demoData), copy))
        throw std::runtime_error("cannot copy the test database");
    return copy;
}

QStringList testConnectionParams()
{
    return {QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1251")};
}

void DbTest::SetUp()
{
    path = freshDatabaseCopy(withDemoData());
    db.setDatabaseName(path);
    db.setParams(testConnectionParams());
    db.open();
}

void DbTest::TearDown()
{
    tr.rollbackIfActive();
    db.close();
    QFile::remove(path);
}

qint64 DbTest::count(const QString &sql)
{
    vh::db::Statement st(tr, sql);
    st.execute();
    return st.fetch() ? st.value(0).asInt64() : -1;
}

} // namespace vh::test
