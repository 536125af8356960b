/*
 * Checks the double-precision vector type, its angle and crossing helpers, and the calculation of
 * how many straight boards cover a ring-shaped arch. Small builders make arcs from a centre,
 * radius and span, and Blanks gathers the outputs of CalcArcBlanks into one result. The expected
 * board sizes are worked out again from the circle geometry, not copied from a run. Outputs start
 * with values no correct answer has, which shows whether a refused call wrote to them.
 */
#include "designer/geometry/Vec2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double HalfTurn = std::numbers::pi;

void ExpectVecNear(TVec2d actual, TVec2d expected, double tolerance = 1e-12)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
}

// The point at angle phi from the top of the circle (least y), towards +x.
TVec2d FromTop(TVec2d c, double r, double phi) { return {c.X + r * std::sin(phi), c.Y - r * std::cos(phi)}; }

// An arc about c spanning span radians, symmetric about its top.
TVecArc SymmetricArc(TVec2d c, double r, double span)
{
    // The begin lies at the smaller x, the end at the larger one; both arcs of an arch built this
    // way share their axis of symmetry.
    return {FromTop(c, r, -span / 2), FromTop(c, r, span / 2), c, r};
}

// None of the outputs can properly be -1, so a -1 after a call means that the field was not
// written.
struct TBlankResult {
    bool Ok = false;
    int32_t Count = -1;
    double Outer = -1, Inner = -1, EndAngle = -1;
};

TBlankResult Blanks(double width, TVecArc first, TVecArc second)
{
    TBlankResult r;
    r.Ok = CalcArcBlanks(r.Count, r.Outer, r.Inner, r.EndAngle, width, first, second);
    return r;
}

} // namespace

TEST(Vec2d, DividedAngleAndUnitNormal)
{
    const TVec2d v{3, -4};
    EXPECT_FALSE(v.Divided(0).Differs(v)) << "exactly 0 leaves the vector as it was";
    // Neighbouring doubles near 3e300 are more than 1e284 apart, so the usual 1e-12 would demand
    // an exact match.
    ExpectVecNear(v.Divided(1e-300), {3e300, -4e300}, 1e288);
    EXPECT_EQ(v.Divided(1e-300).X, 3e300) << "a tiny divisor still divides";

    // The angle starts at +y and grows towards -x: (0, 1) is 0, (-1, 0) a quarter turn, (0, -2) a
    // half turn. The normal is (Y, -X) over the length, so (-3, -4) gives (-4, 3) / 5 = (-0.8,
    // 0.6). The zero vector gives 0 for both.
    const struct {
        TVec2d V;
        double Angle;
        TVec2d Normal;
    } cases[] = {
        {{0, 0}, 0, {0, 0}},
        {{0, -5}, HalfTurn, {-1, 0}},
        {{2, 0}, 3 * HalfTurn / 2, {0, -1}},
        {{3, 0}, 3 * HalfTurn / 2, {0, -1}},
        {{0, -2}, HalfTurn, {-1, 0}},
        {{0, 1}, 0, {1, 0}},
        {{-1, 0}, HalfTurn / 2, {0, 1}},
        {{1, 1}, 7 * HalfTurn / 4, {std::sqrt(0.5), -std::sqrt(0.5)}},
        {{-3, -4}, HalfTurn / 2 + std::atan(4.0 / 3), {-0.8, 0.6}},
        {{5, 1e-300}, 3 * HalfTurn / 2, {0, -1}}, // t = -X/Y would overflow a double
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.V.X << ", " << c.V.Y << ")");
        EXPECT_NEAR(c.V.Angle(), c.Angle, 1e-12);
        ExpectVecNear(c.V.UnitNormal(), c.Normal);
    }
}

TEST(Vec2d, ArithmeticRotationAndSwap)
{
    // Subtract, Add and Scale change v itself as well as returning the result, so each step starts
    // from the one before and ends at (3, -2). Its product with (2, 3) is then 6 - 6 = 0.
    TVec2d v{1, 2};
    ExpectVecNear(v.Subtract(0.5, 4), {0.5, -2});
    ExpectVecNear(v, {0.5, -2});
    ExpectVecNear(v.Add(1, 1), {1.5, -1});
    ExpectVecNear(v.Scale(2), {3, -2});
    ExpectVecNear(v.Scaled(-1), v.Negated());
    EXPECT_EQ(double(v.Dot(2, 3)), 0.0);
    EXPECT_DOUBLE_EQ(TVec2d(3, 4).Length(), 5);
    // (1e16 + 1) - 1e16 keeps its 1 in the wider arithmetic before it is stored.
    EXPECT_EQ(TVec2d(1e16, 0).Minus(1e16 - 2, 0).X, 2);

    // The point is turned in place and also returned. Its offset (1, 0) from the centre becomes
    // (0, 1), so positive angles turn +x towards +y.
    TVec2d p{2, 1};
    const TVec2d turned = TVec2d::RotateAbout(p, {1, 1}, HalfTurn / 2);
    ExpectVecNear(p, {1, 2});
    ExpectVecNear(turned, p);

    TVec2d a{1, 2}, b{3, 4};
    TVec2d::Swap(a, b);
    ExpectVecNear(a, {3, 4});
    ExpectVecNear(b, {1, 2});
    EXPECT_EQ(SignOf(0.0), 0);
    EXPECT_EQ(SignOf(-1e-300), -1);
    EXPECT_EQ(SquareOf(-3), 9);
}

TEST(Vec2d, AngleAtPoint)
{
    // Rounding takes this pair's cosine just below -1.
    const TVec2d v{4.7921600374885784, -5.1562494452777674}, p{0.29721251255898018, 0.13786174050002309},
        q{7.8954263539965677, -8.8112502717734458};
    const struct {
        const char *Name;
        TVec2d V, P, Q;
        double Angle;
    } cases[] = {
        {"P at the vertex", {1, 1}, {1, 1}, {5, 1}, 0},
        {"Q at the vertex", {1, 1}, {5, 1}, {1, 1}, 0},
        {"a right angle", {1, 1}, {5, 1}, {1, -3}, HalfTurn / 2},
        {"the same direction", {0, 0}, {1, 1}, {3, 3}, 0},
        {"exactly opposite", {0, 0}, {-2, 0}, {3, 0}, HalfTurn},
        {"nearly opposite, cosine rounded below -1", v, p, q, HalfTurn},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Near a cosine of -1 the angle is very sensitive: an error of 1e-16 in the cosine moves
        // it by about 1.5e-8, so 1e-12 would be too strict.
        EXPECT_NEAR(AngleAtPoint(c.V, c.P, c.Q), c.Angle, 1e-7);
    }
}

TEST(Vec2d, LinesAndCircles)
{
    TVec2d out{7, 7};
    // The directions (1, 1) and (2, 2) are parallel; the refusal must leave the marker in place.
    EXPECT_FALSE(LineIntersect(out, {0, 0}, {1, 1}, {0, 1}, {2, 3}));
    ExpectVecNear(out, {7, 7});
    ASSERT_TRUE(LineIntersect(out, {0, 0}, {4, 0}, {1, -1}, {1, 5}));
    ExpectVecNear(out, {1, 0});

    // A tangent writes the first output and leaves the second. The equal points lie inside the
    // circle, yet they define no line and give no crossing.
    const struct {
        const char *Name;
        TVec2d P1, P2;
        int Count;
        TVec2d X1, X2;
    } crossings[] = {
        {"through the centre, the far side of p2 first", {-5, 0}, {5, 0}, 2, {-1, 0}, {1, 0}},
        {"a tangent", {-5, 1}, {5, 1}, 1, {0, 1}, {9, 9}},
        {"missing", {-5, 2}, {5, 2}, 0, {9, 9}, {9, 9}},
        {"no line: equal points", {0.5, 0}, {0.5, 0}, 0, {9, 9}, {9, 9}},
    };
    for (const auto &c : crossings) {
        SCOPED_TRACE(c.Name);
        TVec2d x1{9, 9}, x2{9, 9};
        EXPECT_EQ(LineCircleIntersect(x1, x2, c.P1, c.P2, 1, {0, 0}), c.Count);
        ExpectVecNear(x1, c.X1);
        ExpectVecNear(x2, c.X2);
    }

    // Equal distances from P: the second crossing (x2 = (1, 0) for this line).
    TVec2d nearest{9, 9};
    // The return value is the number of crossings of the whole line, not of points stored; one
    // point is written even when it is 2.
    EXPECT_EQ(LineCircleNearest(nearest, {0, 5}, {-5, 0}, {5, 0}, 1, {0, 0}), 2);
    ExpectVecNear(nearest, {1, 0});
    // From (-3, 5) the squared distances are 4 + 25 = 29 to (-1, 0) and 16 + 25 = 41 to (1, 0), so
    // the first crossing wins.
    EXPECT_EQ(LineCircleNearest(nearest, {-3, 5}, {-5, 0}, {5, 0}, 1, {0, 0}), 2);
    ExpectVecNear(nearest, {-1, 0});
    nearest = {9, 9};
    EXPECT_EQ(LineCircleNearest(nearest, {0, 0}, {-5, 3}, {5, 3}, 1, {0, 0}), 0);
    ExpectVecNear(nearest, {9, 9});
}

TEST(Vec2d, ArcBlanksRefused)
{
    const TVec2d c{10, 20};
    const TVecArc inner = SymmetricArc(c, 1000, 2.0), outer = SymmetricArc(c, 1050, 2.0);
    TVecArc shifted = outer;
    shifted.Centre.X += 1e-9;
    const TVecArc small = SymmetricArc(c, 100, 2.0), smallOuter = SymmetricArc(c, 150, 2.0);
    // A board must be wider than the ring is thick, here 1050 - 1000 = 50, and equality is
    // refused. The last case puts the board's inner edge at 150 - 300 = -150 from the centre,
    // beyond the inner radius of 100, so it can't be a chord.
    const struct {
        const char *Name;
        double Width;
        TVecArc First, Second;
    } cases[] = {
        {"a ring exactly as thick as the board", 50, inner, outer},
        {"a ring thicker than the board", 40, outer, inner},
        {"centres a hair apart", 100, inner, shifted},
        {"a board wider than both radii: its inner edge misses the circle", 300, small, smallOuter},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TBlankResult r = Blanks(c.Width, c.First, c.Second);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Count, -1) << "outputs untouched";
        EXPECT_EQ(r.Outer, -1);
    }
    // The counterpart of the first refusal: just over the ring's thickness is enough.
    EXPECT_TRUE(Blanks(50.0001, inner, outer).Ok);
}

TEST(Vec2d, ArcBlanksCountSizesAndArcOrder)
{
    const TVec2d c{12.5, -3.25};
    const double ra = 1000, rb = 1050, width = 100;
    // The board's outer edge touches the outer circle at 1050, which puts its inner edge 950 from
    // the centre. As a chord of the inner circle it covers half an angle whose cosine is 950 /
    // 1000, about 0.3176 radians, so one board covers about 0.635.
    const double half = std::acos((rb - width) / ra); // half the angle one board covers
    const double blankAngle = 2 * half;

    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(testing::Message() << k << " board angles");
        // A span a hair under k boards needs k, and a hair over needs k + 1. The exact multiple is
        // avoided because rounding could push it either way.
        const double span = k * blankAngle;
        const TBlankResult exact =
            Blanks(width, SymmetricArc(c, ra, span * (1 - 1e-9)), SymmetricArc(c, rb, span * (1 - 1e-9)));
        ASSERT_TRUE(exact.Ok);
        EXPECT_EQ(exact.Count, k);
        const TBlankResult more =
            Blanks(width, SymmetricArc(c, ra, span * (1 + 1e-6)), SymmetricArc(c, rb, span * (1 + 1e-6)));
        EXPECT_EQ(more.Count, k + 1);
    }

    // The board's sizes: its inner edge a chord of the inner circle, its outer edge on the tangent,
    // its ends along the radii.
    const TVecArc inner = SymmetricArc(c, ra, 1.0), outer = SymmetricArc(c, rb, 1.2);
    // With half at 0.3176 the inner edge is about 624.5 and the outer about 690.2. The longer arc
    // decides the count: 1.2 / 0.635 is about 1.89, so 2 boards.
    const TBlankResult r = Blanks(width, inner, outer);
    ASSERT_TRUE(r.Ok);
    EXPECT_NEAR(r.Inner, 2 * ra * std::sin(half), 1e-9);
    EXPECT_NEAR(r.Outer, 2 * rb * std::tan(half), 1e-9);
    EXPECT_NEAR(r.EndAngle, HalfTurn / 2 - half, 1e-9);
    EXPECT_EQ(r.Count, static_cast<int32_t>(std::ceil(1.2 / blankAngle)))
        << "the shorter arc is brought onto the radii of the longer one's ends";

    // The arcs may come in either order, and the results must match exactly, not just within a
    // tolerance.
    const TBlankResult swapped = Blanks(width, outer, inner);
    EXPECT_EQ(swapped.Count, r.Count);
    EXPECT_EQ(swapped.Outer, r.Outer);
    EXPECT_EQ(swapped.Inner, r.Inner);
    EXPECT_EQ(swapped.EndAngle, r.EndAngle);

    // A half-circle arch spans π, not 0.
    const TVec2d awkward{4.7921600374885784, -5.1562494452777674};
    const TVecArc halfInner{{awkward.X - ra, awkward.Y}, {awkward.X + ra, awkward.Y}, awkward, ra};
    const TVecArc halfOuter{{awkward.X - rb, awkward.Y}, {awkward.X + rb, awkward.Y}, awkward, rb};
    // The half circle needs π / 0.635, about 4.95, hence 5 boards.
    EXPECT_EQ(Blanks(width, halfInner, halfOuter).Count, static_cast<int32_t>(std::ceil(HalfTurn / blankAngle)));
}
