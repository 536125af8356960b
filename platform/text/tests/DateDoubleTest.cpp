#include "platform/text/DateDouble.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(dateTimeFromDouble(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(dateTimeToDouble(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}
