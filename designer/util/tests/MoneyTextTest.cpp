/*
 * Checks that money texts are written and read with the decimal separator in force. That separator
 * is shared by the whole process, so the fixture saves it and puts it back.
 */
#include "designer/util/MoneyText.h"

#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

namespace {

class MoneyTextTest : public ::testing::Test {
protected:
    void TearDown() override { vh::text::setDecimalSeparator(saved); }
    // Read when the fixture is built, before a test body can change the separator.
    const QChar saved = vh::text::decimalSeparator();
};

} // namespace

TEST_F(MoneyTextTest, TwoDecimalsWithTheUsersSeparator)
{
    vh::text::setDecimalSeparator(',');
    EXPECT_EQ(FormatMoney(1234.5), "1234,50");
    // Rounds to two places and puts no separator between thousands.
    EXPECT_EQ(FormatMoney(1234567.126), "1234567,13");
    EXPECT_EQ(FormatMoney(-0.5), "-0,50");
    EXPECT_EQ(FormatMoney(0), "0,00");
    vh::text::setDecimalSeparator('.');
    EXPECT_EQ(FormatMoney(1234.5), "1234.50");
}

TEST_F(MoneyTextTest, LeadingNumberWithTheUsersSeparatorOrAPoint)
{
    vh::text::setDecimalSeparator(',');
    // Reading stops at the first character that no longer fits: "1,5,7" gives 1.5. Text that does
    // not start with a number gives 0.
    const std::pair<const char *, double> cases[] = {
        {"12,5", 12.5}, {"12.5", 12.5}, {" -3,25 руб.", -3.25}, {"1,5,7", 1.5}, {"руб. 5", 0}, {"", 0},
    };
    for (const auto &[text, value] : cases)
        EXPECT_DOUBLE_EQ(ParseFloat(QString::fromUtf8(text)), value) << text;
    vh::text::setDecimalSeparator('.');
    // With a point as separator the comma ends the number, leaving 12.
    EXPECT_DOUBLE_EQ(ParseFloat("12,5"), 12);
    // Round trip of a money text in either locale.
    EXPECT_DOUBLE_EQ(ParseFloat(FormatMoney(99.99)), 99.99);
}
