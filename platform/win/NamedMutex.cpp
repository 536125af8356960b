#include "platform/win/NamedMutex.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vh::win {
namespace {
int openLockFile(const QString &name, int flags)
{
    return ::open(QFile::encodeName(NamedMutex::lockFilePath(name)).constData(), flags | O_CLOEXEC, 0600);
}
} // namespace

QString NamedMutex::lockFilePath(const QString &name)
{
    static const QString folder = [] {
        const QString path = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        QDir().mkpath(path);
        return path;
    }();
    // Percent-encoding keeps any name (even one with path separators) a plain file name.
    return folder + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(name)) + QLatin1String(".lock");
}

NamedMutex::NamedMutex(const QString &name)
{
    const int fd = openLockFile(name, O_RDWR | O_CREAT);
    if (fd < 0)
        return;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

NamedMutex::~NamedMutex()
{
    // The file stays: removing it would race with a process about to lock it.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool NamedMutex::exists(const QString &name)
{
    const int fd = openLockFile(name, O_RDONLY);
    if (fd < 0)
        return false;
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace vh::win
