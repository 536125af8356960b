/*
 * Turns a list of paths into mime data for a drag or the clipboard, and reads the local files back
 * out.
 */
#include "common/files/FileMime.h"

#include <QMimeData>
#include <QUrl>

QMimeData *FileListMimeData(const QStringList &paths, TFileTransfer transfer)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    if (transfer == TFileTransfer::Copy) {
        QByteArray copied("copy");
        for (const QUrl &url : urls)
            copied += '\n' + url.toEncoded();
        data->setData(QStringLiteral("x-special/gnome-copied-files"), copied);
    }
    return data;
}

QStringList FileListFromMime(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.append(url.toLocalFile());
    return paths;
}
