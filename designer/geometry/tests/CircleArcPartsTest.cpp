/*
 * Checks where circles and the circles of arcs cross, whether a point or an angle belongs to an
 * arc, and how arcs are halved and cut into parts. Many outputs are preset to (9, 9), so the
 * failing cases also show that a call without a result leaves them alone. Arcs are built by
 * MakeArc from centre, radius, ends and a middle. The sweep tests come before those for middles,
 * radial points and partial arcs, where the choice of the right side depends on the sweep.
 */
#include "designer/geometry/ArcParts.h"
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/tests/ArcTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

// Half the common chord of two circles of radius 10 whose centres are 10 apart: √(10² - 5²).
const long double H = std::sqrt(75.0L); // 8.660…
TEST(CirclesCross, BothCrossingsInOrder)
{
    // The order of the crossings is part of the contract: the larger y comes first, and at equal y
    // the larger x. Centres that differ by 1e-13 in x must count as one above the other, or
    // rounding in y would decide the order.
    const struct {
        const char *name;
        TGeoPoint c1;
        Extended r1;
        TGeoPoint c2;
        Extended r2;
        bool ok;
        TGeoPoint p1, p2;
    } cases[] = {
        {"side by side: larger y first", {0, 0}, 10, {10, 0}, 10, true, {5, H}, {5, -H}},
        {"one above the other: larger x first", {0, 0}, 10, {0, 10}, 10, true, {H, 5}, {-H, 5}},
        {"above one another but for rounding", {0, 0}, 10, {1e-13L, 10}, 10, true, {H, 5}, {-H, 5}},
        {"touching: one point twice", {0, 0}, 10, {20, 0}, 10, true, {10, 0}, {10, 0}},
        {"30 apart", {0, 0}, 10, {30, 0}, 10, false, {9, 9}, {9, 9}},
        {"one inside the other", {0, 0}, 10, {1, 0}, 2, false, {9, 9}, {9, 9}},
        {"same centre", {3, 3}, 10, {3, 3}, 10, false, {9, 9}, {9, 9}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TGeoPoint p1{9, 9}, p2{9, 9};
        ASSERT_EQ(CirclesCross(c.c1, c.r1, c.c2, c.r2, p1, p2), c.ok);
        EXPECT_TRUE(PointNear(p1, c.p1, 1e-12L));
        EXPECT_TRUE(PointNear(p2, c.p2, 1e-12L));
    }

    // Centres apart in both coordinates: both crossings lie on both circles, the larger y first.
    TGeoPoint p1, p2;
    // The centres are 5 apart along (3, 4) and the crossings come out near (-0.96, 6.60) and
    // (5.96, 1.40). They are checked by their distance to both centres.
    ASSERT_TRUE(CirclesCross({1, 2}, 5, {4, 6}, 5, p1, p2));
    for (const TGeoPoint &p : {p1, p2}) {
        EXPECT_NEAR(double(PntDistance(p, {1, 2})), 5, 1e-12);
        EXPECT_NEAR(double(PntDistance(p, {4, 6})), 5, 1e-12);
    }
    EXPECT_GT(p1.Y, p2.Y);
}

TEST(CirclesCrossNear, NearestCrossingAndOneCircle)
{
    // Two cases need a rule of their own. At equal distances the second crossing wins: from (0, 0)
    // both are 10 away. Circles with one centre count as the same circle when their radii differ
    // by less than 1e-6, and q is then moved radially onto it: (20, 20) becomes (10S, 10S).
    const struct {
        const char *name;
        TGeoPoint c1;
        Extended r1;
        TGeoPoint c2;
        Extended r2;
        TGeoPoint q;
        bool ok;
        TGeoPoint p;
    } cases[] = {
        {"the crossing nearer to q", {0, 0}, 10, {10, 0}, 10, {5, -20}, true, {5, -H}},
        {"equal distances give the second", {0, 0}, 10, {10, 0}, 10, {0, 0}, true, {5, -H}},
        {"one circle passed twice", {0, 0}, 10, {0, 0}, 10, {20, 20}, true, {10 * S, 10 * S}},
        {"one circle, q inside", {1, 1}, 10, {1, 1}, 10, {1, -2}, true, {1, -9}},
        {"same centre, radii 10 and 10.5", {0, 0}, 10, {0, 0}, 10.5L, {20, 20}, false, {9, 9}},
        {"same centre, radii 0.9e-6 apart: one circle", {4, 4}, 0, {4, 4}, 0.9e-6L, {20, 4}, true, {4, 4}},
        {"same centre, radii exactly 1e-6 apart: no crossing", {4, 4}, 0, {4, 4}, 1e-6L, {20, 4}, false, {9, 9}},
        {"circles apart", {0, 0}, 1, {10, 0}, 1, {5, 0}, false, {9, 9}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TGeoPoint p{9, 9};
        ASSERT_EQ(CirclesCrossNear(c.c1, c.r1, c.c2, c.r2, c.q, p), c.ok);
        EXPECT_TRUE(PointNear(p, c.p, 1e-12L));
    }
}

TEST(ArcCirclesCross, ArcsUseTheirCircles)
{
    const TGeoArc a = MakeArc({0, 0}, 10, {-10, 0}, {10, 0}, {0, 10});
    const TGeoArc b = MakeArc({10, 0}, 10, {0, 0}, {20, 0}, {10, 10});
    TGeoPoint p1, p2, p{9, 9};
    ASSERT_TRUE(ArcCirclesCross(&a, &b, p1, p2));
    EXPECT_TRUE(PointNear(p1, {5, H}, 1e-12L));
    // The answer (5, -H) is below both arcs, which are upper halves. The crossing is sought on the
    // full circles, so whoever needs a point on the arc has to test the sweep separately.
    EXPECT_TRUE(ArcCirclesCrossNear(&a, &b, {5, -20}, p));
    EXPECT_TRUE(PointNear(p, {5, -H}, 1e-12L));
    EXPECT_TRUE(ArcCirclesCrossNear(&a, &a, {0, 30}, p)); // one circle: q moved onto it
    EXPECT_TRUE(PointNear(p, {0, 10}, 1e-12L));

    p = {9, 9};
    // Either arc may be null; the call then answers false and p stays as it was.
    EXPECT_FALSE(ArcCirclesCrossNear(nullptr, &b, {0, 0}, p));
    EXPECT_FALSE(ArcCirclesCrossNear(&a, nullptr, {0, 0}, p));
    EXPECT_FALSE(ArcCirclesCross(&a, nullptr, p1, p2));
    EXPECT_TRUE(SamePoint(p, {9, 9}));
}

TEST(CircleCrossNearDir, PointAtDistanceTowardTheReference)
{
    // The direction gives only the line through the centre, and the reference point chooses the
    // end: (-1, 3) is to the left, so the result is (-5, 0) although the direction is (1, 0).
    EXPECT_TRUE(PointNear(CircleCrossNearDir(5, {0, 0}, {1, 0}, {-1, 3}), {-5, 0}));
    // The direction (3, 4) has length 5, so a distance of 5 from (1, 1) lands exactly on (4, 5).
    EXPECT_TRUE(PointNear(CircleCrossNearDir(5, {1, 1}, {3, 4}, {10, 10}), {4, 5}));
    EXPECT_TRUE(PointNear(CircleCrossNearDir(2, {1, 1}, {0, 0}, {1, -7}), {1, -1})); // zero direction: vertical
}

TEST(PointOnArc, CircleToleranceAndSweep)
{
    const TGeoArc arc = MakeArc({0, 0}, 10, {-10, 0}, {10, 0}, {0, 10});
    // The distance to the circle must be below 1.0, inside as well as outside; exactly 1.0 is
    // already off. Being on the arc also requires the sweep, which the last row fails at the
    // bottom of the circle.
    const struct {
        const char *name;
        TGeoPoint p;
        bool onCircle, onArc;
    } cases[] = {
        {"0.9 outside", {0, 10.9L}, true, true},
        {"1.0 outside", {0, 11}, false, false},
        {"0.9 inside", {0, 9.1L}, true, true},
        {"an end", {10, 0}, true, true},
        {"on the circle outside the sweep", {0, -10}, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PntOnArcCircle(c.p, arc), c.onCircle);
        EXPECT_EQ(ArcCircleHasPnt(&arc, c.p), c.onCircle);
        EXPECT_EQ(PntOnArc(&arc, ArcPointCount, c.p), c.onArc);
    }
    EXPECT_FALSE(ArcCircleHasPnt(nullptr, {0, 10}));
    EXPECT_FALSE(PntOnArc(nullptr, ArcPointCount, {0, 10}));
}

TEST(AngleInSweep, ClosedAndOpenSweeps)
{
    // The sweep joins a1 and a2 on the side that contains m. For 1 and 6 with m = 0.5 it passes
    // through 0, so 0.2 is inside and 3 is not. The closed form counts the two ends and the open
    // one does not, which makes a sweep from 1 to 1 hold its only angle in the closed form alone.
    const struct {
        Extended a1, a2, m, x;
        bool closed, open;
    } cases[] = {
        {1, 2, 1.5L, 1, true, false},  {1, 2, 1.5L, 1.5L, true, true}, {2, 1, 1.5L, 2.5L, false, false},
        {1, 6, 0.5L, 3, false, false}, {1, 6, 0.5L, 0.2L, true, true}, {1, 6, 0.5L, 6, true, false},
        {6, 1, 6.2L, 1, true, false},  {1, 1, 1, 1, true, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AngleInSweep(c.a1, c.a2, c.m, c.x), c.closed) << double(c.a1) << " " << double(c.x);
        EXPECT_EQ(AngleInSweepOpen(c.a1, c.a2, c.m, c.x), c.open) << double(c.a1) << " " << double(c.x);
    }
    // Only the direction from the centre matters: (3, 4) is 5 away from the centre of an arc of
    // radius 10 and still counts.
    EXPECT_TRUE(PntInArcSweep({-10, 0}, {0, 10}, {10, 0}, {0, 0}, {3, 4}));
    EXPECT_FALSE(PntInArcSweep({-10, 0}, {0, 10}, {10, 0}, {0, 0}, {3, -4}));
    EXPECT_TRUE(PntInArcSweep({-10, 0}, {0, -10}, {10, 0}, {0, 0}, {3, -4}));
}

TEST(ArcMidBetween, MiddlesOfArcsAndTheirParts)
{
    const TGeoArc half = MakeArc({50, 50}, 100, {-50, 50}, {150, 50}, {50, 150});
    // Measured from +Y towards -X the ends are at 3π/2 and 0. Their plain mean 3π/4 would be the
    // opposite point (-100S, -100S), so the halving has to take the passage through 0 into
    // account.
    const TGeoArc quarter = MakeArc({0, 0}, 100, {100, 0}, {0, 100}, {100 * S, 100 * S});
    // This arc covers 270 degrees, so its middle is on the far side of the centre from its chord.
    const TGeoArc major = MakeArc({0, 0}, 10, {10, 0}, {0, -10}, {-10 * S, 10 * S});
    const struct {
        const char *name;
        const TGeoArc *arc;
        TGeoPoint p1, p2;
        TGeoPoint m;
    } cases[] = {
        {"half circle between its ends: the top", &half, {-50, 50}, {150, 50}, {50, 150}},
        {"half circle from the top to an end", &half, {50, 150}, {150, 50}, {50 + 100 * S, 50 + 100 * S}},
        {"radial lines through points off the arc", &half, {-250, 50}, {50, 400}, {50 - 100 * S, 50 + 100 * S}},
        {"quarter across angle 0", &quarter, {100, 0}, {0, 100}, {100 * S, 100 * S}},
        {"three quarters", &major, {10, 0}, {0, -10}, {-10 * S, 10 * S}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TGeoPoint m{9, 9};
        // The points need not be on the arc: (-250, 50) and (50, 400) are first carried along
        // their radii to (-50, 50) and (50, 150), and the arc between those is halved.
        ASSERT_TRUE(ArcMidBetween(c.p1, c.p2, c.arc, ArcPointCount, m, false));
        EXPECT_TRUE(PointNear(m, c.m, 1e-9L));
    }
    TGeoPoint m{9, 9};
    EXPECT_FALSE(ArcMidBetween({0, 0}, {1, 1}, nullptr, ArcPointCount, m, false));
    EXPECT_TRUE(SamePoint(m, {9, 9}));
}

TEST(ArcRadialPoint, TheCrossingInsideTheSweep)
{
    const TGeoArc quarter = MakeArc({0, 0}, 10, {10, 0}, {0, 10}, {10 * S, 10 * S});
    TGeoPoint x{9, 9};
    // The two points define an infinite line, not a ray. It crosses the circle at (-10S, -10S) and
    // (10S, 10S), and only the second is in the sweep, although the point given is on the other
    // side.
    ASSERT_TRUE(ArcRadialPoint(&quarter, ArcPointCount, {0, 0}, {-3, -3}, x));
    EXPECT_TRUE(PointNear(x, {10 * S, 10 * S}, 1e-12L));
    ASSERT_TRUE(ArcRadialPoint(&quarter, ArcPointCount, {0, 0}, {0, -3}, x)); // an end counts
    EXPECT_TRUE(PointNear(x, {0, 10}, 1e-12L));

    x = {9, 9};
    // Both crossings, near (-7.07, 7.07) and (7.07, -7.07), are outside the quarter.
    EXPECT_FALSE(ArcRadialPoint(&quarter, ArcPointCount, {0, 0}, {-1, 1}, x));
    EXPECT_FALSE(ArcRadialPoint(&quarter, ArcPointCount, {20, 20}, {20, 21}, x)); // misses the circle
    EXPECT_TRUE(SamePoint(x, {9, 9}));
}

TEST(ArcMidByIndex, HalfwayBetweenChordIndices)
{
    const TGeoArc half = MakeArc({0, 0}, 1, {-1, 0}, {1, 0}, {0, 1});
    TGeoPoint m{9, 9};
    ASSERT_TRUE(ArcMidByIndex({-2, 0}, {0, 5}, &half, m)); // chords 1 and 50
    // The indices 1 and 50 add up to 51 and halve to 25. The result is a stored polyline point, so
    // it is only as fine as the polyline's steps.
    EXPECT_TRUE(SamePoint(m, half.Points[25]));

    // The radial line through (-3, 3) meets the circle outside a quarter arc.
    const TGeoArc quarter = MakeArc({0, 0}, 1, {1, 0}, {0, 1}, {S, S});
    m = {9, 9};
    EXPECT_FALSE(ArcMidByIndex({-3, 3}, {2, 0}, &quarter, m));
    EXPECT_TRUE(SamePoint(m, {9, 9}));
}

TEST(SubArc, PartsOfAnArcAndTheirLengths)
{
    const TGeoArc quarter = MakeArc({0, 0}, 100, {100, 0}, {0, 100}, {100 * S, 100 * S});
    EXPECT_NEAR(double(SubArcLength({100, 0}, {0, 100}, &quarter)), 50 * std::numbers::pi, 1e-9);

    const TGeoArc half = MakeArc({0, 0}, 10, {-10, 0}, {10, 0}, {0, 10});
    TGeoArc part{};
    ASSERT_TRUE(SubArc({-10, 0}, {0, 10}, &half, part));
    // The part gets a middle of its own, halfway between its new ends, instead of the middle of
    // the arc it was cut from.
    EXPECT_TRUE(PointNear(part.Middle, {-10 * S, 10 * S}, 1e-9L));
    EXPECT_TRUE(SamePoint(part.Points[0], {-10, 0}));
    EXPECT_TRUE(SamePoint(part.Points[100], {0, 10}));
    EXPECT_NEAR(double(ArcLength(part)), 5 * std::numbers::pi, 1e-9);

    // Without an arc the length is 0, so a sum over several edges is not disturbed.
    EXPECT_EQ(SubArcLength({0, 0}, {1, 1}, nullptr), 0);
}

} // namespace
