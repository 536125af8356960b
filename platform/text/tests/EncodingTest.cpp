#include "platform/text/Encoding.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(fromCp1251(QByteArray("x\x98y")), QStringLiteral("x?y"));
}

TEST(Encoding, FirstCharacterWindows1251CannotHold)
{
    struct Case { QString text; qsizetype position; };
    const Case cases[] = {
        {QString(), -1},
        {QStringLiteral("Окно ПВХ №5 «Ёлка» – 1 000 € ±"), -1},
        {QStringLiteral("tab\there\r\n"), -1},
        {QStringLiteral("a✓b"), 1},
        {QStringLiteral("ok 😀"), 3},  // a surrogate pair, at its first unit
        {QStringLiteral("中文"), 0},
        {QStringLiteral("x\u0098"), 1},  // the one byte of the code page without a character
        {QStringLiteral("?\u00e9"), 1}, // é is Latin-1, not Windows-1251
        {QString(QChar(0xDC00)), 0},     // a lone low surrogate
    };
    for (const Case &c : cases) {
        EXPECT_EQ(firstNotInCp1251(c.text), c.position) << c.text.toStdString();
        // The answer agrees with what the conversion keeps.
        EXPECT_EQ(fromCp1251(toCp1251(c.text)) == c.text, c.position < 0) << c.text.toStdString();
    }
}
