/*
 * Checks the geometry behind a bar's detail drawing: turning points so that the axis lies along x,
 * measuring the angles of the end cuts, and deciding which angles are displayed. The angle cases
 * feed each measured value into the display test, so both steps are checked together.
 */
#include "designer/model/ImpostDetail.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(ImpostDetail, RotatePointsLaysTheAxisAlongX)
{
    // An axis from (10, 10) towards (10, 110): direction (0, 1).
    TGeoPoint pts[] = {{10, 10}, {10, 110}, {20, 60}};
    // The centre (10, 60) stays put. The first point lies 50 before it along the axis, giving x =
    // 10 - 50 = -40; the third lies 10 to the side, giving y = 60 - 10 = 50.
    RotatePoints(pts, 0, 1, {10, 60});
    EXPECT_NEAR(double(pts[0].X), -40, 1e-9);
    EXPECT_NEAR(double(pts[0].Y), 60, 1e-9);
    EXPECT_NEAR(double(pts[1].X), 60, 1e-9);
    EXPECT_NEAR(double(pts[1].Y), 60, 1e-9);
    EXPECT_NEAR(double(pts[2].X), 10, 1e-9);
    EXPECT_NEAR(double(pts[2].Y), 50, 1e-9) << "the right-hand side comes out on top";
}

TEST(ImpostDetail, EndAngleBadges)
{
    // About 34.64: moving one corner this far along its side gives the 30-degree cut.
    const double run30 = 20 / std::tan(30 * M_PI / 180); // end cut at 30° to the sides over 20 units
    struct Case {
        const char *name;
        std::array<TGeoPoint, 4> corners; // b2, e1, e2, b1 turned: top side then bottom side
        double atB, atE;
        bool shownB, shownE;
    };
    const Case cases[] = {
        {"square ends", {{{0, 0}, {100, 0}, {100, 20}, {0, 20}}}, 90, 90, false, false},
        {"30 degrees at b, square e", {{{0, 0}, {100, 0}, {100, 20}, {run30, 20}}}, 30, 90, true, false},
        {"45-degree mitres", {{{0, 0}, {100, 0}, {80, 20}, {20, 20}}}, 45, 45, false, false},
        {"30 degrees at e, slanting the other way", {{{0, 0}, {100 - run30, 0}, {100, 20}, {0, 20}}}, 90, 30,
         false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TDetailEndAngles a = DetailEndAngles(c.corners);
        EXPECT_NEAR(a.AtB, c.atB, 1e-9);
        EXPECT_NEAR(a.AtE, c.atE, 1e-9);
        EXPECT_EQ(DetailEndAngleShown(a.AtB), c.shownB);
        EXPECT_EQ(DetailEndAngleShown(a.AtE), c.shownE);
    }
}

TEST(ImpostDetail, AnglesNearTheUsualOnesAreHidden)
{
    // Values within about 0.1 of 0, 45, 90 or 180 are hidden; 135 is shown although it is a
    // multiple of 45.
    for (double hidden : {0.0, 0.09, 44.95, 45.05, 89.91, 90.0, 179.95})
        EXPECT_FALSE(DetailEndAngleShown(hidden)) << hidden;
    for (double shown : {0.1, 30.0, 44.8, 45.2, 89.8, 135.0})
        EXPECT_TRUE(DetailEndAngleShown(shown)) << shown;
}

} // namespace
