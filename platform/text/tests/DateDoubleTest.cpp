/*
 * Checks the conversion between dates and day numbers, where the fraction is the time of day, in
 * both directions and for values that have no date.
 */
#include "platform/text/DateDouble.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vh::text;

TEST(DateDouble, DaysSinceTheEpoch)
{
    EXPECT_EQ(dateFromDouble(0), QDate(1899, 12, 30));
    EXPECT_EQ(dateFromDouble(2), QDate(1900, 1, 1));
    EXPECT_EQ(dateToDouble(QDate(2026, 12, 16)), 46372.0);
    EXPECT_EQ(dateTimeFromDouble(35065.75), QDateTime(QDate(1996, 1, 1), QTime(18, 0)));
    EXPECT_EQ(dateTimeToDouble(QDateTime(QDate(1996, 1, 1), QTime(18, 0))), 35065.75);
}

TEST(DateDouble, BeforeTheEpochTheFractionCountsFromMidnight)
{
    // The whole part, -1, gives 29 December, and the fraction 0.25 is added to its midnight:
    // 06:00, not 18:00 on the 28th.
    EXPECT_EQ(dateTimeFromDouble(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(dateTimeToDouble(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}

TEST(DateDouble, NonFiniteAndOutOfCalendarValuesGiveNoDate)
{
    // 9.2e18 lies just below 2^63, so it fits a 64-bit integer and still must give no date.
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e19, -1e19, 0x1p63, -0x1p63,
                             9.2e18, -9.2e18, 1e300};
    for (double v : values) {
        EXPECT_FALSE(dateFromDouble(v).isValid()) << v;
        EXPECT_FALSE(dateTimeFromDouble(v).isValid()) << v;
    }
}
