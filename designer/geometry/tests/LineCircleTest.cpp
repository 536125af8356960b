/*
 * Checks where lines cross circles and arcs, and how a corner is picked from such crossings. The
 * tests build up from a circle at the origin, through circles placed elsewhere, to arcs that carry
 * a polyline of 101 points, and end with the corner choice, which works on candidates that must be
 * collected before they are marked or picked. Outputs are often preset to odd values such as {9,
 * 9} or 77, so that a failing call shows whether it leaves them alone or resets them.
 */
#include "designer/geometry/ArcCorner.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/tests/ArcTestSupport.h"

#include <cmath>

namespace {

// The upper half of the unit circle from (-1, 0) to (1, 0).
TGeoArc upperHalf() { return MakeArc({0, 0}, 1, {-1, 0}, {1, 0}, {0, 1}); }

// A line slightly outside the circle still counts as a tangent: 4e-7 beyond the unit radius
// passes, 1e-6 does not. A tangent gives the same point twice and keeps the line's own coordinate,
// so y = 1.0000001 is not pulled back to 1. A line whose A and B are both zero has no direction
// and is refused.
TEST(LineCircleCrossAtOrigin, AxisParallelSlantedAndTangent)
{
    const struct {
        const char *name;
        TGeoLine l;
        bool ok;
        TGeoPoint x1, x2;
    } cases[] = {
        {"y = 0, the larger x first", LineByPoints({-5, 0}, {5, 0}), true, {1, 0}, {-1, 0}},
        {"x = 0.6, the larger y first", LineByPoints({0.6L, -5}, {0.6L, 5}), true, {0.6L, 0.8L}, {0.6L, -0.8L}},
        {"y = 1.0000001 counts as a tangent", LineByPoints({0, 1.0000001L}, {1, 1.0000001L}), true,
         {0, 1.0000001L}, {0, 1.0000001L}},
        {"x = -1.0000004 counts as a tangent", LineByPoints({-1.0000004L, 0}, {-1.0000004L, 1}), true,
         {-1.0000004L, 0}, {-1.0000004L, 0}},
        {"y = 1.000001 misses", LineByPoints({0, 1.000001L}, {1, 1.000001L}), false, {}, {}},
        {"y = 1.01 misses", LineByPoints({0, 1.01L}, {1, 1.01L}), false, {}, {}},
        {"slanted x + y = 1", LineByPoints({0, 1}, {1, 0}), true, {0, 1}, {1, 0}},
        {"slanted, missing", LineByPoints({0, 2}, {2, 0}), false, {}, {}},
        {"no line at all", {0, 0, 1}, false, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TGeoPoint x1, x2;
        ASSERT_EQ(LineCircleCrossAtOrigin(1, c.l, x1, x2), c.ok);
        if (c.ok) {
            EXPECT_TRUE(PointNear(x1, c.x1, 1e-15L));
            EXPECT_TRUE(PointNear(x2, c.x2, 1e-15L));
        }
    }
}

// The crossings are (2, 0) and (-2, 0), in that order. The reference (0, 7) is equally far from
// both, and the second wins; moving it to x = 0.1 makes the horizontal distances 1.9 and 2.1,
// which tips the choice to the first. A miss leaves the output as it was.
TEST(LineCircleCrossNearR, NearerCrossingAndTies)
{
    TGeoPoint out{9, 9};
    EXPECT_TRUE(LineCircleCrossNearR(2, {-5, 0}, {5, 0}, {-3, 1}, out));
    EXPECT_TRUE(PointNear(out, {-2, 0}));
    EXPECT_TRUE(LineCircleCrossNearR(2, {-5, 0}, {5, 0}, {0, 7}, out)); // tie: the second
    EXPECT_TRUE(PointNear(out, {-2, 0}));
    EXPECT_TRUE(LineCircleCrossNearR(2, {-5, 0}, {5, 0}, {0.1L, 7}, out));
    EXPECT_TRUE(PointNear(out, {2, 0}));
    out = {9, 9};
    EXPECT_FALSE(LineCircleCrossNearR(2, {-5, 3}, {5, 3}, {0, 0}, out));
    EXPECT_TRUE(SamePoint(out, {9, 9}));
}

// The tolerance applies to squares and is tighter than in LineCircleCrossAtOrigin: an offset of
// 1.00000004 squares to about 1 + 8e-8 and is a tangent, while 1.0000001 gives about 1 + 2e-7 and
// misses, though the origin version accepts it.
TEST(LineCircleCross2, CrossingsTangentsAndMisses)
{
    TGeoArc circle{};
    circle.Centre = {10, 20};
    circle.Radius = 1;
    const struct {
        const char *name;
        Extended y; // of a horizontal line
        bool ok;
        TGeoPoint x0, x1;
    } cases[] = {
        {"through the centre", 20, true, {11, 20}, {9, 20}},
        {"tangent", 21, true, {10, 21}, {10, 21}},
        {"within 1e-7 of the square: tangent", 21.00000004L, true, {10, 21.00000004L}, {10, 21.00000004L}},
        {"2e-7 off the square misses", 21.0000001L, false, {0, 0}, {0, 0}},
        {"far off", 25, false, {0, 0}, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TGeoPoint x0{9, 9}, x1{9, 9};
        ASSERT_EQ(LineCircleCross2(&circle, {0, c.y}, {1, c.y}, x0, x1), c.ok);
        // The points are compared on a miss too, because this function clears both to (0, 0)
        // instead of leaving the preset values.
        EXPECT_TRUE(PointNear(x0, c.x0, 1e-12L));
        EXPECT_TRUE(PointNear(x1, c.x1, 1e-12L));
    }
    TGeoPoint x0{9, 9}, x1{9, 9};
    EXPECT_FALSE(LineCircleCross2(nullptr, {0, 0}, {1, 1}, x0, x1));
    EXPECT_TRUE(SamePoint(x0, {0, 0}));
}

// The line y = 5 crosses at (7, 5) and (3, 5). The near variant picks by distance to a reference
// point, the direction variant by the side the vector points to: {1, 0} gives x = 7 and {-1, 0}
// gives x = 3.
TEST(LineCircleCross, NearestAndByDirection)
{
    TGeoArc circle{};
    circle.Centre = {5, 5};
    circle.Radius = 2;
    TGeoPoint out{9, 9};
    EXPECT_TRUE(LineCircleCrossNear(&circle, {0, 5}, {1, 5}, {6, 6}, out));
    EXPECT_TRUE(PointNear(out, {7, 5}));
    EXPECT_TRUE(LineCircleCrossDir(&circle, {0, 5}, {1, 5}, {1, 0}, out, true));
    EXPECT_TRUE(PointNear(out, {7, 5}));
    EXPECT_TRUE(LineCircleCrossDir(&circle, {0, 5}, {1, 5}, {-1, 0}, out, true));
    EXPECT_TRUE(PointNear(out, {3, 5}));
    EXPECT_TRUE(LineCircleCrossDir(&circle, {0, 7}, {1, 7}, {-1, 0}, out, true)); // tangent: X0
    EXPECT_TRUE(PointNear(out, {5, 7}));

    // One preset serves all four failing calls, so the final check proves that none of them wrote
    // to the output.
    out = {9, 9};
    EXPECT_FALSE(LineCircleCrossNear(&circle, {0, 8}, {1, 8}, {0, 0}, out));
    EXPECT_FALSE(LineCircleCrossDir(&circle, {0, 8}, {1, 8}, {1, 0}, out, true));
    EXPECT_FALSE(LineCircleCrossNear(nullptr, {0, 5}, {1, 5}, {0, 0}, out));
    EXPECT_FALSE(LineCircleCrossDir(nullptr, {0, 5}, {1, 5}, {1, 0}, out, true));
    EXPECT_TRUE(SamePoint(out, {9, 9}));
}

// The polyline decides whether and where the arc is crossed, and the circle then supplies the
// exact point. For x = 0.5 that is y = sqrt(1 - 0.25).
TEST(LineArcCross, FirstChordCrossedThenTheExactCircle)
{
    const TGeoArc arc = upperHalf();
    TGeoPoint out{9, 9};
    int index = -5;
    ASSERT_TRUE(LineArcCross({0.5L, -3}, {0.5L, 3}, &arc, out, &index));
    EXPECT_TRUE(PointNear(out, {0.5L, std::sqrt(0.75L)}, 1e-15L)); // on the circle, not the chord
    // Index i names the chord from Points[i - 1] to Points[i], so chords run from 1 to 100. Point
    // 50 is the top of this arc, and x = 0.5 lies to its right.
    EXPECT_GT(index, 50);
    EXPECT_LE(index, 100);
    EXPECT_TRUE(SegCrossLineByPoints({0.5L, -3}, {0.5L, 3}, arc.Points[index - 1], arc.Points[index], out));

    // y = -0.5 meets the circle, but below: the polyline is not crossed.
    out = {9, 9};
    EXPECT_FALSE(LineArcCross({-3, -0.5L}, {3, -0.5L}, &arc, out));
    EXPECT_TRUE(SamePoint(out, {9, 9}));
    EXPECT_FALSE(LineArcCross({0, 0}, {1, 1}, nullptr, out));
}

TEST(LineArcCrossAll, TwoCrossingsAtMost)
{
    const TGeoArc arc = upperHalf();
    TGeoPoint pts[2];
    // The third slot is a guard: the function may fill two entries, and this one must keep its -7.
    int idx[3] = {-7, -7, -7};
    int count = -1;
    ASSERT_TRUE(LineArcCrossAll({-3, 0.5L}, {3, 0.5L}, &arc, pts, idx, count));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(PointNear(pts[0], {-std::sqrt(0.75L), 0.5L}, 1e-15L));
    EXPECT_TRUE(PointNear(pts[1], {std::sqrt(0.75L), 0.5L}, 1e-15L));
    EXPECT_LT(idx[0], 50);
    EXPECT_GT(idx[1], 50);

    // A line through polyline points 25 and 75 crosses chords 25, 26, 75 and 76: only two are kept.
    idx[2] = -7;
    ASSERT_TRUE(LineArcCrossAll(arc.Points[25], arc.Points[75], &arc, pts, idx, count));
    EXPECT_EQ(count, 2);
    // Chords are scanned in index order. Chords 25 and 26 share point 25, so both kept entries
    // belong to that end of the line and the crossings at point 75 are dropped.
    EXPECT_EQ(idx[0], 25);
    EXPECT_EQ(idx[1], 26);
    EXPECT_EQ(idx[2], -7);

    // The indices are optional, and a failed call sets the count back to 0, here from 2.
    EXPECT_FALSE(LineArcCrossAll({-3, -0.5L}, {3, -0.5L}, &arc, pts, nullptr, count));
    EXPECT_EQ(count, 0);
    count = 5;
    EXPECT_FALSE(LineArcCrossAll({-3, 0.5L}, {3, 0.5L}, nullptr, pts, nullptr, count));
    EXPECT_EQ(count, 0);
}

// The ends are tested against p2 alone, within 1e-6; after that the first chord crossed by the
// line through p1 and p2 wins. The vertical line through the top touches chords 50 and 51 and
// yields 50. With p2 1.1e-6 away from the end, the horizontal line is matched from the start of
// the arc and yields chord 1 at the far side.
TEST(ArcChordIndex, EndsFirstThenChords)
{
    const TGeoArc arc = upperHalf();
    const struct {
        const char *name;
        TGeoPoint p1, p2;
        bool ok;
        int index;
    } cases[] = {
        {"p2 within 1e-6 of the end", {0, 0}, {1 + 0.5e-6L, 0}, true, 100},
        {"p2 within 1e-6 of the start", {0, 0}, {-1, 0.9e-6L}, true, 0},
        {"vertical line through the top vertex", {0, 0}, {0, 2}, true, 50},
        {"p2 1.1e-6 from the end: the chords decide", {5, 1.1e-6L}, {1, 1.1e-6L}, true, 1},
        {"line missing the polyline", {-3, -1}, {3, -1}, false, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int index = 77;
        // The index is checked on failure as well: it must become -1, not keep the preset 77.
        EXPECT_EQ(ArcChordIndex(c.p1, c.p2, &arc, index), c.ok);
        EXPECT_EQ(index, c.index);
    }
    int index = 77;
    EXPECT_FALSE(ArcChordIndex({0, 0}, {1, 1}, nullptr, index));
    EXPECT_EQ(index, -1);
}

TEST(ArcChordIndex, TinyArcEndWinsOverStart)
{
    // Both ends lie within 1e-6 of p2: the end at index 100 is tested first.
    const TGeoArc arc = MakeArc({0, 0}, 1, {0, 1}, {-1e-7L, 1}, {-0.5e-7L, 1});
    int index = -1;
    // Here p2 equals the start exactly and is 1e-7 from the end, so the order of the tests
    // decides, not the smaller distance.
    EXPECT_TRUE(ArcChordIndex({0, 0}, {0, 1}, &arc, index));
    EXPECT_EQ(index, 100);
}

// Circles P (radius 10) and Q (radius 20) about the origin; lines A (x = 5) and B (x = -5).
struct CornerFixture : ::testing::Test {
    TGeoArc p = MakeArc({0, 0}, 10, {-10, 0}, {10, 0}, {0, 10});
    TGeoArc q = MakeArc({0, 0}, 20, {-20, 0}, {20, 0}, {0, 20});
    TGeoPoint a1{5, -100}, a2{5, 100}, b1{-5, -100}, b2{-5, 100};
    // The reference lies above the origin, so of the two crossings of a line with a circle the
    // upper one is nearer.
    TGeoPoint ref{0, 15};
    // Heights at which x = 5 and x = -5 cross the circles: 100 - 25 = 75 for P and 400 - 25 = 375
    // for Q, so about 8.66 and 19.36.
    const Extended hp = std::sqrt(75.0L), hq = std::sqrt(375.0L);
};

TEST_F(CornerFixture, CandidatesNearestToTheReference)
{
    TArcCornerCands c;
    ArcCornerCandidates(ref, a1, a2, b1, b2, &p, &q, c);
    EXPECT_TRUE(PointNear(c.CircleP[0], {5, hp}));
    EXPECT_TRUE(PointNear(c.CircleP[1], {-5, hp}));
    EXPECT_TRUE(PointNear(c.CircleQ[0], {5, hq}));
    EXPECT_TRUE(PointNear(c.CircleQ[1], {-5, hq}));
    // Each crossing is stored twice, once under its circle and once under its line. Circle slots
    // are ordered by line A, B and line slots by circle P, Q. The copies must be identical, since
    // later steps match them by position.
    EXPECT_TRUE(SamePoint(c.LineA[0], c.CircleP[0]));
    EXPECT_TRUE(SamePoint(c.LineA[1], c.CircleQ[0]));
    EXPECT_TRUE(SamePoint(c.LineB[0], c.CircleP[1]));
    EXPECT_TRUE(SamePoint(c.LineB[1], c.CircleQ[1]));
    for (auto f : {c.CirclePFlags[0], c.CirclePFlags[1], c.CircleQFlags[0], c.CircleQFlags[1], c.LineAFlags[0],
                   c.LineAFlags[1], c.LineBFlags[0], c.LineBFlags[1]})
        EXPECT_EQ(f, CandFound);

    // Line A far right misses circle P: its slots stay empty.
    ArcCornerCandidates(ref, {15, -100}, {15, 100}, b1, b2, &p, &q, c);
    // The struct is reused from the call above, so empty slots also prove that old results are
    // cleared. The line x = 15 misses radius 10 but still crosses radius 20, which keeps the
    // second slot of line A.
    EXPECT_EQ(c.CirclePFlags[0], CandNone);
    EXPECT_EQ(c.LineAFlags[0], CandNone);
    EXPECT_TRUE(SamePoint(c.LineA[0], {0, 0}));
    EXPECT_EQ(c.LineAFlags[1], CandFound);
}

TEST_F(CornerFixture, MarkingTheFarthest)
{
    TArcCornerCands c;
    ArcCornerCandidates(ref, a1, a2, b1, b2, &p, &q, c);
    // Only the first set is searched for the farthest point; the other two just have equal points
    // marked. From (5, 0) the points of line A are about 8.66 and 19.36 away, so the Q crossing is
    // preferred. The point (-5, hq) is farther still but is not in the searched set.
    MarkFarthestCandidate({5, 0}, c.LineA, c.LineAFlags, c.CircleP, c.CirclePFlags, c.CircleQ, c.CircleQFlags);
    EXPECT_EQ(c.LineAFlags[0], CandFound);
    EXPECT_EQ(c.LineAFlags[1], CandPreferred);
    EXPECT_EQ(c.CircleQFlags[0], CandPreferred);
    EXPECT_EQ(c.CircleQFlags[1], CandFound);
    EXPECT_EQ(c.CirclePFlags[0], CandFound);

    // A point at distance 0 is never the farthest.
    TGeoPoint pts[2] = {{1, 1}, {0, 0}};
    std::uint8_t flags[2] = {CandNone, CandFound};
    MarkEqualCandidates({0, 0}, pts, flags);
    EXPECT_EQ(flags[1], CandPreferred);
    flags[1] = CandFound;
    TGeoPoint none[2] = {};
    std::uint8_t noFlags[2] = {};
    MarkFarthestCandidate({0, 0}, pts, flags, none, noFlags, none, noFlags);
    EXPECT_EQ(flags[1], CandFound);
    EXPECT_EQ(flags[0], CandNone); // unflagged points are not candidates
}

// The corner is the circle Q candidate farther from M's middle, and the partner is the crossing on
// the other line and the other circle. From (-10, 30) the distances to (5, hq) and (-5, hq) are
// about 18.4 and 11.8, so the first wins and its partner is (-5, hp).
TEST_F(CornerFixture, CornerAndPartnerOnDifferentLinesAndCircles)
{
    const struct {
        const char *name;
        TGeoPoint mMiddle;
        TGeoPoint corner, partner;
    } cases[] = {
        {"equal distances to M's middle: the second", {0, 30}, {-5, hq}, {5, hp}},
        {"the first when strictly farther", {-10, 30}, {5, hq}, {-5, hp}},
        {"the second when farther", {10, 30}, {-5, hq}, {5, hp}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TGeoArc m{};
        m.Middle = c.mMiddle;
        TGeoPoint corner, partner;
        ASSERT_TRUE(ArcCornerPoints(ref, a1, a2, b1, b2, &p, &q, &m, corner, partner));
        EXPECT_TRUE(PointNear(corner, c.corner));
        EXPECT_TRUE(PointNear(partner, c.partner));
    }
}

TEST_F(CornerFixture, OneFlaggedPointNeedsNoM)
{
    TArcCornerCands c;
    ArcCornerCandidates(ref, a1, a2, b1, b2, &p, &q, c);
    // With one circle Q slot unflagged there is nothing to compare, so a null M is accepted. The
    // remaining Q point wins although both P slots are still flagged, and the unflagged Q point
    // comes back as the other one.
    c.CircleQFlags[0] = CandNone;
    TGeoPoint other{9, 9};
    const TGeoPoint corner = PickCornerCandidate(nullptr, c.CircleP, c.CirclePFlags, c.CircleQ, c.CircleQFlags, other);
    EXPECT_TRUE(PointNear(corner, {-5, hq}));
    EXPECT_TRUE(SamePoint(other, c.CircleQ[0]));
    EXPECT_EQ(c.CircleQFlags[1], CandChosen);
}

// Lines at x = 50 and x = -50 miss both radii, so no candidate exists, M is not needed, and both
// outputs are reset to (0, 0).
TEST_F(CornerFixture, NoCrossingMeansNoJoint)
{
    TGeoPoint corner{9, 9}, partner{9, 9};
    EXPECT_FALSE(ArcCornerPoints(ref, {50, 0}, {50, 1}, {-50, 0}, {-50, 1}, &p, &q, nullptr, corner, partner));
    EXPECT_TRUE(SamePoint(corner, {0, 0}));
    EXPECT_TRUE(SamePoint(partner, {0, 0}));
}

} // namespace
