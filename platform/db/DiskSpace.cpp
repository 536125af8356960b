#include "platform/db/DiskSpace.h"

#include <QFile>
#include <sys/statvfs.h>

namespace vh::db {

void checkFreeSpace(const QString &folder)
{
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return;
    const qint64 free = qint64(fs.f_bavail) * qint64(fs.f_frsize);
    if (free >= MinFreeDiskBytes)
        return;
    throw DiskFullError(QStringLiteral("На диске недостаточно места для работы с базой данных: в папке %1 свободно "
                                       "%2 МБ, нужно не меньше %3 МБ. Освободите место на диске и повторите.")
                            .arg(folder)
                            .arg(free >> 20)
                            .arg(MinFreeDiskBytes >> 20));
}

} // namespace vh::db
