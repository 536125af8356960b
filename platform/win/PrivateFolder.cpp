/*
 * Creates the folder if needed and then examines whatever stands at the path, so a new folder and
 * an older one pass the same tests. The first failed test supplies the returned text.
 */
#include "platform/win/PrivateFolder.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vh::win {

QString ensurePrivateFolder(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("Не задана папка");
    const QByteArray name = QFile::encodeName(path);
    // EEXIST is no failure here; the checks below decide whether the existing entry will do.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("Не удалось создать папку %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    // lstat, so a symbolic link planted under this name is refused rather than followed.
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return QStringLiteral("Нет доступа к папке %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1 не папка (или символическая ссылка)").arg(path);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("Папка %1 принадлежит другому пользователю").arg(path);
    // The mask keeps the group's and others' bits: 0700 leaves 0 and passes, 0750 leaves 050 and
    // is refused.
    if ((st.st_mode & 077) != 0)
        return QStringLiteral("Папка %1 открыта другим пользователям").arg(path);
    return QString();
}

} // namespace vh::win
