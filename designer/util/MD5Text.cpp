/*
 * Turns text into Windows-1251 bytes and hands them to the raw-byte routine, so both digests share
 * one hex form.
 */
#include "designer/util/MD5Text.h"

#include "platform/text/Encoding.h"

#include <QCryptographicHash>

QString MD5HexOfText(const QString &text)
{
    const QByteArray bytes = vh::text::toCp1251(text);
    return MD5HexOfData(bytes.constData(), bytes.size());
}

QString MD5HexOfData(const void *data, qsizetype size)
{
    // A null pointer is hashed as zero bytes, whatever size says.
    const QByteArrayView bytes(static_cast<const char *>(data), data ? size : 0);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
