#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Small file routines of the designer: pictures by extension, whole-file reads and files in the
// designer's temporary folder.

// The extensions that count as pictures.
inline constexpr char PictureExts[] = ".jpg;.jpeg;.bmp;.png;.tif;.tiff;.gif";

// True when the name's lower-case extension, with its dot, is one of PictureExts.
bool IsPictureFile(const QString &fileName);

// The whole file as raw bytes; nothing when it cannot be opened or read.
std::optional<QByteArray> ReadWholeFile(const QString &fileName);
// Creates or replaces the file with the bytes, all or nothing: false, and the file as it was (or
// none), when it cannot be written.
bool WriteWholeFile(const QString &fileName, const QByteArray &data);

// "_Orvell-<user id>" in the user's temporary folder, created (mode 0700) when missing. Empty,
// with a warning, when the temporary folder is missing or the folder found there is not the
// user's own private folder (another owner, open to others, a symbolic link).
QString TempFolder();

// Writes data as raw bytes to fileName in TempFolder() as a new file that only the user may read
// (mode 0600), replacing an older file of that name; a symbolic link planted there is replaced,
// never followed. Returns the file's path, or an empty text when it cannot be written. A name
// that is not a plain file name (a folder part, "." or "..") is refused, so a stored name never
// writes outside the folder.
QString WriteTempFile(const QString &fileName, const QByteArray &data);

// The name filters of a file dialog from a filter written as name|patterns pairs ("Рисунки
// (*.bmp;*.jpg)|*.bmp;*.jpg|Все файлы|*.*"): "Рисунки (*.bmp;*.jpg) (*.bmp *.jpg)", ... A name
// without its patterns is dropped.
QStringList FileDialogFilters(const QString &filter);
