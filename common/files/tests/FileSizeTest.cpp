/*
 * Checks unit choice and rounding of FormatFileSize from zero to beyond the largest unit.
 */
#include "common/files/FileSize.h"
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(FileSize, TakesTheLargestUnitAndTwoDecimals)
{
    // The separator is shared by the process, so it is restored at the end.
    const QChar previous = vh::text::decimalSeparator();
    vh::text::setDecimalSeparator(QLatin1Char(','));
    // 1048575 / 1024 is just under 1024, so the unit stays КБ and rounding gives "1024 КБ".
    const struct {
        qint64 size;
        const char *text;
    } cases[] = {
        {0, "0 Байт"},          {1023, "1023 Байт"},          {1024, "1 КБ"},
        {1536, "1,5 КБ"},       {1024 * 1024 - 1, "1024 КБ"}, {5LL * 1024 * 1024 + 10, "5 МБ"},
        {3LL << 40, "3072 ГБ"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatFileSize(c.size), QString::fromUtf8(c.text)) << c.size;
    vh::text::setDecimalSeparator(previous);
}

} // namespace
