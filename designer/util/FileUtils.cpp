#include "designer/util/FileUtils.h"

#include "platform/win/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool IsPictureFile(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return false;
    const QStringList exts = QString::fromLatin1(PictureExts).split(u';');
    return exts.contains(u'.' + suffix.toLower());
}

std::optional<QByteArray> ReadWholeFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

bool WriteWholeFile(const QString &fileName, const QByteArray &data)
{
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

QString TempFolder()
{
    // Qt gives an empty path when the temporary folder named by the environment is missing.
    const QString temp = QDir::tempPath();
    if (temp.isEmpty())
        return QString();
    // The temporary folder is shared by all users, so each user gets a folder of his own that
    // nobody else can plant files or links in.
    const QString folder = temp + QStringLiteral("/_Orvell-%1").arg(::geteuid());
    const QString error = vh::win::ensurePrivateFolder(folder);
    if (!error.isEmpty()) {
        qWarning("%s", qPrintable(error));
        return QString();
    }
    return folder;
}

namespace {
bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\')
        && !name.contains(QChar(0));
}

// Creates name in the folder dir as a new file only this user may read; whatever had the name
// before (an older file, a planted link) is removed, never written through.
int CreateFileIn(int dir, const QByteArray &name)
{
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(dir, name.constData(), flags, 0600);
    if (fd < 0 && errno == EEXIST && ::unlinkat(dir, name.constData(), 0) == 0)
        fd = ::openat(dir, name.constData(), flags, 0600);
    return fd;
}

bool WriteAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}
} // namespace

QString WriteTempFile(const QString &fileName, const QByteArray &data)
{
    if (!IsPlainFileName(fileName))
        return QString();
    const QString folder = TempFolder();
    if (folder.isEmpty())
        return QString();
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return QString();
    const int fd = CreateFileIn(dir, QFile::encodeName(fileName));
    ::close(dir);
    if (fd < 0)
        return QString();
    const bool written = WriteAll(fd, data);
    if (::close(fd) != 0 || !written)
        return QString();
    return folder + u'/' + fileName;
}

QStringList FileDialogFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        filters << parts[i] + QStringLiteral(" (") + patterns.replace(QLatin1Char(';'), QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}
