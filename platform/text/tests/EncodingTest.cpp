#include "platform/text/Encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

using namespace vh::text;

TEST(Encoding, RussianRoundTripsThroughCp1251)
{
    const QString s = QStringLiteral("Окно ПВХ №5 «Ёлка»");
    QByteArray b = toCp1251(s);
    EXPECT_EQ(b.size(), s.size());
    EXPECT_EQ(static_cast<unsigned char>(b[0]), 0xCE); // О
    EXPECT_EQ(static_cast<unsigned char>(b[9]), 0xB9); // №
    EXPECT_EQ(fromCp1251(b), s);
}

TEST(Encoding, Cp866HoldsOemNames)
{
    const QString s = QStringLiteral("Чертёж.dxf");
    QByteArray b = toCp866(s);
    EXPECT_EQ(static_cast<unsigned char>(b[0]), 0x97); // Ч
    EXPECT_EQ(fromCp866(b), s);
}

TEST(Encoding, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(toCp1251(QStringLiteral("a\u4e2db")), QByteArray("a?b"));
    EXPECT_EQ(toCp1251(QStringLiteral("a\U0001F600b")), QByteArray("a??b")); // one for each unit
    EXPECT_EQ(toCp1251(QString(QChar(0xDC00))), QByteArray("?"));
}

// Every byte reads as the system's converter reads it, and is written back as the same byte; the
// byte the code page leaves without a character, which the converter refuses, too.
TEST(Encoding, EveryByteOfWindows1251ComesBackUnchanged)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromCp1251(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1251(text), all);
    EXPECT_EQ(firstNotInCp1251(text), -1);
    EXPECT_EQ(text[0x98], QChar(0x98));
    EXPECT_EQ(fromCp1251(QByteArray("x\x98y")), QStringLiteral("x\u0098y"));

    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98)
            continue;
        char in = char(b);
        char16_t out = 0;
        char *inPtr = &in;
        char *outPtr = reinterpret_cast<char *>(&out);
        size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), size_t(-1)) << b;
        EXPECT_EQ(text[b].unicode(), out) << b;
    }
    iconv_close(cd);
}

// A stored '' is an empty text, never a null one; only a null text writes null bytes.
TEST(Encoding, EmptyTextsAreNotNull)
{
    for (const QString &text : {fromCp1251(QByteArray()), fromCp1251(QByteArray("")), fromCp1251("x", 0)}) {
        EXPECT_TRUE(text.isEmpty());
        EXPECT_FALSE(text.isNull());
    }
    EXPECT_TRUE(toCp1251(QString()).isNull());
    EXPECT_TRUE(toCp1251(QStringLiteral("")).isEmpty());
    EXPECT_FALSE(toCp1251(QStringLiteral("")).isNull());
}

TEST(Encoding, FirstCharacterWindows1251CannotHold)
{
    struct Case { QString text; qsizetype position; };
    const Case cases[] = {
        {QString(), -1},
        {QStringLiteral("Окно ПВХ №5 «Ёлка» – 1 000 € ±"), -1},
        {QStringLiteral("tab\there\r\n"), -1},
        {QStringLiteral("a✓b"), 1},
        {QStringLiteral("ok 😀"), 3}, // a surrogate pair, at its first unit
        {QStringLiteral("中文"), 0},
        {QStringLiteral("x\u0098"), -1}, // the byte of the code page without a character, kept as it is
        {QStringLiteral("?\u00e9"), 1},  // é is Latin-1, not Windows-1251
        {QString(QChar(0xDC00)), 0},     // a lone low surrogate
    };
    for (const Case &c : cases) {
        EXPECT_EQ(firstNotInCp1251(c.text), c.position) << c.text.toStdString();
        // The answer agrees with what the conversion keeps.
        EXPECT_EQ(fromCp1251(toCp1251(c.text)) == c.text, c.position < 0) << c.text.toStdString();
    }
}
