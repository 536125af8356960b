#include "designer/reports/RubStrFunction.h"

#include <gtest/gtest.h>

namespace {

QString rubStr(const QVariant &money)
{
    return RubStrUserFunction(QStringLiteral("RUBSTR"), {money}).toString();
}

TEST(RubStr, WritesWholeRoublesWithoutKopecks)
{
    const struct { double money; const char *words; } cases[] = {
        {1, "Один рубль "},
        {12.34, "Двенадцать рублей "},
        // Kopecks are dropped, never rounded up to the next rouble.
        {100.01, "Сто рублей "},
        {100.99, "Сто рублей "},
        // Beyond the 32-bit range the amount is still written in full.
        {2147483648.0, "Два миллиарда сто сорок семь миллионов четыреста восемьдесят три тысячи "
                       "шестьсот сорок восемь рублей "},
        {5000000000.0, "Пять миллиардов рублей "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rubStr(c.money), QString::fromUtf8(c.words)) << c.money;
}

TEST(RubStr, OtherCallsGiveTheEmptyText)
{
    EXPECT_EQ(RubStrUserFunction(QStringLiteral("GETREPORTPARAM"), {1.0}).toString(), QString());
    EXPECT_EQ(RubStrUserFunction(QStringLiteral("RUBSTR"), {}).toString(), QString());
    EXPECT_EQ(rubStr(0.0), QString());
}

} // namespace
