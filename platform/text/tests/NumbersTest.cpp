/*
 * Checks the number routines mostly with tables of inputs and expected results: pattern, fixed and
 * general formatting, rounding, non-finite and very large values, and reading numbers from text.
 * The fixture sets the process-wide separators before each test and puts the defaults back
 * afterwards, so a test may change them. Suffix L matters in the tables: without it the value is
 * rounded to double first and may format differently.
 */
#include "platform/text/Numbers.h"
#include "testsupport/NumericLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using namespace vh::text;

class NumbersTest : public ::testing::Test {
protected:
    // A plain space replaces the default no-break space, so the expected texts can be typed as
    // they look.
    void SetUp() override { setDecimalSeparator(QLatin1Char(',')); setThousandSeparator(QLatin1Char(' ')); }
    void TearDown() override { setDecimalSeparator(QLatin1Char(',')); setThousandSeparator(QChar(0x00A0)); }
};

TEST_F(NumbersTest, FormatFloatPatterns)
{
    struct Case { const char *pattern; long double value; const char *expected; };
    // Halves go away from zero here: 0.005 gives 0,01 and 2.5 gives 3, unlike roundHalfEven.
    // Values that round to zero lose their minus, and 999.999 tests a carry through all its digits
    // into a new one.
    const Case cases[] = {
        {"####0.00", 1234.5L, "1234,50"},
        {"####0.00", 0.005L, "0,01"},
        {"####0.00", -0.004L, "0,00"},
        {"####0.00", -12.345L, "-12,35"},
        {"0.00", 2.675, "2,67"},          // the double below 2.675 stays below
        {"0.00", 2.675L, "2,68"},
        {"#####0.##", 12.5L, "12,5"},
        {"#####0.##", 12.0L, "12"},
        {"#####0.##", 0.126L, "0,13"},
        {"0", 2.5L, "3"},
        {"0", -2.5L, "-3"},
        {",0.00;-,0.00", 1234567.891L, "1 234 567,89"},
        {",0.00;-,0.00", -1234.5L, "-1 234,50"},
        {"0.00;(0.00);ноль", 0.0L, "ноль"},
        {"0.00;(0.00)", -3.0L, "(3,00)"},
        {"\"R=\"0.0", 1234.56L, "R=1234,6"},
        {"0.0 мм", 7.25L, "7,3 мм"},
        {"0.00E+00", 12345.0L, "1,23E+04"},
        {"#.##", 0.0L, ""},
        {"000", 7.0L, "007"},
        {"0.00", 999.999L, "1000,00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected)) << c.pattern << " " << static_cast<double>(c.value);
}

TEST_F(NumbersTest, FixedAndGeneralForms)
{
    EXPECT_EQ(formatFixed(3.14159L, 2), QStringLiteral("3,14"));
    EXPECT_EQ(formatFixed(-0.001L, 2), QStringLiteral("0,00"));
    EXPECT_EQ(formatFixed(1e6L, 0), QStringLiteral("1000000"));
    // The double 0.1 is slightly more than a tenth; rounding to 15 digits removes the excess.
    EXPECT_EQ(floatToStr(0.1), QStringLiteral("0,1"));
    EXPECT_EQ(floatToStr(12.5L), QStringLiteral("12,5"));
    EXPECT_EQ(floatToStr(-3.0L), QStringLiteral("-3"));
    // This and the next line sit on either side of the switch to the exponent form.
    EXPECT_EQ(floatToStr(0.0001L), QStringLiteral("0,0001"));
    EXPECT_EQ(floatToStr(0.00001L), QStringLiteral("1E-5"));
    EXPECT_EQ(floatToStr(1e20L), QStringLiteral("1E20"));
    EXPECT_EQ(floatToStr(123456789012345.0L), QStringLiteral("123456789012345"));
    EXPECT_EQ(floatToStr(1.0L / 3.0L), QStringLiteral("0,333333333333333"));
}

TEST_F(NumbersTest, RoundingHalvesToEven)
{
    EXPECT_EQ(roundHalfEven(2.5L), 2);
    EXPECT_EQ(roundHalfEven(3.5L), 4);
    EXPECT_EQ(roundHalfEven(-2.5L), -2);
    EXPECT_EQ(roundHalfEven(-2.6L), -3);
    EXPECT_EQ(roundHalfEven(2.4999L), 2);
    // 1.125 is exact in binary, so 112.5 hundredths is a true half: the even neighbour is 112,
    // while simpleRoundTo below goes on to 113.
    EXPECT_DOUBLE_EQ(static_cast<double>(roundTo(1.125L, -2)), 1.12);
    EXPECT_DOUBLE_EQ(static_cast<double>(roundTo(1250.0L, 2)), 1200.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(simpleRoundTo(1.125L, -2)), 1.13);
    EXPECT_DOUBLE_EQ(static_cast<double>(simpleRoundTo(-1.125L, -2)), -1.13);
    EXPECT_EQ(trunc(-7.9L), -7);
}

TEST_F(NumbersTest, NonFiniteValuesFormatAsWordsInEveryFormatter)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    struct Case { long double value; const char *expected; };
    // The sign of a NaN must not show, so -nan is expected as the same word.
    const Case cases[] = {{nan, "NAN"}, {-nan, "NAN"}, {inf, "INF"}, {-inf, "-INF"}};
    for (const Case &c : cases) {
        const QString expected = QString::fromLatin1(c.expected);
        EXPECT_EQ(formatFixed(c.value, 2), expected);
        EXPECT_EQ(formatFixed(c.value, 0), expected);
        EXPECT_EQ(formatFloat(QStringLiteral(",0.00;-,0.00"), c.value), expected);
        // An empty pattern takes the route through floatToStr, which has its own test for
        // non-finite values.
        EXPECT_EQ(formatFloat(QString(), c.value), expected);
        EXPECT_EQ(floatToStr(c.value), expected);
    }
    // The largest finite extended real still has all its digits.
    EXPECT_EQ(formatFixed(std::numeric_limits<long double>::max(), 1).size(), 4933 + 2);
}

TEST_F(NumbersTest, RoundingBeyondTheIntegerRangeSaturates)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    struct Case { long double value; long long rounded; long long truncated; };
    // Just below 2^63 an extended real moves in steps of 0.5, so these halves are exact. 2^63 -
    // 1.5 lies between 2^63 - 2 and 2^63 - 1 and goes to the even one, LLONG_MAX - 1. At -2^63 +
    // 0.5 rounding goes down to LLONG_MIN, while cutting toward zero gives one more.
    const Case cases[] = {
        {nan, 0, 0},
        {inf, LLONG_MAX, LLONG_MAX},
        {-inf, LLONG_MIN, LLONG_MIN},
        {1e30L, LLONG_MAX, LLONG_MAX},
        {-1e30L, LLONG_MIN, LLONG_MIN},
        {0x1p63L, LLONG_MAX, LLONG_MAX},
        {-0x1p63L, LLONG_MIN, LLONG_MIN},
        {0x1p63L - 0.5L, LLONG_MAX, LLONG_MAX}, // the half rounds to even 2^63, just out of range
        {0x1p63L - 1.5L, LLONG_MAX - 1, LLONG_MAX - 1},
        {-0x1p63L + 0.5L, LLONG_MIN, LLONG_MIN + 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
        EXPECT_EQ(trunc(c.value), c.truncated) << static_cast<double>(c.value);
    }
    // Nothing is left to round on values this large; NaN and infinities come back as they were.
    EXPECT_EQ(roundTo(1e30L, -2), 1e30L);
    // Even divided by 100 this is beyond 2^63 in size, so it comes back untouched.
    EXPECT_EQ(roundTo(-1e25L, 2), -1e25L);
    EXPECT_EQ(roundTo(inf, -2), inf);
    // NaN is unequal to itself, so it needs isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(roundTo(nan, -1)));
    // Scaled to 10^18 + 2.5, still below 2^63: rounded, the half to even (within the ulp of 1/128).
    EXPECT_NEAR(static_cast<double>(roundTo(1e17L + 0.25L, -1) - 1e17L), 0.2, 0.01);
}

TEST_F(NumbersTest, StrToFloatHonoursTheSeparator)
{
    long double v = 0;
    EXPECT_TRUE(tryStrToFloat(QStringLiteral(" 12,5 "), v));
    EXPECT_EQ(v, 12.5L);
    EXPECT_TRUE(tryStrToFloat(QStringLiteral("-1,5E3"), v));
    EXPECT_EQ(v, -1500.0L);
    // The point is refused because the separator is a comma; "1 000", "0x10" and "inf" fail on
    // characters that cannot belong to a number.
    for (const char *bad : {"12.5", "", "abc", "12,5мм", "1 000", "0x10", "inf"})
        EXPECT_FALSE(tryStrToFloat(QString::fromUtf8(bad), v)) << bad;
    EXPECT_THROW(strToFloat(QStringLiteral("x")), std::invalid_argument);
    EXPECT_EQ(strToFloatDef(QStringLiteral("x"), 7.0L), 7.0L);
    // With the point as separator the two spellings change places. TearDown restores the comma.
    setDecimalSeparator(QLatin1Char('.'));
    EXPECT_TRUE(tryStrToFloat(QStringLiteral("12.5"), v));
    EXPECT_FALSE(tryStrToFloat(QStringLiteral("12,5"), v));
}

TEST_F(NumbersTest, LeadingNumbersAsTheCRuntimeReadsThem)
{
    struct Case { const char *text; double f; long i; };
    // Each text is read both ways: "  -3.25e1x" is -32.5 as a real, but the integer stops at the
    // point and gives -3. A comma ends both numbers, whatever separator the fixture has set.
    const Case cases[] = {
        {"12.5мм", 12.5, 12}, {"  -3.25e1x", -32.5, -3}, {"12,5", 12.0, 12},
        {"abc", 0.0, 0}, {"", 0.0, 0}, {"+.5", 0.5, 0}, {"0x1A", 0.0, 0}, {"12AB", 12.0, 12},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(leadingFloat(QString::fromUtf8(c.text)), c.f) << c.text;
        EXPECT_EQ(leadingInt(QString::fromUtf8(c.text)), c.i) << c.text;
    }
}

TEST_F(NumbersTest, CConversionsIgnoreTheProcessLocale)
{
    const vh::test::RussianNumericLocale russian;
    // Without the Russian locale in force the checks below would prove nothing, so the test stops
    // here.
    ASSERT_TRUE(russian.active());
    struct Case {
        const char *text;
        std::optional<double> real;
        std::optional<long long> integer;
    };
    // Here a text without a number gives an empty result, not 0. ".5" is a real but no integer,
    // since an integer must begin with a digit after any sign, and "2.9" is cut to 2, not rounded.
    const Case cases[] = {
        {"12.5", 12.5, 12},        {" \t-3.25e1x", -32.5, -3},          {"12,5", 12.0, 12},
        {"2.9", 2.9, 2},           {"abc", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},
        {".5", 0.5, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(scanCDouble(c.text), c.real) << c.text;
        EXPECT_EQ(scanCInteger(c.text), c.integer) << c.text;
    }
    // Goes through the same C locale, so the point is still read as the decimal separator.
    EXPECT_DOUBLE_EQ(leadingFloat(QStringLiteral("12.5мм")), 12.5);
}
