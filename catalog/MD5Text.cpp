/*
 * Encodes first and hashes after, so the digest never depends on QString's UTF-16 storage.
 */
#include "catalog/MD5Text.h"

#include "platform/text/Encoding.h"

#include <QCryptographicHash>

QString MD5HexOfText(const QString &text)
{
    const QByteArray digest = QCryptographicHash::hash(vh::text::toCp1251(text), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex());
}
