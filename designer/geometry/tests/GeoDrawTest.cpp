/*
 * Runs the drawing helpers against a recording device context and compares the collected call
 * texts, so both rounding and call order are pinned. Each drawing test builds its own context,
 * whose position starts at (0, 0). The rectangle test needs no device and shows a different
 * conversion: drawing rounds to the nearest integer, while widening a rectangle truncates.
 */
#include "designer/geometry/GeoDraw.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using vh::gdi::RecordingDeviceContext;
using vh::gdi::TPoint;

TEST(GeoDraw, CoordinatesRoundHalfToEven)
{
    RecordingDeviceContext dc;
    const struct {
        long double x, y;
        const char *call;
    } cases[] = {
        {2.5L, 0, "LineTo(2, 0)"},      {3.5L, 0, "LineTo(4, 0)"},   {-2.5L, 1.49L, "LineTo(-2, 1)"},
        {0.5000001L, -0.5L, "LineTo(1, 0)"}, {-3.5L, 7.51L, "LineTo(-4, 8)"},
    };
    for (const auto &c : cases) {
        // Without the clear, calls from earlier cases would stay in the list and the one-element
        // comparison would fail.
        dc.clear();
        EXPECT_TRUE(GeoLineTo(dc, c.x, c.y));
        EXPECT_EQ(dc.callTexts(), QStringList{c.call});
    }
}

TEST(GeoDraw, MovesReportThePreviousPosition)
{
    RecordingDeviceContext dc;
    TPoint previous{9, 9};
    EXPECT_TRUE(MoveToInt(dc, 3, 4, &previous));
    EXPECT_EQ(previous, (TPoint{0, 0}));
    EXPECT_TRUE(GeoMoveTo(dc, 10.5L, 11.5L, &previous));
    EXPECT_EQ(previous, (TPoint{3, 4}));
    EXPECT_EQ(dc.CurrentPosition(), (TPoint{10, 12}));
    EXPECT_TRUE(LineToInt(dc, 20, 12));
    EXPECT_EQ(dc.callTexts(), (QStringList{"MoveTo(3, 4)", "MoveTo(10, 12)", "LineTo(20, 12)"}));
}

TEST(GeoDraw, Segments)
{
    RecordingDeviceContext dc;
    DrawLineInt(dc, 1, 2, 3, 4);
    GeoDrawSegment(dc, {0.5L, 1.5L}, {2.5L, -0.5L});
    EXPECT_EQ(dc.callTexts(), (QStringList{"MoveTo(1, 2)", "LineTo(3, 4)", "MoveTo(0, 2)", "LineTo(2, 0)"}));
}

} // namespace

// The sides are put in order before the point is applied: {10, 8, 2, 1} becomes {2, 1, 10, 8},
// then -1.5 truncates to -1 and 9.99 to 9, giving {-1, 1, 10, 9}. Coordinates beyond the int range
// clamp to its limits instead of wrapping.
TEST(GeoDraw, ExtendRectToPointNormalisesThenWidensWithTruncatedCoordinates)
{
    using vh::gdi::TRect;
    const struct {
        const char *what;
        TRect rect;
        Extended x, y;
        TRect want;
    } cases[] = {
        {"inside", {0, 0, 10, 10}, 5, 5, {0, 0, 10, 10}},
        {"right and below", {0, 0, 10, 10}, 15.9L, 20.7L, {0, 0, 15, 20}},
        {"left and above, negative", {0, 0, 10, 10}, -3.7L, -0.9L, {-3, 0, 10, 10}},
        {"swapped sides", {10, 10, 0, 0}, 5, 5, {0, 0, 10, 10}},
        {"swapped, then widened", {10, 8, 2, 1}, -1.5L, 9.99L, {-1, 1, 10, 9}},
        {"a fraction past the edges", {0, 0, 10, 10}, 10.4L, -0.4L, {0, 0, 10, 10}},
        {"beyond the int range", {0, 0, 10, 10}, 1e12L, -1e12L, {0, INT32_MIN, INT32_MAX, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TRect r = c.rect;
        ExtendRectToPoint(r, c.x, c.y);
        EXPECT_EQ(r, c.want);
    }
}
