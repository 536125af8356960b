/*
 * Checks angles between points, the circle through three points, sagitta and radius helpers, and
 * the polyline that stands for an arc. Most tests loop over tables of literal inputs with results
 * worked out by hand, and long double results are narrowed to double before they are compared. An
 * arc is prepared by setting its centre, radius and, where the side matters, its middle; filling
 * it then sets the points, the middle, the major flag and the indices of the extreme points. These
 * are what the arc tests read, so the fields must be set before the fill call.
 */
#include "designer/geometry/Angles.h"
#include "designer/geometry/Circles.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/tests/ArcTestSupport.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

TEST(Angles, PolarAndArcAngles)
{
    // Both columns give the direction of the same vector: polar runs from +X towards +Y, arcAngle
    // from +Y towards -X, a quarter turn behind. For (-1, -1) that is 5π/4 and 5π/4 - π/2 = 3π/4.
    // The zero vector has no direction and gives 0 in both.
    const struct {
        TGeoPoint v;
        long double polar, arcAngle;
    } cases[] = {
        {{0, 0}, 0, 0},           {{5, 0}, 0, 3 * Pi / 2},  {{0, 5}, Pi / 2, 0},         {{-5, 0}, Pi, Pi / 2},
        {{0, -5}, 3 * Pi / 2, Pi}, {{-1, -1}, 5 * Pi / 4, 3 * Pi / 4}, {{1, -1}, 7 * Pi / 4, 5 * Pi / 4},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(double(PntPolarAngle(c.v)), double(c.polar), 1e-15) << double(c.v.X) << "," << double(c.v.Y);
        EXPECT_NEAR(double(PntAngleY(c.v)), double(c.arcAngle), 1e-15) << double(c.v.X) << "," << double(c.v.Y);
    }
    // The sign -1 measures the other way round: (1, 1) lies at π/4, so it becomes 2π - π/4 = 7π/4.
    EXPECT_NEAR(double(PntPolarAngleSigned({1, 1}, -1)), double(7 * Pi / 4), 1e-15);
    EXPECT_NEAR(double(PntPolarAngleSigned({0, 1}, -1)), double(3 * Pi / 2), 1e-15);
}

TEST(Angles, RelativeAnglesAndTheirOrder)
{
    // The second vector is the reference and the first is measured from it, counter-clockwise for
    // 1 and clockwise for -1. From (1, 0) to (0, 1) this is a quarter turn, or three quarters the
    // other way.
    EXPECT_NEAR(double(RelAngle({0, 1}, {1, 0}, 1)), double(Pi / 2), 1e-15);
    EXPECT_NEAR(double(RelAngle({0, 1}, {1, 0}, -1)), double(3 * Pi / 2), 1e-15);
    // Only directions count, so the length 3 of the reference changes nothing.
    EXPECT_NEAR(double(RelAngle({1, 0}, {0, 3}, 1)), double(3 * Pi / 2), 1e-15);

    // Angles are taken at v starting from the ray to r, which points along +X. The point (10, 11)
    // is then at 90 degrees and (9, 10) at 180. Equal angles answer -1 as well, so the result does
    // not tell a tie from a smaller first angle.
    const TGeoPoint v{10, 10}, r{11, 10};
    EXPECT_EQ(CompareRelAngles(r, {10, 11}, v, {9, 10}), -1); // p2 further round
    EXPECT_EQ(CompareRelAngles(r, {9, 10}, v, {10, 11}), 1);
    EXPECT_EQ(CompareRelAngles(r, {10, 12}, v, {10, 15}), -1); // same direction
}

TEST(Angles, AngleAtVertex)
{
    const TGeoPoint v{1, 1};
    // A leg of zero length has no direction; the answer is exactly 0, not NaN.
    EXPECT_EQ(AngleAtVertex(v, {3, 1}, v), 0);
    EXPECT_NEAR(AngleAtVertex({3, 1}, {1, 5}, v), std::numbers::pi / 2, 1e-15);
    EXPECT_NEAR(AngleAtVertex({3, 1}, {-1, 1}, v), std::numbers::pi, 1e-15);
    EXPECT_NEAR(AngleAtVertexDeg({3, 1}, {3, 3}, v), 45, 1e-12);
    EXPECT_EQ(AngleAtVertexDeg(v, {3, 3}, v), 0); // zero leg: the cosine fails
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    // A NaN coordinate must end in 0 too, so that it does not spread into later sums.
    EXPECT_EQ(AngleAtVertex({nan, 1}, {3, 3}, v), 0);
}

TEST(Angles, DirectedAngleInDegrees)
{
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    // The turn goes from a to b about v, so exchanging a and b has the same effect as changing the
    // direction: 90 becomes 270. A zero leg or a NaN gives 0.
    const struct {
        TGeoPoint a, b, v;
        bool clockwise;
        double degrees;
    } cases[] = {
        {{1, 0}, {0, 1}, {0, 0}, false, 90},  {{1, 0}, {0, 1}, {0, 0}, true, 270},
        {{0, 1}, {1, 0}, {0, 0}, false, 270}, {{1, 0}, {-1, 0}, {0, 0}, false, 180},
        {{1, 0}, {2, 0}, {0, 0}, false, 0},   {{0, 0}, {2, 0}, {0, 0}, false, 0},
        {{nan, 0}, {2, 0}, {0, 0}, false, 0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(AngleAtVertexDeg360(c.a, c.b, c.v, c.clockwise), c.degrees, 1e-12);
}

TEST(CircleBy3Points, CirclesAndDegenerateOrders)
{
    // The first two rows matter for a method based on slopes, since a vertical chord has none. In
    // the second row the chords' perpendicular bisectors are y = 1 and x = 1, which cross at (1,
    // 1), √2 away from each point.
    const struct {
        const char *name;
        TGeoPoint a, b, c;
        bool ok;
        TGeoPoint centre;
        long double radius;
    } cases[] = {
        {"three points of the unit circle about (1, 0)", {0, 0}, {2, 0}, {1, 1}, true, {1, 0}, 1},
        {"vertical then horizontal chord", {0, 0}, {0, 2}, {2, 2}, true, {1, 1}, std::sqrt(2.0L)},
        {"horizontal line", {0, 5}, {3, 5}, {7, 5}, false, {0, 0}, 0},
        {"vertical line", {2, 0}, {2, 3}, {2, 7}, false, {0, 0}, 0},
        {"slanted line has no circle", {0, 0}, {1, 1}, {3, 3}, false, {0, 0}, 0},
        {"one point three times", {4, 4}, {4, 4}, {4, 4}, false, {0, 0}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The outputs start at 9 while the failing rows expect 0, so a failed call has to clear
        // them, not leave them alone.
        TGeoPoint centre{9, 9};
        Extended radius = 9;
        EXPECT_EQ(CircleBy3Points(c.a, c.b, c.c, centre, radius), c.ok);
        EXPECT_TRUE(PointNear(centre, c.centre, 1e-15L));
        EXPECT_NEAR(double(radius), double(c.radius), 1e-15);
    }
}

TEST(CircleBy3Points, OrderTolerances)
{
    // A first chord whose y difference is within 1e-7 is degenerate, beyond it usable.
    EXPECT_TRUE(CircleOrderDegenerate({0, 0}, {1, 1e-7L}, {2, 5}));
    EXPECT_FALSE(CircleOrderDegenerate({0, 0}, {1, 2e-7L}, {2, 5}));
    // The x difference has a much tighter limit than the y difference: 1e-9 still counts as
    // vertical, 2e-9 does not.
    EXPECT_TRUE(CircleOrderDegenerate({0, 0}, {1e-9L, 1}, {2, 5}));
    EXPECT_FALSE(CircleOrderDegenerate({0, 0}, {2e-9L, 1}, {2, 5}));
    EXPECT_FALSE(CircleOrderDegenerate({0, 0}, {1e-9L, 1}, {2, 1})); // vertical then horizontal
    TGeoPoint centre{5, 5};
    // The chord slopes are 1 and 1 + 1e-10, too close for their bisectors to give a usable
    // crossing. The call answers 0 and resets the centre from (5, 5) to the origin.
    EXPECT_EQ(CircleBySlopes({0, 0}, {1, 1}, {2, 2 + 1e-10L}, centre), 0);
    EXPECT_TRUE(SamePoint(centre, {0, 0}));
}

TEST(ArcHeights, SagittaAndRadius)
{
    // The arguments are radius and chord, and the height is r - √(r² - (chord/2)²). Radius 5 with
    // chord 8 gives 5 - √(25 - 16) = 2. A chord of 3 is longer than the diameter of 2, which
    // answers 0.
    EXPECT_EQ(ArcSagitta(1, 2), 1);
    EXPECT_EQ(ArcSagitta(1, 3), 0);
    EXPECT_NEAR(double(ArcSagitta(5, 8)), 2, 1e-15);
    EXPECT_EQ(ArcRadiusByHeight(1, {-1, 0}, {1, 0}), 1);
    // The sign of the height has no effect on the radius: half chord 4 and height 2 give (16 + 4)
    // / (2 · 2) = 5.
    EXPECT_EQ(ArcRadiusByHeight(-2, {-4, 0}, {4, 0}), 5);
}

TEST(ArcFillPoints, ChordMidpointAtTheCentreRunsOverTheTop)
{
    TGeoArc arc{};
    arc.Radius = 1;
    // The centre is left at (0, 0), which is also the midpoint of the chord, so the direction from
    // the one to the other cannot tell which half is meant.
    const TGeoPoint s{-1, 0}, e{1, 0};
    ArcMakePolyline(&s, &e, arc, false);
    EXPECT_TRUE(PointNear(arc.Points[50], {0, 1}, 1e-18L));
    EXPECT_TRUE(SamePoint(arc.Middle, arc.Points[50]));
    EXPECT_TRUE(SamePoint(arc.Points[0], s));
    EXPECT_TRUE(SamePoint(arc.Points[100], e));
    EXPECT_TRUE(PointNear(arc.Points[25], {-std::sqrt(0.5L), std::sqrt(0.5L)}, 1e-18L));
    // A half circle is exactly as high as its radius and still counts as minor.
    EXPECT_EQ(arc.IsMajor, 0);
    EXPECT_EQ(arc.IdxMinX, 0);
    EXPECT_EQ(arc.IdxMaxX, 100);
    EXPECT_EQ(arc.IdxMaxY, 50);
    EXPECT_NEAR(double(ArcLength(arc)), std::numbers::pi, 1e-15);
}

TEST(ArcFillPoints, KeptMiddleChoosesTheLowerHalf)
{
    TGeoArc arc{};
    arc.Radius = 1;
    // The ends are those of the test above; only this middle, together with the true flag that
    // keeps it, sends the polyline through the bottom.
    arc.Middle = {0, -1};
    const TGeoPoint s{-1, 0}, e{1, 0};
    ArcMakePolyline(&s, &e, arc, true);
    EXPECT_TRUE(PointNear(arc.Points[50], {0, -1}, 1e-18L));
    EXPECT_EQ(arc.IdxMinY, 50);
    EXPECT_NEAR(double(ArcLength(arc)), std::numbers::pi, 1e-15);
}

TEST(ArcFillPoints, EveryDirectionOfTheSweep)
{
    // Quarter arcs about (10, 10) of radius 5, each way round; the point at arc angle t is
    // c + (-5 sin t, 5 cos t).
    const TGeoPoint c{10, 10};
    // Start and end have arc angles a1 and a2: top is 0, left π/2, bottom π and right 3π/2. A
    // quarter of radius 5 is 2.5π long, the long way round 7.5π.
    const TGeoPoint top{10, 15}, left{5, 10}, bottom{10, 5}, right{15, 10};
    const struct {
        const char *name;
        TGeoPoint s, e, m;
        TGeoPoint expectedMiddle;
        long double length;
    } cases[] = {
        {"a1 < a2, up", top, left, {6, 14}, {10 - 5 * std::sqrt(0.5L), 10 + 5 * std::sqrt(0.5L)}, 2.5L * Pi},
        {"a1 < a2, the long way down", top, left, {14, 6}, {10 + 5 * std::sqrt(0.5L), 10 - 5 * std::sqrt(0.5L)},
         7.5L * Pi},
        {"a1 > a2, down", left, top, {6, 14}, {10 - 5 * std::sqrt(0.5L), 10 + 5 * std::sqrt(0.5L)}, 2.5L * Pi},
        {"a1 > a2, up through 0", right, top, {14, 14}, {10 + 5 * std::sqrt(0.5L), 10 + 5 * std::sqrt(0.5L)},
         2.5L * Pi},
        {"a1 > a2, the long way up through 0", bottom, left, {14, 6},
         {10 + 5 * std::sqrt(0.5L), 10 + 5 * std::sqrt(0.5L)}, 7.5L * Pi},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        const TGeoArc arc = MakeArc(c, 5, k.s, k.e, k.m);
        // The given m only picks the way round. It need not be on the circle: (6, 14) is about
        // 5.66 from the centre, and the stored middle is the true one, near (6.46, 13.54).
        EXPECT_TRUE(PointNear(arc.Middle, k.expectedMiddle, 1e-15L));
        EXPECT_NEAR(double(ArcLength(arc)), double(k.length), 1e-12);
        EXPECT_EQ(arc.IsMajor, k.length > 5 * Pi ? 1 : 0);
    }
}

TEST(ArcFillPoints, FewerPointsAndExtremeIndicesLastAmongEquals)
{
    TGeoArc arc{};
    arc.Radius = 2;
    arc.Middle = {0, 2};
    const TGeoPoint s{-2, 0}, e{2, 0};
    // With three points the middle sits at index 1 and the last point at index 2, so the middle
    // index follows from the count and is not fixed at 50.
    ArcFillPoints(&s, &e, arc, 3, true);
    EXPECT_TRUE(PointNear(arc.Points[1], {0, 2}, 1e-18L));
    EXPECT_TRUE(SamePoint(arc.Middle, arc.Points[1]));
    EXPECT_EQ(arc.IdxMaxY, 1);

    // Start and end at one point: every polyline point is the same, the last index wins.
    const TGeoPoint top{0, 2};
    ArcFillPoints(&top, &top, arc, 3, false);
    EXPECT_EQ(arc.IdxMinX, 2);
    EXPECT_EQ(arc.IdxMinY, 2);
    EXPECT_EQ(arc.IdxMaxX, 2);
    EXPECT_EQ(arc.IdxMaxY, 2);
    // Equal ends sweep nothing; they do not stand for a full circle.
    EXPECT_EQ(ArcLength(arc), 0);
}

TEST(ArcFillPoints, MajorWhenTheHeightExceedsTheRadiusByMoreThan0_001)
{
    // Ends slightly below the centre's level: the arc over the top rises R + d above its chord.
    for (const auto &[d, major] : {std::pair{0.002L, 1}, std::pair{0.0005L, 0}}) {
        // This x keeps the ends on the circle at height -d. The top is then 1000.002 above the
        // chord in the first case, over the limit of 1000.001, and 1000.0005 in the second, below
        // it.
        const long double x = std::sqrt(1000 * 1000 - d * d);
        const TGeoArc arc = MakeArc({0, 0}, 1000, {-x, -d}, {x, -d}, {0, 1000});
        EXPECT_EQ(arc.IsMajor, major) << double(d);
    }
}

TEST(ArcBy3Points, MajorAndMinorArcsKeepTheirMiddle)
{
    // Both ends lie on the unit circle at y = 0.8, so the third point alone decides between the
    // long way through the bottom and the short way over the top.
    const TGeoPoint s{-0.6L, 0.8L}, e{0.6L, 0.8L};
    TGeoArc arc{};
    ASSERT_TRUE(ArcBy3Points(&s, &e, {0, -1}, arc));
    EXPECT_TRUE(PointNear(arc.Centre, {0, 0}, 1e-15L));
    EXPECT_NEAR(double(arc.Radius), 1, 1e-15);
    EXPECT_EQ(arc.IsMajor, 1);
    EXPECT_TRUE(PointNear(arc.Points[50], {0, -1}, 1e-15L));

    ASSERT_TRUE(ArcBy3Points(&s, &e, {0, 1}, arc));
    EXPECT_EQ(arc.IsMajor, 0);

    const TGeoPoint s2{-1, 0}, e2{1, 0};
    ASSERT_TRUE(ArcBy3Points(&s2, &e2, {0.6L, 0.8L}, arc));
    // The third point is stored as given even though it is not halfway, while the polyline's point
    // 50 is the real middle at the top.
    EXPECT_TRUE(SamePoint(arc.Middle, {0.6L, 0.8L}));
    EXPECT_TRUE(PointNear(arc.Points[50], {0, 1}, 1e-15L));

    TGeoArc untouched{};
    // The marker shows whether the points were written: the three input points lie on the x-axis
    // and define no circle.
    untouched.Points[50] = {5, 5};
    EXPECT_FALSE(ArcBy3Points(&s2, &e2, {0, 0}, untouched));
    EXPECT_TRUE(SamePoint(untouched.Points[50], {5, 5})); // no polyline was filled
}

TEST(ArcLength, SpansBetweenPoints)
{
    const TGeoArc arc = MakeArc({0, 0}, 2, {-2, 0}, {2, 0}, {0, 2});
    EXPECT_NEAR(double(ArcAngleBetween(arc, {2, 0}, {0, 2})), std::numbers::pi / 2, 1e-15);
    EXPECT_NEAR(double(ArcAngleBetween(arc, {0, 2}, {2, 0})), std::numbers::pi / 2, 1e-15);
    // The point (0, -2) is on the circle but not on this arc. The span is still measured, a
    // quarter turn at radius 2, which is π.
    EXPECT_NEAR(double(ArcLengthBetween(arc, {0, -2}, {2, 0})), std::numbers::pi, 1e-15);
}

} // namespace
