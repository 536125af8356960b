/*
 * Checks where the Firebird lock folder lies, with which rights it is made, and when a folder or
 * its files are refused. Each case builds a database file in a temporary folder, derives the lock
 * folder from it with lockFolderBeside() and passes both to ensureLockFolder() or
 * checkLockFiles(). Refusals arrive as DbError, which refusal() turns into text to compare. The
 * last test covers LockFolderClaim, whose objects hold a file to one lock folder for as long as
 * they live.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/DbError.h"
#include "platform/db/LockFolder.h"

using namespace vh::db;
using namespace vh::db::detail;

namespace {

// Callers must use constData() within the same expression, because the returned array is a
// temporary.
QByteArray nameOf(const QString &path) { return QFile::encodeName(path); }

// Uses lstat, so a symbolic link is described itself rather than its target. If the call fails,
// the structure stays zeroed and the checks on it fail.
struct stat statOf(const QString &path)
{
    struct stat st {};
    ::lstat(nameOf(path).constData(), &st);
    return st;
}

// A database file of the given mode in a folder of its own.
QString databaseIn(const QTemporaryDir &dir, mode_t mode)
{
    // The mode is set by chmod once the file exists, so the process umask can't take bits away
    // from it.
    const QString file = dir.filePath("base.fdb");
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write("page");
    f.close();
    ::chmod(nameOf(file).constData(), mode);
    return file;
}

// Gives the message of the DbError thrown by the call, or a null string if it returns normally.
// Other exceptions pass through.
QString refusal(const std::function<void()> &call)
{
    try {
        call();
    } catch (const DbError &e) {
        return e.message();
    }
    return QString();
}

// Serves as both user and group id. Cases that hand a folder to it are marked needsRoot, since
// giving away ownership takes root.
constexpr uid_t kNobody = 65534;

} // namespace

TEST(LockFolder, LiesBesideTheRealDatabaseFile)
{
    QTemporaryDir dir;
    const QString file = databaseIn(dir, 0660);
    ASSERT_TRUE(QFile::link(file, dir.filePath("link.fdb")));
    EXPECT_EQ(lockFolderBeside(file), dir.path() + "/.firebird-lock");
    EXPECT_EQ(lockFolderBeside(dir.filePath("link.fdb")), dir.path() + "/.firebird-lock");
    // The database file need not exist yet: the folder is then derived from the path as given.
    EXPECT_EQ(lockFolderBeside(dir.filePath("new.fdb")), dir.path() + "/.firebird-lock");
}

// A new folder lets write those who may write the database, and its files take the database's group.
TEST(LockFolder, IsMadeWritableByTheDatabasesWriters)
{
    // Only write bits count: 0644 lets the group read, so the folder stays 0700, while 0660 gives
    // 02770. The set-group-ID bit, which makes new files inherit the folder's group, comes with
    // group write access; 0606 therefore gives 0707 without it.
    struct Case {
        mode_t database;
        mode_t folder;
    } cases[] = {
        {0600, 0700}, {0644, 0700}, {0660, 02770}, {0664, 02770}, {0666, 02777}, {0606, 0707},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.database);
        QTemporaryDir dir;
        const QString file = databaseIn(dir, c.database);
        const QString folder = lockFolderBeside(file);
        ensureLockFolder(folder, file);
        const struct stat st = statOf(folder);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, c.folder);
        EXPECT_EQ(st.st_gid, statOf(file).st_gid);
        // A second look accepts what the first made.
        EXPECT_NO_THROW(ensureLockFolder(folder, file));
    }
}

// What lies at the lock folder's place before the first connection, and whether it is refused.
TEST(LockFolder, RefusesAFolderOthersCouldHavePlanted)
{
    const bool root = ::geteuid() == 0;
    struct Case {
        const char *name;
        // The parameter root is the temporary folder that holds the database; the local variable
        // root below tells whether the test runs as root.
        std::function<void(const QString &folder, const QString &root)> plant;
        bool refused;
        bool needsRoot;
    };
    // Builds a planting step that captures its values by copy, as it runs long after this call has
    // returned. chmod follows mkdir because the umask could narrow the mode given there.
    const auto folderOf = [](mode_t mode, uid_t owner, gid_t group) {
        return [=](const QString &folder, const QString &) {
            ASSERT_EQ(::mkdir(nameOf(folder).constData(), 0700), 0);
            ASSERT_EQ(::chmod(nameOf(folder).constData(), mode), 0);
            ASSERT_EQ(::chown(nameOf(folder).constData(), owner, group), 0);
        };
    };
    const uid_t self = ::geteuid();
    const gid_t group = ::getegid();
    const Case cases[] = {
        {"own folder", folderOf(0700, self, group), false, false},
        {"symbolic link to a folder",
         [](const QString &folder, const QString &root) {
             ASSERT_EQ(::mkdir(nameOf(root + "/elsewhere").constData(), 0700), 0);
             ASSERT_TRUE(QFile::link(root + "/elsewhere", folder));
         },
         true, false},
        {"plain file",
         [](const QString &folder, const QString &) {
             QFile f(folder);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         true, false},
        {"everybody may write, the database only its group", folderOf(0777, self, group), true, false},
        {"another group may write", folderOf(0770, self, kNobody), true, true},
        {"another user's, in a folder where anybody may add", folderOf(0700, kNobody, kNobody), false, true},
        {"another user's, in a sticky folder",
         [&](const QString &folder, const QString &root) {
             folderOf(0700, kNobody, kNobody)(folder, root);
             // An open, sticky parent is the only difference from the case above, where the same
             // foreign folder is accepted.
             ASSERT_EQ(::chmod(nameOf(root).constData(), 01777), 0);
         },
         true, true},
    };
    for (const Case &c : cases) {
        if (c.needsRoot && !root)
            continue;
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = databaseIn(dir, 0660);
        const QString folder = lockFolderBeside(file);
        c.plant(folder, dir.path());
        // An empty message stands for acceptance, so it is compared with the expected outcome
        // before the wording is checked.
        const QString message = refusal([&] { ensureLockFolder(folder, file); });
        EXPECT_EQ(!message.isEmpty(), c.refused) << message.toStdString();
        if (c.refused) {
            EXPECT_TRUE(message.startsWith("Папка блокировок Firebird " + folder + " отвергнута: "))
                << message.toStdString();
        }
    }
}

TEST(LockFolder, RefusesASymbolicLinkAmongTheLockFiles)
{
    QTemporaryDir dir;
    const QString file = databaseIn(dir, 0660);
    const QString folder = lockFolderBeside(file);
    ensureLockFolder(folder, file);
    QFile lockFile(folder + "/fb_lock_0001");
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    lockFile.close();
    EXPECT_NO_THROW(checkLockFiles(folder, file));
    // The link leads to an ordinary existing file, so it is refused for being a link, not for a
    // missing target.
    ASSERT_TRUE(QFile::link(file, folder + "/fb_init"));
    EXPECT_EQ(refusal([&] { checkLockFiles(folder, file); }),
              "Папка блокировок Firebird " + folder + " отвергнута: в ней символическая ссылка fb_init");
}

// Claims on one file meet when they name one folder, and one naming another is refused while they hold.
TEST(LockFolderClaim, RefusesAnotherFolderWhileTheFileIsOpen)
{
    QTemporaryDir dir;
    const QString file = databaseIn(dir, 0660);
    const QString ours = dir.filePath("ours");
    const QString theirs = dir.filePath("theirs");
    ASSERT_TRUE(QDir().mkdir(ours));
    ASSERT_TRUE(QDir().mkdir(theirs));
    ASSERT_TRUE(QFile::link(ours, dir.filePath("ours-again")));
    {
        // Holds the claim until the block ends; the claims below are temporaries that end with
        // their own statement.
        LockFolderClaim first(file, ours);
        // The extra parentheses are needed: braces don't keep the preprocessor from splitting
        // macro arguments at the comma.
        EXPECT_NO_THROW((LockFolderClaim{file, ours}));
        // Another spelling of the same folder is accepted, so claims must be compared by the
        // folder reached, not by path text.
        EXPECT_NO_THROW((LockFolderClaim{file, dir.filePath("ours-again")}));
        const QString message = refusal([&] { LockFolderClaim{file, theirs}; });
        EXPECT_TRUE(message.startsWith("База данных " + file + " уже открыта программой")) << message.toStdString();
        EXPECT_TRUE(message.contains(theirs)) << message.toStdString();
    }
    // The same claim that was refused above succeeds now that the first one is gone.
    EXPECT_NO_THROW((LockFolderClaim{file, theirs}));
    // A file that cannot be opened is left to the engine to report.
    EXPECT_NO_THROW((LockFolderClaim{dir.filePath("missing.fdb"), theirs}));
}
