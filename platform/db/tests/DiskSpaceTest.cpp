// The room the engine's lock files hold on disk, on a small filesystem of their own.
#include "platform/db/DiskSpace.h"
#include "platform/db/EventListener.h"
#include "testsupport/DbFixture.h"
#include "testsupport/SecondRun.h"
#include "testsupport/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vh::db;
using vh::test::DbTest;

namespace {

constexpr off_t MB = off_t(1) << 20;

struct stat fileStat(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

off_t allocated(const QString &path) { return off_t(fileStat(path).st_blocks) * 512; }

// A file of this size with no blocks, as the engine's ftruncate leaves it; "mark" at its start.
void sparseFile(const QString &path, off_t size, bool marked = false)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    if (marked)
        f.write("mark");
    ASSERT_TRUE(f.resize(size));
}

// What the engine does to grow a mapped lock file: a larger size, then a write into every page.
// A page the filesystem cannot give ends the process with SIGBUS.
void growAndTouch(const QString &path, off_t size)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    void *map = ::mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    ASSERT_NE(map, MAP_FAILED);
    auto *bytes = static_cast<char *>(map);
    for (off_t page = 8; page < size; page += 4096)
        bytes[page] = 1;
    ::munmap(map, size_t(size));
}

} // namespace

// Fault injection: the lock folder on a small tmpfs, filled to its last byte once the files hold
// their room. The engine's files keep their size and content, take their blocks and as much again
// beyond their end (at least 1 MB, at most 4 MB), and then grow into that room without a fault;
// other files, empty ones and a link's target are left alone. Mounting needs root; elsewhere it
// is skipped.
TEST(DiskSpace, LockFilesHoldTheirBlocksAndRoomToGrowBeforeTheDiskFills)
{
    vh::test::SmallDisk disk;
    if (!disk.failure().isEmpty())
        GTEST_SKIP() << disk.failure().toStdString();
    const QString folder = disk.filePath(".firebird-lock");
    ASSERT_TRUE(QDir().mkpath(folder));
    sparseFile(folder + "/fb_lock_1", MB, true);
    sparseFile(folder + "/fb12_trace", 4192);
    sparseFile(folder + "/fb12_monitor_1", 6 * MB);
    sparseFile(folder + "/fb_init", 0);
    sparseFile(folder + "/notes", MB);
    sparseFile(disk.filePath("elsewhere"), MB);
    ASSERT_TRUE(QFile::link(disk.filePath("elsewhere"), folder + "/fb_event_1"));

    reserveLockFileRoom(folder);

    const struct {
        const char *name;
        off_t size, least, most;
    } files[] = {
        {"fb_lock_1", MB, 2 * MB, 2 * MB + 64 * 1024},
        {"fb12_trace", 4192, 4192 + MB, 4192 + MB + 64 * 1024},
        {"fb12_monitor_1", 6 * MB, 10 * MB, 10 * MB + 64 * 1024},
        {"fb_init", 0, 0, 0},
        {"notes", MB, 0, 0},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(fileStat(folder + "/" + f.name).st_size, f.size);
        EXPECT_GE(allocated(folder + "/" + f.name), f.least);
        EXPECT_LE(allocated(folder + "/" + f.name), f.most);
    }
    EXPECT_EQ(allocated(disk.filePath("elsewhere")), 0) << "a link is not followed";
    QFile lock(folder + "/fb_lock_1");
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_EQ(lock.read(4), "mark");
    lock.close();

    ASSERT_TRUE(disk.fill(0));
    growAndTouch(folder + "/fb_lock_1", 2 * MB);
    growAndTouch(folder + "/fb12_trace", 4192 + MB);
    growAndTouch(folder + "/fb12_monitor_1", 10 * MB);
    EXPECT_EQ(fileStat(folder + "/fb_lock_1").st_size, 2 * MB);
}

// Fault injection: a lock file left without blocks on a tmpfs filled to its last byte. The
// reservation is refused with the full-disk message naming the folder, the file as it was.
TEST(DiskSpace, ALockFileTheFullDiskCannotHoldIsRefusedWithTheMessage)
{
    vh::test::SmallDisk disk;
    if (!disk.failure().isEmpty())
        GTEST_SKIP() << disk.failure().toStdString();
    const QString folder = disk.filePath(".firebird-lock");
    ASSERT_TRUE(QDir().mkpath(folder));
    sparseFile(folder + "/fb_lock_1", MB);
    ASSERT_TRUE(disk.fill(0));
    try {
        reserveLockFileRoom(folder);
        ADD_FAILURE() << "reserved";
    } catch (const DiskFullError &e) {
        EXPECT_TRUE(e.message().startsWith("На диске недостаточно места для работы с базой данных: в папке " + folder +
                                           " свободно 0 МБ"))
            << e.message().toStdString();
    }
    EXPECT_EQ(fileStat(folder + "/fb_lock_1").st_size, MB);
}

// Every connection of an embedded database, and its first event request, leave the engine's
// mapped files of its lock folder holding their blocks and their room to grow.
TEST_F(DbTest, AnEmbeddedConnectionAndItsEventsLeaveTheirLockFilesHoldingTheirRoom)
{
    const QString folder = QDir::cleanPath(QFile::decodeName(qgetenv("FIREBIRD_LOCK")));
    const auto held = [&folder] {
        QStringList names;
        for (const QString &name : QDir(folder).entryList({"fb*"}, QDir::Files)) {
            const struct stat st = fileStat(folder + "/" + name);
            if (st.st_size > 0 && off_t(st.st_blocks) * 512 >= st.st_size + std::clamp(st.st_size, MB, 4 * MB))
                names << name.section(u'_', 0, -2);
        }
        return names;
    };
    EXPECT_TRUE(held().contains("fb_lock") && held().contains("fb12_monitor")) << held().join(' ').toStdString();
    EventListener listener(db);
    listener.setEvents({"SOMETHING_CHANGED"});
    listener.registerEvents();
    EXPECT_TRUE(held().contains("fb_event")) << held().join(' ').toStdString();
}

namespace {

// The database on the small disk of the test below, for its second process.
const char *const SmallDiskDatabaseVariable = "ORV_SMALL_DISK_DATABASE";

} // namespace

// The second process of the test below, whose lock folder is on the small disk: the connection
// is refused and closed while the lock folder's files find no room, and opens once they do.
TEST(DiskSpace, AConnectionOnTheSmallDisk)
{
    const QString database = qEnvironmentVariable(SmallDiskDatabaseVariable);
    if (database.isEmpty())
        GTEST_SKIP() << "run by DiskSpace.AConnectionWhoseLockFilesFindNoRoomIsRefusedAndClosed";
    Database db;
    db.setDatabaseName(database);
    db.setParams(vh::test::testConnectionParams());
    try {
        db.open();
        ADD_FAILURE() << "connected";
    } catch (const DiskFullError &e) {
        EXPECT_TRUE(e.message().startsWith("На диске недостаточно места для работы с базой данных"))
            << e.message().toStdString();
    }
    EXPECT_FALSE(db.isConnected());
    ASSERT_TRUE(QFile::remove(QFileInfo(database).dir().filePath(".firebird-lock/fb_lock_stale")));
    db.open();
    EXPECT_TRUE(db.isConnected());
}

// Fault injection: the database and the engine's lock folder on a small tmpfs that has the room
// the connection asks for, but not for a large lock file left in the folder (another database's,
// without its blocks yet). The engine fixes a process's lock folder at its first connection, so
// the connection is made by a second process of this program.
TEST(DiskSpace, AConnectionWhoseLockFilesFindNoRoomIsRefusedAndClosed)
{
    vh::test::SmallDisk disk;
    if (!disk.failure().isEmpty())
        GTEST_SKIP() << disk.failure().toStdString();
    const QString database = disk.filePath("base.fdb");
    ASSERT_TRUE(QFile::copy(vh::test::freshDatabaseCopy(false), database));
    const QString folder = disk.filePath(".firebird-lock");
    ASSERT_TRUE(QDir().mkpath(folder));
    sparseFile(folder + "/fb_lock_stale", 64 * MB);
    const vh::test::SecondRun second = vh::test::runInSecondProcess(
        "DiskSpace.AConnectionOnTheSmallDisk", {{SmallDiskDatabaseVariable, database}, {"FIREBIRD_LOCK", folder}});
    EXPECT_TRUE(second.passed) << second.output;
}
