#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace vh::zip {

// Code page of the entry names as they are stored in the archive: CP866 where the archive is
// written with OEM names, Windows-1251 or UTF-8 otherwise.
enum class NameCodePage { Cp866, Cp1251, Utf8 };

QByteArray encodeEntryName(const QString &name, NameCodePage codePage);
QString decodeEntryName(const QByteArray &raw, NameCodePage codePage);

// The plain file name under which an entry may be written into a folder: the part after the
// last '/' or '\' and after a drive letter, so that "../x", "/etc/x" or "C:\x" all stay inside
// the folder as "x". None when nothing usable is left ("", ".", "..", a name with a NUL).
std::optional<QString> safeFileName(const QString &entryName);

} // namespace vh::zip
