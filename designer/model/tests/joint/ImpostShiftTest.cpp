/*
 * Checks that moving a dimension point to a new coordinate shifts the matching axis end by the
 * same distance, along x for flag 1 and y for flag 2. Sash and door-frame bars must stay where
 * they are.
 */
#include "designer/model/bar/Impost.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ImpostShift, TheEndOfTheDimensionPointMovesByTheDifference)
{
    struct Case {
        const char *name;
        uint8_t kind, posFlags, flags;
        bool atB;
        TGeoPoint b, e;
    } cases[] = {
        {"impost along x", 0, 0x10, 1, true, {600, 30}, {500, 570}},
        {"impost along y at e", 0, 0x10, 2, false, {500, 30}, {500, 700}},
        {"impost along both at e", 0, 0, 3, false, {500, 30}, {700, 700}},
        {"frame bar with position flags", 3, 0x11, 1, true, {600, 30}, {500, 570}},
        {"sash bar", 1, 0x10, 1, true, {500, 30}, {500, 570}},
        {"door-frame bar", 2, 0x10, 1, true, {500, 30}, {500, 570}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RectangleFrame r;
        TImpost &bar = *r.Mullion;
        bar.Kind = static_cast<TBarKind>(c.kind);
        bar.PosFlags = c.posFlags;
        // The dimension points lie 20 off the axis ends.
        bar.DimPntB = {480, 10};
        bar.DimPntE = {480, 550};

        // The value is the point's new coordinate, not the axis end's: 580 - 480 moves b.X by 100,
        // from 500 to 600. With flags 3 the one value serves both axes, so e moves by 680 - 480 =
        // 200 and 680 - 550 = 130.
        bar.ShiftCoordinate(c.flags, c.atB ? &bar.DimPntB : &bar.DimPntE, c.atB ? 580 : 680);

        EXPECT_EQ(double(bar.b.X), double(c.b.X));
        EXPECT_EQ(double(bar.b.Y), double(c.b.Y));
        EXPECT_EQ(double(bar.e.X), double(c.e.X));
        EXPECT_EQ(double(bar.e.Y), double(c.e.Y));
    }
}

} // namespace
