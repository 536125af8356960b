#pragma once
#include <QStringList>

class QMimeData;

// Files as they cross drag-and-drop and the clipboard: a "text/uri-list" of local files, and
// for a copy also the "x-special/gnome-copied-files" list that file managers paste from.
enum class TFileTransfer : uint8_t { Drag, Copy };

QMimeData *FileListMimeData(const QStringList &paths, TFileTransfer transfer);
// The local files of the data in their order; none when it carries no file list.
QStringList FileListFromMime(const QMimeData *data);
