#pragma once
#include "platform/xlsx/Workbook.h"

#include <QByteArray>
#include <QStringList>
#include <QtEndian>
#include <optional>

// The container of workbooks of the old binary format, a compound document, read only as far as
// taking out the workbook's stream needs.
namespace vh::xlsx {

// The first bytes of every compound document.
inline const QByteArray CompoundSignature = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");

// Little-endian numbers at a place the caller has checked.
inline quint16 littleEndian16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}
inline quint32 littleEndian32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The bytes of the first stream whose name is one of names (compared regardless of case); none when
// there is no such stream. Throws Error ("Книга повреждена: ...") when the document is damaged.
std::optional<QByteArray> compoundStream(const QByteArray &file, const QStringList &names);

} // namespace vh::xlsx
