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
