/*
 * Measures the free room of a folder's filesystem and claims disk blocks for the engine's lock
 * files ahead of use. checkFreeSpace() only compares a number, while reserveLockFileRoom() walks
 * the folder and allocates blocks file by file. Both report a shortage through diskFull(), and
 * both return quietly when the folder cannot be examined.
 */
#include "platform/db/DiskSpace.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vh::db {

namespace {

qint64 freeBytes(const QString &folder)
{
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return -1;
    return qint64(fs.f_bavail) * qint64(fs.f_frsize);
}

DiskFullError diskFull(const QString &folder, qint64 free)
{
    // Shifting by 20 rounds down to whole megabytes, so 15.9 MB free reads as 15; an unknown
    // amount (-1) reads as 0.
    return DiskFullError(QStringLiteral("На диске недостаточно места для работы с базой данных: в папке %1 свободно "
                                        "%2 МБ, нужно не меньше %3 МБ. Освободите место на диске и повторите.")
                             .arg(folder)
                             .arg(std::max<qint64>(free, 0) >> 20)
                             .arg(MinFreeDiskBytes >> 20));
}

// Only the system call: the C library's stand-in for filesystems without it writes zeros into
// pages that other processes are using.
bool isOutOfRoom(int fd, int mode, off_t offset, off_t length)
{
    // Failures other than a full disk or quota, such as an unsupported call, count as having room.
    return ::fallocate(fd, mode, offset, length) != 0 && (errno == ENOSPC || errno == EDQUOT);
}

// false when the filesystem has no room for the file's blocks.
bool reserveFile(int folderFd, const char *name)
{
    struct stat st {};
    if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return true;
    // The name may point to something else since fstatat(), so the opened file is checked again
    // below.
    const int fd = ::openat(folderFd, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return true;
    bool room = true;
    // A 100 KiB file gets 1 MiB beyond its end, a 3 MiB file 3 MiB, a 10 MiB file 4 MiB.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        room = !isOutOfRoom(fd, 0, 0, st.st_size) &&
               !isOutOfRoom(fd, FALLOC_FL_KEEP_SIZE, st.st_size,
                            std::clamp<off_t>(st.st_size, MinLockFileGrowthBytes, MaxLockFileGrowthBytes));
    ::close(fd);
    return room;
}

} // namespace

void checkFreeSpace(const QString &folder)
{
    const qint64 free = freeBytes(folder);
    if (free < 0 || free >= MinFreeDiskBytes)
        return;
    throw diskFull(folder, free);
}

void reserveLockFileRoom(const QString &folder)
{
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return;
    DIR *dir = ::fdopendir(folderFd);
    if (!dir) {
        ::close(folderFd);
        return;
    }
    bool room = true;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, "fb", 2) == 0 && !reserveFile(folderFd, entry->d_name)) {
            room = false;
            break;
        }
    }
    ::closedir(dir);
    // Thrown only after closedir(), which also closes folderFd.
    if (!room)
        throw diskFull(folder, freeBytes(folder));
}

} // namespace vh::db
