/*
 * Checks the bisector of a corner, the tangents of an arc and the point where two edges meet after
 * each has moved by its own width. A corner is given as three points with the vertex in the
 * middle, and two arrays hold the arc and the width of each edge in the same order; a null arc
 * means a straight edge. The tests go from straight corners to mixed and fully arched ones, and
 * compare with crossings worked out by hand.
 */
#include "designer/geometry/Bisectors.h"
#include "designer/geometry/OffsetCorner.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/tests/ArcTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

TEST(Bisectors, CornerAndSweepBisectors)
{
    EXPECT_TRUE(PointNear(CornerBisector({10, 0}, {0, 0}, {0, 10}), {S, S}, 1e-15L));
    EXPECT_TRUE(PointNear(CornerBisector({-10, 0}, {0, 0}, {10, 0}), {0, 1}, 1e-15L)); // straight
    // A straight corner has two possible normals, and the order of the points picks one: the
    // result lies to the left when walking from the first point to the last. Exchanging the ends
    // therefore flips it.
    EXPECT_TRUE(PointNear(CornerBisector({10, 0}, {0, 0}, {-10, 0}), {0, -1}, 1e-15L));
    // Where the edges do bend, the order is irrelevant; this is the first corner with its ends
    // exchanged and its vertex moved to (5, 0).
    EXPECT_TRUE(PointNear(CornerBisector({5, 5}, {5, 0}, {10, 0}), {S, S}, 1e-15L));

    EXPECT_TRUE(PointNear(SweepBisector({1, 0}, {0, 0}, {0, 1}, 1), {S, S}, 1e-15L));
    // The sign chooses which of the two sweeps is halved. Counter-clockwise from (1, 0) to (0, 1)
    // the middle is at 45 degrees; clockwise it is a sweep of 270 degrees with its middle at 225.
    EXPECT_TRUE(PointNear(SweepBisector({1, 0}, {0, 0}, {0, 1}, -1), {-S, -S}, 1e-15L));
    EXPECT_TRUE(PointNear(SweepBisector({3, 3}, {2, 3}, {2, 4}, 1), {S, S}, 1e-15L));
}

TEST(ArcTangents, TowardAPointAlongTheArc)
{
    const TGeoArc half = MakeArc({0, 0}, 1, {-1, 0}, {1, 0}, {0, 1});
    // This is the clockwise tangent at (1, 0), which here is also the way the arc arrives when it
    // runs over the top from (-1, 0).
    EXPECT_TRUE(PointNear(ArcTangentAt(half, {1, 0}), {0, -1}, 1e-15L));
    // Each t is the unit direction in which one leaves p to reach q along the arc, not along the
    // chord between them.
    const struct {
        TGeoPoint p, q, t;
    } cases[] = {
        {{1, 0}, {0, 1}, {0, 1}},
        {{-1, 0}, {0, 1}, {0, 1}},
        {{0, 1}, {1, 0}, {1, 0}},
        {{0, 1}, {-1, 0}, {-1, 0}},
    };
    for (const auto &c : cases) {
        TGeoPoint t{9, 9};
        ASSERT_TRUE(ArcTangentToward(&half, c.p, c.q, t));
        EXPECT_TRUE(PointNear(t, c.t, 1e-15L));
    }
    TGeoPoint t{9, 9};
    // Without an arc there is no tangent, and the output keeps its old value.
    EXPECT_FALSE(ArcTangentToward(nullptr, {0, 1}, {1, 0}, t));
    EXPECT_TRUE(SamePoint(t, {9, 9}));
}

TEST(ArcTangents, MajorArcFollowsThePolyline)
{
    // Three quarters counter-clockwise from (1, 0) to (0, -1). From P at 10 degrees, Q at
    // 260 degrees lies beyond the diameter through P, on the clockwise side of it.
    TGeoArc major = MakeArc({0, 0}, 1, {1, 0}, {0, -1}, {-S, S});
    // The flag is a precondition of what follows, because the direction is chosen differently for
    // a major arc.
    ASSERT_EQ(major.IsMajor, 1);
    const long double a = 10 * std::numbers::pi_v<long double> / 180;
    const long double b = 260 * std::numbers::pi_v<long double> / 180;
    const TGeoPoint P{std::cos(a), std::sin(a)}, Q{std::cos(b), std::sin(b)};
    // The unit tangent at P for growing angles. Along the arc Q is 250 degrees ahead of P, while
    // the short way back is only 110 degrees.
    const TGeoPoint ccw{-std::sin(a), std::cos(a)};
    TGeoPoint t;
    ASSERT_TRUE(ArcTangentToward(&major, P, Q, t));
    EXPECT_TRUE(PointNear(t, ccw, 1e-15L));

    major.IsMajor = 0; // the side test against Q alone would turn back
    ASSERT_TRUE(ArcTangentToward(&major, P, Q, t));
    // With the flag cleared the same points give the opposite direction, the short way of 110
    // degrees, which leaves the arc.
    EXPECT_TRUE(PointNear(t, PntNeg(ccw), 1e-15L));
}

TEST(ArcTangents, EndTangentPoints)
{
    const TGeoArc half = MakeArc({0, 0}, 10, {-10, 0}, {10, 0}, {0, 10});
    // The result is the point one unit from p along the tangent, on the side into which the arc
    // leaves that end; at both ends of this half circle that is upwards. A p that matches neither
    // end closely enough fails and leaves the output at (9, 9).
    const struct {
        const char *name;
        TGeoPoint p;
        bool ok;
        TGeoPoint t;
    } cases[] = {
        {"start", {-10, 0}, true, {-10, 1}},
        {"end", {10, 0}, true, {10, 1}},
        {"0.5e-7 from the end", {10, 0.5e-7L}, true, {10, 1 + 0.5e-7L}},
        {"1e-6 from the end", {10, 1e-6L}, false, {9, 9}},
        {"inside the arc", {0, 10}, false, {9, 9}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TGeoPoint t{9, 9};
        EXPECT_EQ(ArcEndTangentPoint(&half, &c.p, &t), c.ok);
        EXPECT_TRUE(PointNear(t, c.t, 1e-6L));
    }
    TGeoPoint t{9, 9};
    const TGeoPoint p{10, 0};
    EXPECT_FALSE(ArcEndTangentPoint(nullptr, &p, &t));
}

TEST(OffsetCornerPoint, TwoStraightEdgesUseTheirOwnWidths)
{
    const TGeoPoint corner[3] = {{0, 100}, {0, 0}, {100, 0}};
    const TGeoArc *const straight[2] = {nullptr, nullptr};
    const struct {
        Extended w1, w2;
        TGeoPoint expected;
    } cases[] = {
        {10, 10, {10, 10}},
        {10, 20, {10, 20}}, // edge 1 (x = 0) moves by 10, edge 2 (y = 0) by 20
        {20, 10, {20, 10}},
    };
    // Unequal widths show that each width stays with its own edge; with equal ones a mix-up would
    // go unnoticed.
    for (const auto &c : cases) {
        const Extended widths[2] = {c.w1, c.w2};
        EXPECT_TRUE(PointNear(OffsetCornerPoint(corner, straight, widths, nullptr), c.expected, 1e-12L));
    }
    // A slanted corner: each moved edge keeps its own distance.
    const TGeoPoint slanted[3] = {{100, 100}, {0, 0}, {100, 0}};
    const Extended widths[2] = {5, 15};
    const TGeoPoint c = OffsetCornerPoint(slanted, straight, widths, nullptr);
    EXPECT_NEAR(double(c.Y), 15, 1e-12);
    // The first edge lies on y = x, and the distance of a point from that line is (X - Y) / √2,
    // hence the factor S. With Y = 15 the expected X is 15 + 5√2, about 22.07.
    EXPECT_NEAR(double((c.X - c.Y) * S), 5, 1e-12);
}

TEST(OffsetCornerPoint, StraightContinuationStaysOnTheBisector)
{
    // Both moved edges lie on the same line y = 10 and have no single crossing, so the point comes
    // from the bisector (0, 1) times the width.
    const TGeoPoint corner[3] = {{-100, 0}, {0, 0}, {100, 0}};
    const TGeoArc *const straight[2] = {nullptr, nullptr};
    const Extended widths[2] = {10, 10};
    EXPECT_TRUE(PointNear(OffsetCornerPoint(corner, straight, widths, nullptr), {0, 10}, 1e-12L));
}

TEST(OffsetCornerPoint, RegionDecidesTheSide)
{
    const TGeoPoint corner[3] = {{0, 100}, {0, 0}, {100, 0}};
    const TGeoArc *const straight[2] = {nullptr, nullptr};
    const Extended widths[2] = {10, 10};
    // The region replaces the default choice of side: the same corner and widths give (10, 10)
    // when the region fills the inner quadrant and (-10, -10) when it fills the opposite one.
    const vh::gdi::Region inside = vh::gdi::Region::rect(0, 0, 100, 100);
    const vh::gdi::Region beyond = vh::gdi::Region::rect(-100, -100, 0, 0);
    EXPECT_TRUE(PointNear(OffsetCornerPoint(corner, straight, widths, &inside), {10, 10}, 1e-12L));
    EXPECT_TRUE(PointNear(OffsetCornerPoint(corner, straight, widths, &beyond), {-10, -10}, 1e-12L));
}

// A segmental arc from V = (0, 0) to (200, 0) about (100, -100), and a straight edge from V down.
struct SegmentalCorner : ::testing::Test {
    // The centre is 100 away from V in both directions, so r is √20000, about 141.42, and the arc
    // rises about 41.42 above its chord. Members are initialised in the order of declaration, and
    // the arc uses r and c, so it must stay after them.
    const Extended r = std::sqrt(20000.0L);
    const TGeoPoint c{100, -100};
    const TGeoArc arc = MakeArc(c, r, {0, 0}, {200, 0}, {100, r - 100});
};

TEST_F(SegmentalCorner, StraightEdgeMeetsArchedEdgeWithEachWidth)
{
    for (const auto &[ws, wa] : {std::pair{10.0L, 20.0L}, std::pair{20.0L, 10.0L}}) {
        SCOPED_TRACE(double(ws));
        const TGeoPoint straightFirst[3] = {{0, -100}, {0, 0}, {200, 0}};
        const TGeoArc *const arcSecond[2] = {nullptr, &arc};
        const Extended widths[2] = {ws, wa};
        // For widths 10 and 20 the point must have x = 10 and lie 141.42 - 20 = 121.42 from the
        // arc's centre.
        const TGeoPoint p = OffsetCornerPoint(straightFirst, arcSecond, widths, nullptr);
        EXPECT_NEAR(double(p.X), double(ws), 1e-9);                     // the straight edge x = 0 moved by its width
        EXPECT_NEAR(double(PntDistance(p, c)), double(r - wa), 1e-9); // the circle moved inward by the arc's

        // The same corner with the edges in the other order.
        const TGeoPoint arcFirst[3] = {{200, 0}, {0, 0}, {0, -100}};
        const TGeoArc *const arcs[2] = {&arc, nullptr};
        const Extended swapped[2] = {wa, ws};
        // Corner, arcs and widths must be reversed together; the geometry is then the same and so
        // is the point.
        EXPECT_TRUE(PointNear(OffsetCornerPoint(arcFirst, arcs, swapped, nullptr), p, 1e-9L));
    }
}

TEST(OffsetCornerPoint, TwoArchedEdgesMeetOnTheBisector)
{
    // A pointed arch: two arcs of radius 100 meet at the apex (0, 86.6…).
    const Extended apexY = std::sqrt(7500.0L);
    const TGeoPoint apex{0, apexY};
    // Each arc is centred on the foot of the other one. The middle (50 - 86.6, 50) is on the
    // circle about (50, 0), since 86.6² + 50² = 100².
    const TGeoArc left = MakeArc({50, 0}, 100, {-50, 0}, apex, {50 - apexY, 50});
    const TGeoArc right = MakeArc({-50, 0}, 100, {50, 0}, apex, {apexY - 50, 50});
    const TGeoPoint corner[3] = {{-50, 0}, apex, {50, 0}};
    const TGeoArc *const arcs[2] = {&left, &right};
    const Extended widths[2] = {10, 10};
    // Moving both edges inward shrinks the radii to 90. On the axis x = 0 the circles then meet at
    // √(90² - 50²) = √5600, about 74.83.
    EXPECT_TRUE(PointNear(OffsetCornerPoint(corner, arcs, widths, nullptr), {0, std::sqrt(8100.0L - 2500)}, 1e-9L));
}

TEST(OffsetCornerPoint, NoCrossingGivesTheOrigin)
{
    // The moved straight edge misses a small circle.
    const TGeoArc small = MakeArc({5, -5}, std::sqrt(50.0L), {0, 0}, {10, 0}, {5, std::sqrt(50.0L) - 5});
    const TGeoPoint corner[3] = {{0, -100}, {0, 0}, {10, 0}};
    const TGeoArc *const arcs[2] = {nullptr, &small};
    // The straight edge moves 50 away from x = 0, but the circle, shrunk to a radius of about 6.07
    // around x = 5, reaches no further than about 11.07.
    const Extended widths[2] = {50, 1};
    EXPECT_TRUE(SamePoint(OffsetCornerPoint(corner, arcs, widths, nullptr), {0, 0}));
}

TEST(OffsetPntToward, PerpendicularTowardTheSidePoint)
{
    TGeoPoint out{9, 9};
    // The side point only tells which way to go; its own distance of 3 has no influence on the
    // offset of 5.
    ASSERT_TRUE(OffsetPntToward(5, {0, 0}, {0, 0}, {10, 0}, {0, 3}, out));
    EXPECT_TRUE(PointNear(out, {0, 5}));
    ASSERT_TRUE(OffsetPntToward(5, {1, 1}, {0, 0}, {10, 0}, {1, -3}, out));
    EXPECT_TRUE(PointNear(out, {1, -4}));
    // The normal of the diagonal that points towards (5, 0) is (S, -S), and twice that is about
    // (1.41, -1.41).
    ASSERT_TRUE(OffsetPntToward(2, {0, 0}, {0, 0}, {3, 3}, {5, 0}, out));
    EXPECT_TRUE(PointNear(out, {2 * S, -2 * S}, 1e-15L));
}

} // namespace
