/*
 * Checks, with small hand-worked shapes, how loose segments are chained into an outline and turned
 * into a region, and how rays, lines and rectangles meet such shapes. The local builders produce
 * the segments, and each test passes them to one kernel function and compares the results with
 * numbers that can be checked on paper. The tests share no state and may run in any order. Many
 * set the output variables to a marker such as (9, 9) first, so that a failed call can be seen to
 * leave them alone.
 */
#include "designer/geometry/Contours.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/Rays.h"
#include "designer/geometry/RegionSearch.h"
#include "designer/geometry/tests/GeoTestSupport.h"

#include <cmath>

namespace {

using vh::gdi::Region;
using vh::gdi::TRect;

// Sets the two ends and leaves the other fields at the record's defaults; arc() builds on this and
// overwrites them.
TPrimInf straight(TGeoPoint s, TGeoPoint e)
{
    TPrimInf p;
    p.Start = s;
    p.End = e;
    return p;
}

// Kind 1 marks an arc. The ends of a half circle fit two arcs, so m, a point on the wanted half,
// tells them apart.
TPrimInf arc(TGeoPoint s, TGeoPoint e, TGeoPoint c, double r, TGeoPoint m)
{
    TPrimInf p = straight(s, e);
    p.Kind = 1;
    p.Centre = c;
    p.Radius = r;
    p.Middle = m;
    return p;
}

// Adding Count() before the modulo keeps the index from going negative: with four segments, i = 0
// compares the first start with the end of segment 3. An empty contour passes, as the loop does
// not run.
void expectClosedChain(const TContour &c)
{
    for (int i = 0; i < c.Count(); ++i)
        EXPECT_TRUE(SamePoint(c.Segs[i].Start, c.Segs[(i + c.Count() - 1) % c.Count()].End)) << i;
}

TEST(ChainContour, SquareSidesInAnyOrderAndDirection)
{
    TContour c;
    // Sides two and four run against the chain and must be turned round. The fourth also misses
    // the corner (100, 0) by 0.000004, which must count as joined, without a tiny filler segment
    // that would make the count 5.
    c.Segs = {straight({0, 0}, {100, 0}), straight({0, 100}, {100, 100}), straight({0, 100}, {0, 0}),
              straight({100, 100}, {100, 0.000004L})};
    ChainContour(&c);
    ASSERT_EQ(c.Count(), 4);
    expectClosedChain(c);
    EXPECT_TRUE(SamePoint(c.Segs[1].Start, {100, 0})); // the chain's own end, not the nearly equal one
    EXPECT_TRUE(SamePoint(c.Segs[1].End, {100, 100}));
    EXPECT_TRUE(SamePoint(c.Segs[2].End, {0, 100}));
}

TEST(ChainContour, GapIsClosedByAStraightSegment)
{
    TContour c;
    // The ends (10, 0) and (10, 3) are 3 apart, so one joining segment is expected. The open way
    // back from (10, 20) to (0, 0) gets none, or the count would be 4.
    c.Segs = {straight({0, 0}, {10, 0}), straight({10, 3}, {10, 20})};
    ChainContour(&c);
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Segs[1].Kind, 0);
    EXPECT_TRUE(SamePoint(c.Segs[1].Start, {10, 0}));
    EXPECT_TRUE(SamePoint(c.Segs[1].End, {10, 3}));
    EXPECT_NEAR(double(PntDistance(c.Segs[1].Start, c.Segs[1].End)), 3, 1e-15);
    EXPECT_TRUE(SamePoint(c.Segs[2].End, {10, 20}));
}

TEST(ChainContour, ReversedArcKeepsItsCircle)
{
    TContour c;
    // The arc is stored from right to left, but the chain arrives at (0, 50). Turning it swaps
    // only the ends; centre, radius and middle describe the same curve in both directions.
    c.Segs = {straight({0, 0}, {0, 50}), arc({100, 50}, {0, 50}, {50, 50}, 50, {50, 100}),
              straight({100, 50}, {100, 0})};
    ChainContour(&c);
    ASSERT_EQ(c.Count(), 3);
    const TPrimInf &a = c.Segs[1];
    EXPECT_EQ(a.Kind, 1);
    EXPECT_TRUE(SamePoint(a.Start, {0, 50}));
    EXPECT_TRUE(SamePoint(a.End, {100, 50}));
    EXPECT_EQ(a.Radius, 50);
    EXPECT_TRUE(SamePoint(a.Centre, {50, 50}));
    EXPECT_TRUE(SamePoint(a.Middle, {50, 100}));
}

TEST(ChainContour, FarSegmentsAreAppendedUnchanged)
{
    TContour c;
    // A gap of about 3e7 is too wide to bridge: the count stays 2, with no joining segment.
    c.Segs = {straight({0, 0}, {10, 0}), straight({3e7L, 0}, {3e7L, 5})};
    ChainContour(&c);
    ASSERT_EQ(c.Count(), 2);
    EXPECT_TRUE(SamePoint(c.Segs[1].Start, {3e7L, 0}));
    ChainContour(nullptr);
    TContour empty;
    ChainContour(&empty);
    EXPECT_EQ(empty.Count(), 0);
}

TEST(ContourToRegion, ArchedTopAndStraightSides)
{
    // A window 100 wide: straight sides up to y = 50, a half circle over the top.
    TContour c;
    c.Segs = {straight({0, 0}, {100, 0}), straight({100, 0}, {100, 50}),
              arc({100, 50}, {0, 50}, {50, 50}, 50, {50, 100}), straight({0, 50}, {0, 0})};
    const Region r = ContourToRegion(&c);
    EXPECT_TRUE(r.contains(50, 98));  // just below the apex
    EXPECT_FALSE(r.contains(50, 101));
    EXPECT_TRUE(r.contains(10, 10));
    // This point is about 63.6 from the centre (50, 50), beyond the radius of 50.
    EXPECT_FALSE(r.contains(5, 95)); // outside the arc, inside the bounding box
    EXPECT_EQ(r.boundingBox(), (TRect{0, 0, 100, 100}));
    EXPECT_TRUE(ContourToRegion(nullptr).isEmpty());
}

// A square of side 100 centred on the origin.
TContour square()
{
    TContour c;
    c.Segs = {straight({-50, -50}, {50, -50}), straight({50, -50}, {50, 50}), straight({50, 50}, {-50, 50}),
              straight({-50, 50}, {-50, -50})};
    return c;
}

TEST(NearestRayHit, NearestSideAhead)
{
    const TContour c = square();
    // The sides are numbered 0 at y = -50, 1 at x = 50, 2 at y = 50 and 3 at x = -50. The diagonal
    // ray reaches sides 1 and 2 at the same distance, and the lower index is reported.
    const struct {
        const char *name;
        TGeoPoint o, d;
        bool ok;
        TGeoPoint hit;
        int index;
    } cases[] = {
        {"right", {0, 0}, {1, 0}, true, {50, 0}, 1},
        {"left", {0, 0}, {-1, 0}, true, {-50, 0}, 3},
        {"from near the left side, rightward", {-40, 10}, {1, 0}, true, {50, 10}, 1},
        {"a hit within 1e-6 is ignored", {50, 0}, {1, 0}, false, {9, 9}, -1},
        {"hit 2e-6 ahead counts", {50 - 2e-6L, 0}, {1, 0}, true, {50, 0}, 1},
        {"through a corner", {0, 0}, {std::sqrt(0.5L), std::sqrt(0.5L)}, true, {50, 50}, 1},
        {"outside, pointing away", {80, 0}, {1, 0}, false, {9, 9}, -1},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        TGeoPoint hit{9, 9};
        int index = -1;
        ASSERT_EQ(NearestRayHit(c.Segs, k.o, k.d, hit, index), k.ok);
        EXPECT_TRUE(PointNear(hit, k.hit, 1e-9L));
        EXPECT_EQ(index, k.index);
    }
}

TEST(NearestRayHit, ArcsAndParallelSides)
{
    TContour c;
    // Upward the arc is 40 away from (0, 10); downward the flat side is 10 away.
    c.Segs = {arc({50, 0}, {-50, 0}, {0, 0}, 50, {0, 50}), straight({-50, 0}, {50, 0})};
    TGeoPoint hit;
    int index = -1;
    ASSERT_TRUE(NearestRayHit(c.Segs, {0, 10}, {0, 1}, hit, index));
    EXPECT_TRUE(PointNear(hit, {0, 50}, 1e-12L));
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(NearestRayHit(c.Segs, {0, 10}, {0, -1}, hit, index));
    EXPECT_TRUE(PointNear(hit, {0, 0}));
    EXPECT_EQ(index, 1);

    // A ray along a side through the origin never takes the origin as a crossing.
    TContour line;
    // LinesCross writes (0, 0) for parallel lines. That point lies 5 ahead of (-5, 0) and within
    // this side, so it would pass for a real hit.
    line.Segs = {straight({-10, 0}, {10, 0})};
    EXPECT_FALSE(NearestRayHit(line.Segs, {-5, 0}, {1, 0}, hit, index));
}

TEST(ArcRayHit, StrictlyInsideTheArc)
{
    TGeoPoint hit{9, 9};
    // Upper half of the circle of radius 10 about (5, 5).
    const TGeoPoint c{5, 5}, s{15, 5}, e{-5, 5}, m{5, 15};
    ASSERT_TRUE(ArcRayHit(10, c, m, s, e, {5, 5}, {6, 6}, {1, 1}, hit));
    EXPECT_TRUE(PointNear(hit, {5 + 10 * std::sqrt(0.5L), 5 + 10 * std::sqrt(0.5L)}, 1e-12L));
    hit = {9, 9};
    EXPECT_FALSE(ArcRayHit(10, c, m, s, e, {5, 5}, {6, 4}, {1, -1}, hit)); // the lower half
    // This ray meets the circle exactly at s, (15, 5).
    EXPECT_FALSE(ArcRayHit(10, c, m, s, e, {5, 5}, {6, 5}, {1, 0}, hit));  // an end is not inside
    EXPECT_FALSE(ArcRayHit(10, c, m, s, e, {5, 30}, {6, 30}, {1, 0}, hit)); // misses the circle
    EXPECT_TRUE(SamePoint(hit, {9, 9}));
}

TEST(FindPntInRegion, MidpointOrHalving)
{
    const Region box = Region::rect(100, 0, 120, 10);
    TGeoPoint out{9, 9};
    ASSERT_TRUE(FindPntInRegion(box, {0, 5}, {220, 5}, out)); // the midpoint is inside
    EXPECT_TRUE(SamePoint(out, {110, 5}));
    // The midpoints run 205, 157.5, 133.75, 121.875 and 115.9375; the fifth is the first one left
    // of 120, which gives 190 / 32.
    ASSERT_TRUE(FindPntInRegion(box, {110, 5}, {300, 5}, out)); // halving toward the inner end
    EXPECT_TRUE(PointNear(out, {110 + 190 / 32.0L, 5}));
    EXPECT_GE(out.X, 100);
    EXPECT_LT(out.X, 120);

    out = {9, 9};
    EXPECT_FALSE(FindPntInRegion(box, {0, 5}, {15, 5}, out)); // nothing inside, the halves shrink below 10
    EXPECT_TRUE(SamePoint(out, {9, 9}));
}

TEST(LineRectRegionPoint, BetweenTheCrossingsWithTheRectangle)
{
    const Region r = Region::rect(40, 40, 60, 60);
    TGeoPoint out;
    // The line x = 50 leaves the rectangle at (50, 0) and (50, 100), and their midpoint falls
    // inside the region.
    ASSERT_TRUE(LineRectRegionPoint(r, 0, 0, 100, 100, LineByPoints({50, 0}, {50, 1}), out)); // top and bottom
    EXPECT_TRUE(SamePoint(out, {50, 50}));
    ASSERT_TRUE(LineRectRegionPoint(r, 0, 0, 100, 100, LineByPoints({0, 45}, {1, 45}), out)); // left and right
    EXPECT_TRUE(SamePoint(out, {50, 45}));
    EXPECT_FALSE(LineRectRegionPoint(r, 0, 0, 100, 100, LineByPoints({0, 200}, {1, 200}), out));
}

TEST(LineRectCrossings, SidesInOrder)
{
    TGeoPoint out[2] = {{9, 9}, {9, 9}};
    ASSERT_TRUE(LineRectCrossings(LineByPoints({0, 50}, {1, 50}), {0, 0}, {100, 100}, out));
    // The crossing at x = 100 comes before the one at x = 0, while below the one at y = 0 comes
    // before y = 100. Callers that use the index depend on this order.
    EXPECT_TRUE(PointNear(out[0], {100, 50}));
    EXPECT_TRUE(PointNear(out[1], {0, 50}));

    ASSERT_TRUE(LineRectCrossings(LineByPoints({30, 0}, {70, 100}), {0, 0}, {100, 100}, out));
    EXPECT_TRUE(PointNear(out[0], {30, 0}));
    EXPECT_TRUE(PointNear(out[1], {70, 100}));

    // Crossings just beyond a side still count within 1; farther ones do not.
    ASSERT_TRUE(LineRectCrossings(LineByPoints({-0.5L, 0}, {-0.5L, 1}), {0, 0}, {100, 100}, out));
    out[0] = out[1] = {9, 9};
    EXPECT_FALSE(LineRectCrossings(LineByPoints({-2, 0}, {-2, 1}), {0, 0}, {100, 100}, out));
    EXPECT_TRUE(SamePoint(out[0], {9, 9}));
}

TEST(RectsTouch, OverlapOrSideWithinSide)
{
    // Sharing part of a side is not enough without overlap: the ranges 0..100 and 50..150 have 50
    // in common, yet neither lies within the other.
    const struct {
        const char *name;
        TRect a, b;
        bool touch;
    } cases[] = {
        {"overlap", {0, 0, 100, 100}, {50, 50, 150, 150}, true},
        {"side by side, same height", {0, 0, 100, 100}, {100, 0, 200, 100}, true},
        {"side by side, shifted half way", {0, 0, 100, 100}, {100, 50, 200, 150}, false},
        {"smaller one inside the side", {0, 0, 100, 100}, {100, 20, 150, 80}, true},
        {"larger one around the side", {100, 20, 150, 80}, {0, 0, 100, 100}, true},
        {"ends within 1 of the corners", {0, 0, 100, 100}, {100, -1, 200, 101}, true},
        {"stacked", {0, 0, 100, 100}, {0, 100, 100, 180}, true},
        {"apart", {0, 0, 100, 100}, {101, 0, 200, 100}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RectsTouch(c.a, c.b), c.touch);
    }
}

} // namespace
