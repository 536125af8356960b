#pragma once
#include <QByteArray>
#include <QString>

// Single-byte code pages used at every stored and exchanged border.
namespace vh::text {

// Characters Windows-1251 cannot hold become '?' (one for each UTF-16 unit). The byte 0x98,
// which the code page leaves without a character, reads as U+0098 and is written back as 0x98,
// so stored texts pass through a read and a write unchanged.
QByteArray toCp1251(const QString &s);
// Where the first character Windows-1251 cannot hold starts (a surrogate pair counts as one
// character), or -1 when toCp1251 keeps the whole text.
qsizetype firstNotInCp1251(const QString &s);
QString fromCp1251(const QByteArray &bytes);
QString fromCp1251(const char *data, int size);

QByteArray toCp866(const QString &s);
QString fromCp866(const QByteArray &bytes);

} // namespace vh::text
