/*
 * Checks how a header text such as "500-700" becomes a low and a high number, and that text made
 * by NetRangeText can be read back. Unreadable parts give 0 instead of an error.
 */
#include "catalog/materials/NetRange.h"

#include <gtest/gtest.h>

namespace {

TEST(NetRange, HeaderTextsAreReadAsTwoWholeNumbers)
{
    struct Case {
        QString text;
        int32_t low, high;
    };
    // In the last case the 98 spaces leave room for "12" alone; the "-" is cut off, so the text
    // reads as 0 to 12.
    const Case cases[] = {
        {"500-700", 500, 700},
        {"600", 0, 600}, // no "-": from 0
        {" 500 - 700 мм", 500, 700},
        {"500-", 500, 0},
        {"-700", 0, 700},
        {"abc-xyz", 0, 0},
        {"", 0, 0},
        {"1-2-3", 1, 2},
        {"99999999999-5", 2147483647, 5},     // beyond a whole number: its largest
        {QString(98, u' ') + "12-34", 0, 12}, // only the first 100 characters are read
    };
    for (const Case &c : cases) {
        const TNetRange range = ParseNetRange(c.text);
        EXPECT_EQ(range.Low, c.low) << c.text.toStdString();
        EXPECT_EQ(range.High, c.high) << c.text.toStdString();
    }
    EXPECT_EQ(NetRangeText({500, 700}), "500-700");
    EXPECT_EQ(ParseNetRange(NetRangeText({0, 600})).High, 600);
}

} // namespace
