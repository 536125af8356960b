/*
 * Checks signed distances, near-segment hits, line shifts, turns, mirrors, circle crossings and
 * scaling against small cases worked out by hand. Lines mostly come from LineByPoints and go
 * straight into the function under test, so a change in how it normalises a line shows up here
 * too. Where a call may refuse, the output starts with a recognisable value or an already filled
 * list, which lets the test see what was written.
 */
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/Transforms.h"
#include "designer/geometry/tests/GeoTestSupport.h"

#include <cmath>

namespace {

TEST(DistToLineSigned, SidesAndMissingFoot)
{
    // A foot outside the segment gives 1e9 instead of a distance, while a foot exactly on an end
    // still counts, as for (0, 4). The sign is opposite to that of the cross product (b - a) x (p
    // - a): for (5, 3) that is 10 * 3 = 30, so the result is -3.
    const struct {
        TGeoPoint p, a, b;
        long double dist;
    } cases[] = {
        {{5, 3}, {0, 0}, {10, 0}, -3},  {{5, -3}, {0, 0}, {10, 0}, 3},    {{15, 3}, {0, 0}, {10, 0}, 1e9L},
        {{5, 0}, {0, 0}, {10, 0}, 0},   {{0, 4}, {0, 0}, {10, 0}, -4},    {{2, 5}, {0, 0}, {0, 10}, 2},
        {{-0.5L, 3}, {0, 0}, {10, 0}, 1e9L},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(double(DistToLineSigned(c.p, c.a, c.b)), double(c.dist), 1e-12)
            << double(c.p.X) << "," << double(c.p.Y);
    // The distance is to the rim and carries no sign: 5 - 2 = 3 from outside, |1 - 2| = 1 from
    // inside.
    EXPECT_EQ(DistToCircle({3, 4}, {0, 0}, 2), 3);
    EXPECT_EQ(DistToCircle({0, 1}, {0, 0}, 2), 1);
}

TEST(PntNearSegment, AlongXThenAlongY)
{
    // The limit of 1 is strict and measured along an axis, not at right angles to the segment. At
    // y = 5 the steep segment has x = 0.5, so 1.2 is 0.7 off and passes, while 1.5 is exactly 1
    // off and fails.
    const struct {
        const char *name;
        TGeoPoint p, a, b;
        bool near;
    } cases[] = {
        {"0.9 off", {5, 0.9L}, {0, 0}, {10, 0}, true},
        {"1 off", {5, 1}, {0, 0}, {10, 0}, false},
        {"beyond the end", {11, 0}, {0, 0}, {10, 0}, false},
        {"vertical segment: second test", {0.5L, 5}, {0, 0}, {0, 10}, true},
        {"steep segment: x test fails, y test passes", {1.2L, 5}, {0, 0}, {1, 10}, true},
        {"an end", {10, 0}, {0, 0}, {10, 0}, true},
        {"steep segment, 1 off along x", {1.5L, 5}, {0, 0}, {1, 10}, false},
        {"one point", {0, 0}, {0, 0}, {0, 0}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PntNearSegment(c.p, c.a, c.b), c.near);
    }
}

TEST(SegmentTests, OnLineCrossingAndLooseParallel)
{
    // For this line the signed distance is simply y, so the y values below are the offsets
    // compared with the 1e-7 limit.
    const TGeoLine yZero = LineByPoints({0, 0}, {1, 0});
    EXPECT_TRUE(SegOnLine({-5, 0.5e-7L}, {7, 0}, yZero));
    EXPECT_FALSE(SegOnLine({-5, 0}, {7, 1e-7L}, yZero));

    TGeoPoint out{9, 9};
    EXPECT_TRUE(SegmentsCross({0, 0}, {10, 10}, {0, 10}, {10, 0}, out));
    EXPECT_TRUE(PointNear(out, {5, 5}));
    // The successful call stored (5, 5), so the marker must be set again before the refusals are
    // checked.
    out = {9, 9};
    EXPECT_FALSE(SegmentsCross({0, 0}, {4, 4}, {0, 10}, {10, 0}, out)); // A stops short of B's line
    EXPECT_FALSE(SegmentsCross({0, 0}, {10, 10}, {20, 0}, {30, -10}, out)); // B stops short of A's line
    EXPECT_TRUE(SamePoint(out, {9, 9}));

    // Opposite directions count as parallel, and the vectors' lengths are allowed for: cross
    // products of 0.003 pass for the longer pair (3, 3), (1, 1.001) but fail for (1, 0), (-2,
    // 0.003).
    EXPECT_TRUE(VecsParallelLoose({1, 0}, {-2, 0.001L}));
    EXPECT_TRUE(VecsParallelLoose({3, 3}, {1, 1.001L}));
    EXPECT_FALSE(VecsParallelLoose({1, 0}, {-2, 0.003L}));
    EXPECT_FALSE(VecsParallelLoose({1, 0}, {0, 1}));
    EXPECT_TRUE(PntIsValid({0, 0}));
}

TEST(LineTools, NormalProjectionAndShift)
{
    const TGeoLine yZero = LineByPoints({0, 0}, {1, 0});
    EXPECT_TRUE(SamePoint(LineNormal({0.6L, 0.8L, -2}), {0.6L, 0.8L}));
    EXPECT_TRUE(PointNear(ProjectPntOnLine(yZero, {3, 4}), {3, 0}));
    EXPECT_TRUE(PointNear(ProjectPntOnLine(LineByPoints({0, 1}, {1, 0}), {0, 0}), {0.5L, 0.5L}));

    // A shift by d keeps the normal and lowers C by A * dx + B * dy, here 0 - 5 = -5.
    const TGeoLine shifted = LineShift(yZero, {0, 5});
    EXPECT_EQ(shifted.A, 0);
    EXPECT_EQ(shifted.B, 1);
    EXPECT_EQ(shifted.C, -5);
    // x + y = 1 moved by (1, 1) becomes x + y = 3, which holds both points below.
    const TGeoLine slanted = LineShift(LineByPoints({0, 1}, {1, 0}), {1, 1});
    EXPECT_TRUE(PntOnLine({1, 2}, slanted));
    EXPECT_TRUE(PntOnLine({2, 1}, slanted));
}

TEST(Rotations, FramesAndTurns)
{
    // The direction comes first and becomes the x axis; its length does not scale the result, as
    // the 2 here shows.
    EXPECT_TRUE(PointNear(PntToDirFrame({0, 2}, {0, 1}), {1, 0}));
    EXPECT_TRUE(PointNear(PntToDirFrame({3, 4}, {3, 4}), {5, 0}));
    TGeoPoint p{1, 0};
    PntRotateByDir({0, 2}, p);
    EXPECT_TRUE(PointNear(p, {0, 1}));
    // This turn starts from the (0, 1) left by the one before, and a half turn takes it to (0,
    // -1).
    PntRotateByDir2({-1, 0}, p);
    EXPECT_TRUE(PointNear(p, {0, -1}));
    TGeoPoint q{5, 0};
    PntRotateByDir({3, 4}, q);
    EXPECT_TRUE(PointNear(PntToDirFrame({3, 4}, q), {5, 0})); // the frame undoes the turn

    vh::gdi::TPoint pts[] = {{10, 0}, {0, 10}, {-10, 0}};
    // An eighth of a turn takes (10, 0) to about (7.07, 7.07), stored as (7, 7).
    TPointsRotateByDir({1, 1}, pts);
    EXPECT_EQ(pts[0], (vh::gdi::TPoint{7, 7}));
    EXPECT_EQ(pts[1], (vh::gdi::TPoint{-7, 7}));
    EXPECT_EQ(pts[2], (vh::gdi::TPoint{-7, -7}));
    TPointsRotateByDir({1, 1}, std::span<vh::gdi::TPoint>());
}

TEST(Mirrors, InLinesAndAcrossDirections)
{
    EXPECT_TRUE(PointNear(MirrorPntInLine(LineByPoints({0, 0}, {0, 1}), {3, 4}), {-3, 4}));
    EXPECT_TRUE(SamePoint(MirrorPntInLine(LineByPoints({0, 0}, {0, 1}), {0, 4}), {0, 4}));
    EXPECT_TRUE(PointNear(MirrorPntInLine(LineByPoints({0, 0}, {1, 1}), {3, 1}), {1, 3}));

    // The mirror axis runs through the origin along the direction, so (2, 2) swaps x and y, in
    // place.
    TGeoPoint pts[] = {{3, 1}, {2, 2}, {0, -4}};
    MirrorPntsAcrossDir({2, 2}, pts);
    EXPECT_TRUE(PointNear(pts[0], {1, 3}));
    EXPECT_TRUE(PointNear(pts[1], {2, 2}));
    EXPECT_TRUE(PointNear(pts[2], {-4, 0}));
}

TEST(SegCircleCrossCollect, AppendsTheCrossingsOnTheSegment)
{
    const struct {
        const char *name;
        TGeoPoint a, b;
        bool ok;
        std::vector<TGeoPoint> added;
    } cases[] = {
        {"through the centre", {-20, 10}, {20, 10}, true, {{15, 10}, {5, 10}}},
        {"tangent", {0, 15}, {20, 15}, true, {{10, 15}}},
        {"ends inside the circle", {10, 10}, {20, 10}, true, {{15, 10}}},
        {"inside, no crossing on it", {9, 10}, {11, 10}, false, {}},
        {"misses the circle", {0, 30}, {20, 30}, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TGeoPoint> points;
        EXPECT_EQ(SegCircleCrossCollect(5, {10, 10}, c.a, c.b, points), c.ok);
        // The loop indexes the expected list by the size of the actual one, so unequal sizes must
        // stop the test here.
        ASSERT_EQ(points.size(), c.added.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(PointNear(points[i], c.added[i], 1e-12L));
    }
    // The list keeps what it held; a miss reports false even then.
    std::vector<TGeoPoint> points{{1, 1}};
    // The segment lies inside the circle and adds nothing; the result is true because the list
    // already holds a point.
    EXPECT_TRUE(SegCircleCrossCollect(5, {10, 10}, {9, 10}, {11, 10}, points));
    EXPECT_EQ(points.size(), 1u);
    EXPECT_FALSE(SegCircleCrossCollect(5, {10, 10}, {0, 30}, {20, 30}, points));
}

TEST(FitScale, SmallerRatioDecides)
{
    // The three results fit the third argument divided by the smaller of first/fourth and
    // second/fifth: here 1 / (200 / 300) = 1.5.
    EXPECT_DOUBLE_EQ(FitScale(200, 100, 1, 300, 100), 1.5);
    EXPECT_DOUBLE_EQ(FitScale(400, 100, 1, 300, 100), 1.0);
    EXPECT_DOUBLE_EQ(FitScale(300, 100, 2, 300, 100), 2.0);
}

} // namespace
