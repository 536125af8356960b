#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

using namespace vh::db;

namespace {

constexpr int kRows = 40;
constexpr int kRefused = 3; // the writer's end when its connection is refused

struct User {
    uid_t uid;
    gid_t gid;
};

// One run of the writer program as the given user; "open" on its output once it is connected.
class Writer {
public:
    Writer(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment, User user)
    {
        m_process.setProcessEnvironment(environment);
        if (user.uid != ::geteuid()) {
            m_process.setChildProcessModifier([user] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)
                    ::_exit(126);
            });
        }
        m_process.start(program, arguments);
    }

    // True once connected; false when the writer ended first.
    bool waitUntilOpen()
    {
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            if (m_process.canReadLine()) {
                if (m_process.readLine().trimmed() == "open")
                    return true;
            } else if (m_process.state() == QProcess::NotRunning) {
                return false;
            } else {
                m_process.waitForReadyRead(100);
            }
        }
        return false;
    }

    // Lets a writer waiting halfway for the other one go on.
    void goOn() { m_process.write("go\n"); }

    int exitCode()
    {
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(180000))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
};

class SharedAccessTest : public vh::test::DbTest {
protected:
    bool withDemoData() const override { return false; }

    static qint64 rowsFrom(Transaction &t, int first, const char *plan = "")
    {
        Statement st(t, QStringLiteral("select count(*) from PARAM_GROUPS where ID >= :LO and ID < :HI %1")
                            .arg(QLatin1String(plan)));
        st.setParam("LO", first);
        st.setParam("HI", first + kRows);
        st.execute();
        st.fetch();
        return st.value(0).asInt64();
    }

    qint64 rowsFrom(int first) { return rowsFrom(tr, first); }

    // A fresh database of its own in folder, for connections other than the fixture's.
    static QString databaseIn(const QString &folder)
    {
        const QString file = folder + "/shared.fdb";
        EXPECT_TRUE(QFile::copy(vh::test::freshDatabaseCopy(false), file));
        return file;
    }

    // The environment of a writer that finds its lock folder itself, beside the database.
    static QProcessEnvironment withoutLockFolder()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("FIREBIRD_LOCK");
        return environment;
    }
};

// Everything two users need to share one database: a folder anybody may reach and write, holding
// the database (open to everybody for writing), the writer program and Firebird's configuration.
struct SharedFolder {
    SharedFolder()
    {
        ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
        writer = dir.filePath("shared_writer");
        QFile::copy(SHARED_WRITER_FILE, writer);
        ::chmod(QFile::encodeName(writer).constData(), 0755);
        const QString config = QString::fromLocal8Bit(qgetenv("FIREBIRD"));
        for (QDirIterator it(config, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString source = it.next();
            const QString target = dir.filePath("firebird/" + QDir(config).relativeFilePath(source));
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(source, target);
        }
        QDirIterator folders(dir.filePath("firebird"), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        ::chmod(QFile::encodeName(dir.filePath("firebird")).constData(), 0755);
        while (folders.hasNext())
            ::chmod(QFile::encodeName(folders.next()).constData(), 0755);
        QDirIterator files(dir.filePath("firebird"), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            ::chmod(QFile::encodeName(files.next()).constData(), 0644);
    }

    QTemporaryDir dir{QStringLiteral("/tmp/orv-shared-XXXXXX")};
    QString writer;
};

} // namespace

// Two more programs write into the embedded database this test holds open, each waiting halfway
// for a committed row of the other, so all three use the file at the same time.
TEST_F(SharedAccessTest, TwoProcessesWriteOneEmbeddedDatabaseAtOnce)
{
    const int firsts[2] = {1000, 2000};
    std::unique_ptr<Writer> writers[2];
    for (int i = 0; i < 2; ++i)
        writers[i] = std::make_unique<Writer>(
            SHARED_WRITER_FILE,
            QStringList{path, QString::number(firsts[i]), QString::number(kRows), QString::number(firsts[1 - i])},
            QProcessEnvironment::systemEnvironment(), User{::geteuid(), ::getegid()});
    for (auto &writer : writers)
        EXPECT_EQ(writer->exitCode(), 0) << writer->errors().toStdString();
    EXPECT_EQ(rowsFrom(firsts[0]), kRows);
    EXPECT_EQ(rowsFrom(firsts[1]), kRows);
}

// A program that keeps its lock files in another folder than the one a database is open with is
// refused before it writes, whichever of the two came first.
TEST_F(SharedAccessTest, AProgramWithAnotherLockFolderIsRefused)
{
    for (const bool programFirst : {true, false}) {
        SCOPED_TRACE(programFirst ? "the program first" : "this test first");
        QTemporaryDir dir;
        const QString file = databaseIn(dir.path());
        const QString ownFolder = QDir::cleanPath(QString::fromLocal8Bit(qgetenv("FIREBIRD_LOCK")));
        Database mine;
        mine.setDatabaseName(file);
        mine.setParams(vh::test::testConnectionParams());
        const QStringList arguments{file, "1000", QString::number(kRows), "2000"};
        if (programFirst) {
            Writer writer(SHARED_WRITER_FILE, arguments, withoutLockFolder(), User{::geteuid(), ::getegid()});
            ASSERT_TRUE(writer.waitUntilOpen()) << writer.errors().toStdString();
            try {
                mine.open();
                ADD_FAILURE() << "opened with another lock folder";
            } catch (const DbError &e) {
                EXPECT_TRUE(e.message().contains("уже открыта программой")) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(ownFolder)) << e.message().toStdString();
            }
            writer.goOn();
            EXPECT_EQ(writer.exitCode(), 0) << writer.errors().toStdString();
            // The program kept its lock files beside the database.
            EXPECT_TRUE(QFileInfo(dir.filePath(".firebird-lock")).isDir());
            mine.open();
            Transaction t(mine);
            EXPECT_EQ(rowsFrom(t, 1000), kRows);
        } else {
            mine.open();
            Writer writer(SHARED_WRITER_FILE, arguments, withoutLockFolder(), User{::geteuid(), ::getegid()});
            EXPECT_FALSE(writer.waitUntilOpen());
            EXPECT_EQ(writer.exitCode(), kRefused);
            EXPECT_TRUE(writer.errors().contains("уже открыта программой"));
            Transaction t(mine);
            EXPECT_EQ(rowsFrom(t, 1000), 0);
        }
    }
}

// As root (as in CI): one database file open to everybody for writing, written by root and by
// nobody at once. Either both meet in one lock table, or the second is refused before it writes
// and a program of the first user takes its part; no committed row is lost, no index entry missing.
TEST_F(SharedAccessTest, TwoUsersMeetInOneLockTableOrTheSecondIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "starting a program as another user needs root";
    const passwd *nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const User root{0, 0};
    const User other{nobody->pw_uid, nobody->pw_gid};
    struct Case {
        const char *name;
        User first;
        User second;
        bool meet;
    } cases[] = {
        {"root first: its lock files are closed to nobody", root, other, false},
        {"nobody first: root joins its lock table", other, root, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SharedFolder shared;
        const QString file = databaseIn(shared.dir.path());
        ::chmod(QFile::encodeName(file).constData(), 0666);
        QProcessEnvironment environment = withoutLockFolder();
        environment.insert("FIREBIRD", shared.dir.filePath("firebird"));
        const auto arguments = [&](int first, int otherFirst) {
            return QStringList{file, QString::number(first), QString::number(kRows), QString::number(otherFirst)};
        };

        std::vector<std::unique_ptr<Writer>> writers;
        writers.push_back(std::make_unique<Writer>(shared.writer, arguments(1000, 2000), environment, c.first));
        ASSERT_TRUE(writers[0]->waitUntilOpen()) << writers[0]->errors().toStdString();
        writers.push_back(std::make_unique<Writer>(shared.writer, arguments(2000, 1000), environment, c.second));
        const bool secondOpened = writers[1]->waitUntilOpen();
        EXPECT_EQ(secondOpened, c.meet);
        if (!secondOpened) {
            EXPECT_EQ(writers[1]->exitCode(), kRefused);
            EXPECT_TRUE(writers[1]->errors().contains("этому пользователю недоступны"));
            writers.erase(writers.begin() + 1);
            writers.push_back(std::make_unique<Writer>(shared.writer, arguments(2000, 1000), environment, c.first));
        }
        for (auto &writer : writers)
            EXPECT_EQ(writer->exitCode(), 0) << writer->errors().toStdString();

        Database check;
        check.setDatabaseName(file);
        check.setParams(vh::test::testConnectionParams());
        check.open();
        Transaction t(check);
        for (int first : {1000, 2000}) {
            EXPECT_EQ(rowsFrom(t, first), kRows);
            EXPECT_EQ(rowsFrom(t, first, "plan (PARAM_GROUPS natural)"), kRows);
        }
    }
}
