/*
 * Pins down the normal form of lines, the tolerances of the point and segment tests, and the
 * arithmetic on points in extended precision. Many tables pair a value just inside a limit with
 * one on or just past it, so changing a < to a <= or altering a constant makes a case fail. Lines
 * built by LineByPoints feed the crossing tests, which therefore rely on its normalisation. The
 * floating-point exception flags are shared state: the fault tests clear them before and after
 * checking.
 */
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/tests/GeoTestSupport.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The size of both normal components of a unit normal at 45 degrees.
const long double R2 = 1 / std::sqrt(2.0L);

struct LineCase {
    const char *name;
    TGeoPoint p1, p2;
    TGeoLine expected;
};

TEST(LineByPoints, NormalisedFormsAndSigns)
{
    // Axis-parallel lines get a coefficient of exactly 1 and may have C of either sign, while
    // slanted ones get a unit normal and C no greater than 0. For (0, 1) and (1, 2), -x + y - 1 =
    // 0 already has C negative, and dividing by the square root of 2 gives (-R2, R2, -R2).
    const LineCase cases[] = {
        {"equal points give a vertical line", {3, 4}, {3, 4}, {1, 0, -3}},
        {"vertical left of the origin keeps C positive", {-5, 0}, {-5, 10}, {1, 0, 5}},
        {"horizontal below the origin", {3, -2}, {7, -2}, {0, 1, 2}},
        {"slanted: normal points from the origin to the line", {0, 1}, {1, 0}, {R2, R2, -R2}},
        {"slanted, raw C positive is turned", {0, 1}, {1, 2}, {-R2, R2, -R2}},
        {"slanted, raw C negative", {0, -1}, {1, 0}, {R2, -R2, -R2}},
        {"through the origin: C = 0 counts as positive", {0, 0}, {1, 1}, {-R2, R2, 0}},
        {"x difference below 1e-11 is vertical", {0, 0}, {0.9e-11L, 10}, {1, 0, 0}},
        {"y difference below 1e-11 is horizontal", {0, 2}, {10, 2 + 0.9e-11L}, {0, 1, -2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TGeoLine l = LineByPoints(c.p1, c.p2);
        EXPECT_NEAR(double(l.A), double(c.expected.A), 1e-15);
        EXPECT_NEAR(double(l.B), double(c.expected.B), 1e-15);
        EXPECT_NEAR(double(l.C), double(c.expected.C), 1e-15);
        // The sign and length rules are checked on slanted lines; a vertical one such as (1, 0, 5)
        // may keep C positive.
        if (l.A != 0 && l.B != 0) {
            EXPECT_LE(l.C, 0);
            EXPECT_NEAR(double(l.A * l.A + l.B * l.B), 1.0, 1e-15);
        }
    }
}

TEST(LineByPoints, DifferenceOfExactly1e11IsNotZero)
{
    // The limit is strict: an x difference of exactly 1e-11 still counts as a slope, while the
    // 0.9e-11 above is flattened to a vertical line.
    const TGeoLine l = LineByPoints({0, 0}, {1e-11L, 10});
    EXPECT_NE(l.B, 0); // slanted, not vertical
    EXPECT_NEAR(double(l.A * l.A + l.B * l.B), 1.0, 1e-15);
    EXPECT_TRUE(PntOnLine({1e-11L, 10}, l));
}

TEST(LineDirection, QuarterTurnClockwiseOfTheNormal)
{
    // The direction is (B, -A) divided by its length, and C plays no part: (3, -4) gives (-4, -3)
    // / 5 = (-0.8, -0.6).
    const struct {
        TGeoLine l;
        TGeoPoint dir;
    } cases[] = {
        {{0, 1, 5}, {1, 0}},     {{0, -1, 5}, {-1, 0}}, {{1, 0, 5}, {0, -1}},
        {{-1, 0, 5}, {0, 1}},    {{0.6L, 0.8L, 0}, {0.8L, -0.6L}}, {{3, -4, 0}, {-0.8L, -0.6L}},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(PointNear(LineDirection(c.l), c.dir, 1e-15L));
}

TEST(LinesCross, CrossingAndParallel)
{
    TGeoPoint out{7, 7};
    EXPECT_TRUE(LinesCross(LineByPoints({2, 0}, {2, 5}), LineByPoints({0, 3}, {1, 3}), out));
    EXPECT_TRUE(PointNear(out, {2, 3}));

    // Parallel lines overwrite the output with the origin, so callers can't rely on the old value
    // surviving. The segment crossings below do leave theirs alone.
    out = {7, 7};
    EXPECT_FALSE(LinesCross(LineByPoints({0, 0}, {1, 1}), LineByPoints({0, 1}, {1, 2}), out));
    EXPECT_TRUE(SamePoint(out, {0, 0}));

    // A determinant below 1e-10 means parallel.
    const TGeoLine yZero{0, 1, 0};
    // With yZero as (0, 1, 0) the determinant has the size of the other line's A. At 0.9e-10 the
    // lines count as parallel; at exactly 1e-10 they cross where 1e-10 * x = 1, so x = 1e10.
    EXPECT_FALSE(LinesCross(yZero, {0.9e-10L, 1, -1}, out));
    EXPECT_TRUE(LinesCross(yZero, {1e-10L, 1, -1}, out));
    EXPECT_NEAR(double(out.X), 1e10, 1);
}

TEST(SegLineCross, EndsOnTheLineAndSides)
{
    const TGeoLine yZero = LineByPoints({0, 0}, {1, 0});
    // An end nearer than 1e-7 is taken as the crossing itself and returned unmoved, so y stays
    // 0.5e-7 rather than becoming 0. Both ends that near mean no single crossing, and the answer
    // is false. At exactly 1e-7 the end counts as off the line, which puts both ends on the same
    // side.
    const struct {
        const char *name;
        TGeoPoint q1, q2;
        bool crosses;
        TGeoPoint at;
    } cases[] = {
        {"segment on the line", {-1, 0}, {5, 0}, false, {9, 9}},
        {"segment within 1e-7 of the line", {-1, 0.5e-7L}, {5, -0.5e-7L}, false, {9, 9}},
        {"first end on the line", {3, 0.5e-7L}, {3, 5}, true, {3, 0.5e-7L}},
        {"second end on the line", {3, 5}, {4, 0}, true, {4, 0}},
        {"both ends on one side", {0, 1}, {5, 2}, false, {9, 9}},
        {"crossing", {2, -1}, {4, 1}, true, {3, 0}},
        {"end 1e-7 off counts as off the line", {3, 1e-7L}, {3, 5}, false, {9, 9}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh marker for each case shows that a refusal leaves the output as it was.
        TGeoPoint out{9, 9};
        EXPECT_EQ(SegLineCross(yZero, c.q1, c.q2, out), c.crosses);
        EXPECT_TRUE(PointNear(out, c.at, 1e-15L));
    }
    TGeoPoint out;
    // The first two points give the line and the last two the segment.
    EXPECT_TRUE(SegCrossLineByPoints({0, 0}, {1, 0}, {2, -1}, {4, 1}, out));
    EXPECT_TRUE(PointNear(out, {3, 0}));
}

TEST(PntOnSegment, LineToleranceAndBoxSlack)
{
    // Two limits apply: a tight one across the line, between 0.00009 and 0.0002, and a looser one
    // past the ends, between 0.05 and 0.2. Coinciding ends give the vertical line x = 1, so (1.05,
    // 1) is too far across it, while (1, 1.05) is on it and within the slack.
    const struct {
        const char *name;
        TGeoPoint p, a, b;
        bool on;
    } cases[] = {
        {"inside", {5, 0}, {0, 0}, {10, 0}, true},
        {"0.05 beyond an end", {10.05L, 0}, {0, 0}, {10, 0}, true},
        {"0.2 beyond an end", {10.2L, 0}, {0, 0}, {10, 0}, false},
        {"0.00009 off the line", {5, 0.00009L}, {0, 0}, {10, 0}, true},
        {"0.0002 off the line", {5, 0.0002L}, {0, 0}, {10, 0}, false},
        {"slanted", {5, 5}, {0, 0}, {10, 10}, true},
        {"coinciding ends: near the point", {1.05L, 1}, {1, 1}, {1, 1}, false}, // off the vertical line
        {"coinciding ends: on the vertical line", {1, 1.05L}, {1, 1}, {1, 1}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PntOnSegment(c.p, c.a, c.b), c.on);
    }
}

TEST(PointTolerances, EqualAndNearBothSides)
{
    const TGeoPoint o{0, 0};
    // Both limits are strict, 1e-5 for equal and 0.01 for near, and apply to each coordinate
    // separately: (0.0099, -0.0099) is about 0.014 away and still near.
    const struct {
        TGeoPoint p;
        bool equal, near;
    } cases[] = {
        {{0.000005L, 0}, true, true},     {{0.00002L, 0}, false, true},       {{1e-5L, 0}, false, true},
        {{0.005L, 0.005L}, false, true},  {{0.02L, 0}, false, false},         {{0, 0.01L}, false, false},
        {{0.0099L, -0.0099L}, false, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PntEqual(&o, &c.p), c.equal) << double(c.p.X) << "," << double(c.p.Y);
        EXPECT_EQ(PntNear(&o, &c.p), c.near) << double(c.p.X) << "," << double(c.p.Y);
    }
    // A null pointer on either side gives false instead of being read.
    EXPECT_FALSE(PntEqual(nullptr, &o));
    EXPECT_FALSE(PntEqual(&o, nullptr));
    EXPECT_FALSE(PntNear(nullptr, &o));
}

TEST(PointArithmetic, ExactComparisonsSnapAndDivision)
{
    // These comparisons have no tolerance. The 1e-18 survives next to 2 only where long double is
    // wider than double; in a plain double 2 + 1e-18 is 2.
    EXPECT_TRUE(PntCompare({1, 2}, {1, 2}));
    EXPECT_FALSE(PntCompare({1, 2}, {1, 2 + 1e-18L}));
    EXPECT_TRUE(PntDiffers({1, 2}, {1, 2 + 1e-18L}));
    EXPECT_TRUE(LineCompare({1, 2, 3}, {1, 2, 3}));
    EXPECT_FALSE(LineCompare({1, 2, 3}, {1, 2, 3.0000001L}));

    // Each coordinate is snapped on its own and the limit is strict: 0.99e-7 becomes 0 while -1e-7
    // stays.
    TGeoPoint p{0.99e-7L, -1e-7L};
    PntSnapSmall(p);
    EXPECT_TRUE(SamePoint(p, {0, -1e-7L}));

    // Division by zero returns the point unchanged, so callers get no infinities from it.
    EXPECT_TRUE(SamePoint(PntDiv({3, 4}, 0), {3, 4}));
    EXPECT_TRUE(SamePoint(PntDiv({3, 4}, 2), {1.5L, 2}));
    // Coinciding points have no direction, and the answer is the zero vector.
    EXPECT_TRUE(SamePoint(UnitVector({2, 2}, {2, 2}), {0, 0}));
    EXPECT_TRUE(PointNear(UnitVector({1, 1}, {4, 5}), {0.6L, 0.8L}, 1e-18L));
    // Squaring 3e4000 would pass the largest extended value, about 1.2e4932, so a plain root of
    // the sum of squares would fail here.
    EXPECT_EQ(PntLength({3e4000L, 4e4000L}), 5e4000L); // no overflow in between
    // The assigning forms change a, and each line continues from the last: (3, 4), then (2, 3),
    // then (4, 6).
    TGeoPoint a{1, 1};
    EXPECT_TRUE(SamePoint(PntAddAssign(a, {2, 3}), {3, 4}));
    EXPECT_TRUE(SamePoint(PntSubAssign(a, {1, 1}), {2, 3}));
    EXPECT_TRUE(SamePoint(PntScaleAssign(a, 2), {4, 6}));
    EXPECT_TRUE(SamePoint(PntNeg(a), {-4, -6}));
    EXPECT_EQ(PntDot({1, 2}, {3, 4}), 11);
}

TEST(PointArithmetic, VectNormalizeDividesByTheLengthRoundedToDouble)
{
    const long double third = 1.0L / 3;
    const double thirdLength = static_cast<double>(std::hypot(third, third * 2));
    // The length is narrowed to double before the division. That also explains the last case:
    // 1e-4000 narrows to 0, and the vector is then left alone like a zero one.
    const struct {
        const char *name;
        TGeoPoint v;
        TGeoPoint expected;
    } cases[] = {
        {"3-4-5", {3, 4}, {3 / 5.0L, 4 / 5.0L}},
        {"zero stays zero", {0, 0}, {0, 0}},
        {"negative axis", {0, -7}, {0, -1}},
        // The extended length differs from its double rounding in the last bits: the double wins.
        {"length not exact in double", {third, third * 2}, {third / thirdLength, third * 2 / thirdLength}},
        {"too short for a double stays", {1e-4000L, 0}, {1e-4000L, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SamePoint(VectNormalize(c.v), c.expected));
    }
    EXPECT_EQ(VectLength({-3, 4}), 5);
    // Guards the table above: if both lengths were equal, the inexact case could not tell which of
    // them was used.
    EXPECT_NE(static_cast<long double>(thirdLength), std::hypot(third, third * 2));
}

TEST(PointArithmetic, FaultsGiveTheOrigin)
{
    // One faulty coordinate gives up the whole point: in the first case Y would be a harmless 2,
    // yet the answer is (0, 0). The last case shows that huge values alone are no fault when they
    // cancel.
    const long double big = LDBL_MAX;
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_TRUE(SamePoint(PntAdd({big, 1}, {big, 1}), {0, 0}));     // overflow
    EXPECT_TRUE(SamePoint(PntSub({inf, 1}, {inf, 1}), {0, 0}));     // invalid
    EXPECT_TRUE(SamePoint(UnitVector({-big, 0}, {big, 0}), {0, 0})); // overflow of b - a
    EXPECT_TRUE(SamePoint(PntAdd({big, 1}, {-big, 1}), {0, 2}));
}

TEST(PointArithmetic, AnsweredFaultDoesNotReachTheCaller)
{
    // The flags stay set until cleared, so one left by earlier code would make the check fail for
    // the wrong reason.
    std::feclearexcept(FE_ALL_EXCEPT);
    PntAdd({LDBL_MAX, 0}, {LDBL_MAX, 0});
    EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW));

    // Raised before the call on purpose: a function that cleared all flags to hide its own fault
    // would lose this one.
    std::feraiseexcept(FE_DIVBYZERO); // the caller's own fault survives the call
    PntSub({1, 1}, {2, 2});
    EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO));
    std::feclearexcept(FE_ALL_EXCEPT);

    // Scaling answers its overflow with the origin too, and keeps it from the caller.
    EXPECT_TRUE(SamePoint(PntScale({LDBL_MAX, 0}, 2), {0, 0}));
    EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW));
}

TEST(IntegerPoints, TruncationAndRoundingFromAnOrigin)
{
    EXPECT_EQ(PntToTPoint({-2.7L, 3.7L}), (vh::gdi::TPoint{-2, 3}));
    EXPECT_EQ(PntFromInts(3, -4).X, 3);
    EXPECT_TRUE(SamePoint(PntFromInts2(3, -4), PntFromInts(3, -4)));
    // The origin is truncated and the offset from it rounded, then the two are added. In the first
    // case 10.3 gives 10 and the offset 2.5 gives 3, so 13; in the last 0.4 gives 0 and the
    // offsets 0.9 and 1.1 both give 1.
    const struct {
        TGeoPoint o, a;
        vh::gdi::TPoint expected;
    } cases[] = {
        {{10.3L, 0}, {12.8L, 0}, {13, 0}},  // offset 2.5 rounds half up to 3
        {{0, 0}, {-1.5L, 2.49L}, {-1, 2}},  // -1.5 rounds up to -1
        {{-0.5L, 0}, {-0.5L, 0}, {0, 0}},   // -0.5 truncated toward zero
        {{0.4L, 0.4L}, {1.3L, 1.5L}, {1, 1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PntToTPointFrom(c.o, c.a), c.expected);
}

TEST(PointTests, BetweenAndCorners)
{
    const TGeoPoint v{0, 0};
    const TGeoPoint at120{std::cos(2 * std::numbers::pi_v<long double> / 3), std::sin(2 * std::numbers::pi_v<long double> / 3)};
    // The first argument is the vertex v, and the arms' lengths don't matter, hence the factor 4
    // on the 120 degree arm. Being between needs the arms opposite, so 1e-6 off straight already
    // fails both tests.
    const struct {
        const char *name;
        TGeoPoint q, r;
        bool between, corner;
    } cases[] = {
        {"straight", {-3, 0}, {5, 0}, true, true},
        {"120 degrees", {2, 0}, {at120.X * 4, at120.Y * 4}, false, true},
        {"90 degrees", {2, 0}, {0, 3}, false, false},
        {"same side", {2, 0}, {5, 0}, false, false},
        {"nearly straight", {-3, 1e-6L}, {5, 0}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PntBetween(v, c.q, c.r), c.between);
        EXPECT_EQ(CornerIs180Or120(v, c.q, c.r), c.corner);
    }
}

TEST(SideOfLine, SidesAndDegenerateSegment)
{
    // The result is 1 where the cross product (b - a) x (p - a) is negative: for (5, -1) it is
    // -10. A point beyond the end but on the line gives 0. A segment with coinciding ends has no
    // sides and gives 1, and so does one only 0.5e-10 long.
    const struct {
        TGeoPoint a, b, p;
        int side;
    } cases[] = {
        {{0, 0}, {10, 0}, {5, -1}, 1},  {{0, 0}, {10, 0}, {5, 1}, -1}, {{0, 0}, {10, 0}, {20, 0}, 0},
        {{0, 0}, {0, 10}, {1, 5}, 1},   {{3, 3}, {3, 3}, {-7, 1}, 1},  {{3, 3}, {3 + 0.5e-10L, 3}, {3, 9}, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SideOfLine(c.a, c.b, c.p), c.side);
}

TEST(UnitVectorTests, ParallelAndOppositeThresholds)
{
    // Same and opposite directions have different tolerances: a y of 2e-7 is still parallel beside
    // (1, 0) but not beside (-1, 0), where just the snapped 0.9e-7 passes. The opposite test is
    // far coarser, with its limit on the sum between 0.009 and 0.011.
    const struct {
        const char *name;
        TGeoPoint u, v;
        bool parallel, notOpposite;
    } cases[] = {
        {"same", {1, 0}, {1, 0}, true, true},
        {"same within 1e-7", {1, 0}, {1, 2e-7L}, true, true},
        {"opposite", {1, 0}, {-1, 0}, true, false},
        {"opposite, tiny coordinate snapped", {1, 0}, {-1, 0.9e-7L}, true, false},
        {"nearly opposite, 2e-7 apart", {1, 0}, {-1, 2e-7L}, false, false},
        {"sum 0.009 is opposite", {1, 0}, {-1, 0.009L}, false, false},
        {"sum 0.011 is not opposite", {1, 0}, {-1, 0.011L}, false, true},
        {"perpendicular", {1, 0}, {0, 1}, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnitVecsParallel(c.u, c.v), c.parallel);
        EXPECT_EQ(VecsNotOpposite(c.u, c.v), c.notOpposite);
    }
}

} // namespace
