/*
 * Mounts a tmpfs of a chosen size over a temporary folder and makes it run full on demand, with a
 * filler file that takes all but a few megabytes of the free space. A failed mount leaves its
 * reason in m_failure.
 */
#include "testsupport/SmallDisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vh::test {

namespace {

const char *const FillerName = "filler";

}

SmallDisk::SmallDisk(int megabytes)
{
    const QByteArray options = "size=" + QByteArray::number(megabytes) + "m";
    if (!m_dir.isValid())
        m_failure = QStringLiteral("no temporary folder");
    else if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) != 0)
        m_failure = QStringLiteral("no tmpfs can be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
    else
        m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    // Detaching works even while files there are open, and it must come before m_dir, destroyed
    // after this body, removes the folder.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallDisk::fill(int megabytesLeft) { return m_mounted && fill(m_dir.path(), megabytesLeft); }

void SmallDisk::unfill() { unfill(m_dir.path()); }

bool SmallDisk::fill(const QString &folder, int megabytesLeft)
{
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return false;
    // The shift turns mebibytes into bytes: 48 free with 4 to leave makes a filler of 44.
    const off_t room = off_t(fs.f_bavail) * off_t(fs.f_frsize) - (off_t(megabytesLeft) << 20);
    const QString filler = folder + QLatin1Char('/') + QLatin1String(FillerName);
    const int fd = ::open(QFile::encodeName(filler).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // posix_fallocate rejects a length of 0, so a disk already at or below the wanted room counts
    // as filled.
    const bool filled = room <= 0 || ::posix_fallocate(fd, 0, room) == 0;
    ::close(fd);
    return filled;
}

void SmallDisk::unfill(const QString &folder) { QFile::remove(folder + QLatin1Char('/') + QLatin1String(FillerName)); }

} // namespace vh::test
