#include "designer/util/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QString TempFolder()
{
    // Qt gives an empty path when the temporary folder named by the environment is missing.
    const QString temp = QDir::tempPath();
    return temp.isEmpty() ? QString() : temp + QStringLiteral("/_Orvell");
}

namespace {
bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\')
        && !name.contains(QChar(0));
}
} // namespace

QString WriteTempFile(const QString &fileName, const QByteArray &data)
{
    if (!IsPlainFileName(fileName))
        return QString();
    const QString folder = TempFolder();
    if (folder.isEmpty() || (!QDir(folder).exists() && !QDir().mkdir(folder)))
        return QString();
    const QString path = folder + u'/' + fileName;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size() || !file.flush())
        return QString();
    return path;
}
