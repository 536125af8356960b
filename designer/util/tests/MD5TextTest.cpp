/*
 * Checks the MD5 helpers against fixed digests and against Qt's own MD5. MD5HexOfText turns text
 * into Windows-1251 bytes before hashing, while MD5HexOfData hashes bytes as given, so equal bytes
 * must give equal digests through either one.
 */
#include "designer/util/MD5Text.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

namespace {

struct DigestCase {
    QString text;
    const char *digest;
};

TEST(MD5HexOfText, GivesTheRfc1321DigestsInLowerCaseHex)
{
    // The suite of RFC 1321; the empty digest holds a byte 00, that of "abc" a byte 01.
    const DigestCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const DigestCase &c : cases)
        EXPECT_EQ(MD5HexOfText(c.text), QString::fromLatin1(c.digest)) << c.text.toStdString();
}

TEST(MD5HexOfText, DigestsCyrillicAsWindows1251Bytes)
{
    // Windows-1251 stores each Cyrillic letter in one byte, so hashing the UTF-8 form, with two
    // bytes a letter, would give other digests. The first two rows differ only in the case of the
    // first letter.
    const DigestCase cases[] = {
        {"Пароль", "08f8e03bd59a7c67dc44028b3e073d5e"},
        {"пароль", "749789e4982b0c563f6729aac100a614"},
        {"Съешь же ещё этих мягких французских булок, да выпей чаю", "a80b0b586c603984c00d794257860653"},
    };
    for (const DigestCase &c : cases)
        EXPECT_EQ(MD5HexOfText(c.text), QString::fromLatin1(c.digest)) << c.text.toStdString();
}

TEST(MD5HexOfText, KeepsCaseAndBlanks)
{
    EXPECT_NE(MD5HexOfText("Password"), MD5HexOfText("password"));
    // The blanks at both ends are part of the hashed bytes; trimming would give the digest of "a".
    EXPECT_EQ(MD5HexOfText(" a "), QString::fromLatin1("e49736f09a17efd3daec360132426f43"));
}

TEST(MD5HexOfData, EqualsTheDigestOfATextWithTheSameBytes)
{
    // The length 3 is spelled out because the first byte is zero and would otherwise end the array
    // at once.
    const QByteArray cases[] = {QByteArray(), QByteArray("abc"), QByteArray("\0\xff\x01", 3),
                                QByteArray("\xcf\xe0\xf0\xee\xeb\xfc")}; // "Пароль" in Windows-1251
    for (const QByteArray &bytes : cases) {
        const QString digest = MD5HexOfData(bytes.constData(), bytes.size());
        // Qt hashes the same bytes independently, so no digest has to be written out here.
        EXPECT_EQ(digest, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
        EXPECT_EQ(digest.size(), 32);
    }
    EXPECT_EQ(MD5HexOfData(cases[3].constData(), cases[3].size()), MD5HexOfText("Пароль"));
    // A null pointer is accepted with length 0 and counts as empty data.
    EXPECT_EQ(MD5HexOfData(nullptr, 0), MD5HexOfText(""));
}

} // namespace
