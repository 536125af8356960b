// Degenerate input for every public function of the kernel: zero heights, zero-length
// segments, coincident points, parallel lines, zero radii, NaN and infinity. Each call must
// give its fallback answer, return only finite values and keep its floating-point faults to
// itself.
#include "designer/geometry/ArcCorner.h"
#include "designer/geometry/ArcParts.h"
#include "designer/geometry/Angles.h"
#include "designer/geometry/Bisectors.h"
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/CircleFit.h"
#include "designer/geometry/Circles.h"
#include "designer/geometry/Contours.h"
#include "designer/geometry/GeoDraw.h"
#include "designer/geometry/LeastSquares.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/OffsetCorner.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/Rays.h"
#include "designer/geometry/RegionSearch.h"
#include "designer/geometry/Transforms.h"
#include "designer/geometry/tests/ArcTestSupport.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <span>
#include <vector>

namespace {

using vh::gdi::Region;
using vh::gdi::TPoint;

// A quiet NaN passes through plain arithmetic without raising a flag, but under IEEE 754 an
// ordered comparison such as < with it raises FE_INVALID. A function that merely compares its
// input can therefore already trip the flag test in check().
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double Inf = std::numeric_limits<long double>::infinity();
// Finite, so it passes a test of the input alone, while Big + Big or Big * Big becomes infinite.
// It reaches the paths where only the result can show that something went wrong.
constexpr long double Big = LDBL_MAX;
constexpr TGeoPoint O{0, 0};
// Differs from the (0, 0) that many functions write on failure, so a table can tell an output that
// was reset from one that was not touched.
constexpr TGeoPoint Sentinel{7, 7}; // an out point the call must leave alone
constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();

// Every output of a call, flattened: flags as 0 or 1, points as X then Y.
using Values = std::vector<long double>;
void put(Values &v, long double x) { v.push_back(x); }
void put(Values &v, double x) { v.push_back(x); }
void put(Values &v, int x) { v.push_back(x); }
void put(Values &v, bool x) { v.push_back(x ? 1 : 0); }
void put(Values &v, const TGeoPoint &p) { v.insert(v.end(), {p.X, p.Y}); }
void put(Values &v, const TGeoLine &l) { v.insert(v.end(), {l.A, l.B, l.C}); }
// The casts are required: inside braces, turning a 32-bit integer variable into a long double is a
// narrowing conversion and would not compile.
void put(Values &v, const TPoint &p) { v.insert(v.end(), {(long double)p.X, (long double)p.Y}); }
// The arguments are taken by reference, so vals(Call(out), out) reads out after the call has
// finished, whatever order the compiler evaluates the arguments in. Taking them by value could
// copy out before the call had changed it. The fold then stores the values from left to right,
// which must match the order in expected.
template <class... T> Values vals(const T &...xs)
{
    Values v;
    (put(v, xs), ...);
    return v;
}

// The call is wrapped in a function so that it runs inside check(), between clearing and reading
// the floating-point flags. Run while the table is being built, its faults would be wiped before
// anybody looked.
struct Case {
    const char *name;
    std::function<Values()> call;
    Values expected;
};

// Runs each case on its own: clear the flags, make the call, read the flags, then compare the
// values. The flags are read before the comparisons, so arithmetic done by the test itself cannot
// be blamed on the call.
void check(std::span<const Case> cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are sticky: once raised they stay raised until cleared, so a leftover from the
        // previous case would count against this one.
        std::feclearexcept(FE_ALL_EXCEPT);
        const Values got = c.call();
        // Only invalid, division by zero and overflow count. Inexact and underflow may be raised,
        // since ordinary rounding and very small results do that.
        EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) << "a fault reached the caller";
        // Guards the indexing of expected below. A mismatch leaves check() at once, so the
        // remaining cases of that table do not run.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(std::isfinite(got[i])) << "output " << i;
            // The tolerance is 1e-12 for values up to 1 and relative above that. For the clamped
            // coordinate 2147483647 it is about 0.002, so a result that is off by one still fails.
            EXPECT_NEAR(double(got[i]), double(c.expected[i]), 1e-12 * std::fmax(1, std::fabs(double(c.expected[i]))))
                << "output " << i;
        }
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

// The half circle over the chord (-1, 0)–(1, 0), and the same record with a broken circle.
TGeoArc unitArc() { return MakeArc({0, 0}, 1, {-1, 0}, {1, 0}, {0, 1}); }
// Only Radius changes; centre, ends and middle stay those of the unit half circle. A case that
// fails with this arc thus points to the handling of the radius.
TGeoArc arcWithRadius(long double r)
{
    TGeoArc a = unitArc();
    a.Radius = r;
    return a;
}

TEST(DegenerateInputs, PointArithmetic)
{
    // A bad input or an overflow makes the whole result zero, including coordinates that were
    // fine: (NaN, 5) becomes the pixel (0, 0). Two rules differ. Dividing a finite point by zero
    // returns it unchanged, so (1, 2) / 0 is (1, 2), and a finite coordinate too large for 32 bits
    // is clamped to the nearest limit, so 1e20 gives IntMax.
    const Case cases[] = {
        {"GeoAbs NaN", [] { return vals(GeoAbs(NaN)); }, vals(0.0L)},
        {"GeoAbs -inf", [] { return vals(GeoAbs(-Inf)); }, vals(0.0L)},
        {"PntNeg NaN", [] { return vals(PntNeg({NaN, 1})); }, vals(O)},
        {"PntSub inf input", [] { return vals(PntSub({Inf, 0}, {0, 0})); }, vals(O)},
        {"PntAdd NaN input", [] { return vals(PntAdd({NaN, 0}, {1, 1})); }, vals(O)},
        {"PntSubAssign NaN",
         [] {
             // The assigning forms both change their first argument and return the result, so both
             // copies are checked; here each must be (0, 0).
             TGeoPoint a{1, 1};
             const TGeoPoint r = PntSubAssign(a, {NaN, 0});
             return vals(a, r);
         },
         vals(O, O)},
        {"PntAddAssign overflow",
         [] {
             TGeoPoint a{Big, 0};
             const TGeoPoint r = PntAddAssign(a, {Big, 0});
             return vals(a, r);
         },
         vals(O, O)},
        {"PntScale by inf", [] { return vals(PntScale({1, 1}, Inf)); }, vals(O)},
        {"PntScale inf by 0", [] { return vals(PntScale({Inf, 0}, 0)); }, vals(O)},
        {"PntScaleAssign overflow",
         [] {
             // Big * 4 overflows while 1 * 4 does not, yet Y is cleared too. A half-valid point
             // such as (0, 4) would look like a real position.
             TGeoPoint a{Big, 1};
             const TGeoPoint r = PntScaleAssign(a, 4);
             return vals(a, r);
         },
         vals(O, O)},
        {"PntDiv by 0 keeps the point", [] { return vals(PntDiv({1, 2}, 0)); }, vals(TGeoPoint{1, 2})},
        {"PntDiv NaN by 0", [] { return vals(PntDiv({NaN, 2}, 0)); }, vals(O)},
        {"PntDiv overflow", [] { return vals(PntDiv({1, 1}, LDBL_TRUE_MIN)); }, vals(O)},
        {"PntDiv by NaN", [] { return vals(PntDiv({1, 1}, NaN)); }, vals(O)},
        {"PntDot overflow", [] { return vals(PntDot({Big, Big}, {Big, Big})); }, vals(0.0L)},
        {"PntDot NaN", [] { return vals(PntDot({NaN, 0}, {1, 1})); }, vals(0.0L)},
        {"PntLength inf", [] { return vals(PntLength({Inf, 0})); }, vals(0.0L)},
        {"PntLength NaN", [] { return vals(PntLength({1, NaN})); }, vals(0.0L)},
        {"PntLength overflow", [] { return vals(PntLength({Big, Big})); }, vals(0.0L)},
        {"VectLength inf", [] { return vals(VectLength({0, -Inf})); }, vals(0.0L)},
        {"VectNormalize NaN", [] { return vals(VectNormalize({NaN, 1})); }, vals(O)},
        {"VectNormalize inf", [] { return vals(VectNormalize({Inf, 0})); }, vals(O)},
        {"VectNormalize length beyond extended", [] { return vals(VectNormalize({Big, Big})); }, vals(O)},
        {"VectNormalize length beyond double", [] { return vals(VectNormalize({1e4000L, 0})); }, vals(O)},
        {"UnitVector coincident", [] { return vals(UnitVector({1, 1}, {1, 1})); }, vals(O)},
        {"UnitVector inf", [] { return vals(UnitVector({0, 0}, {Inf, 0})); }, vals(O)},
        {"UnitVector NaN", [] { return vals(UnitVector({NaN, 0}, {1, 0})); }, vals(O)},
        {"PntDistance NaN", [] { return vals(PntDistance({NaN, 0}, {0, 0})); }, vals(0.0L)},
        {"PntMidpoint inf", [] { return vals(PntMidpoint({Inf, 0}, {0, 0})); }, vals(O)},
        {"Exact comparisons NaN",
         [] { return vals(PntCompare({NaN, 0}, {NaN, 0}), LineCompare({NaN, 0, 0}, {NaN, 0, 0})); },
         vals(false, false)},
        {"PntEqual and PntNear NaN",
         [] {
             // Both pointers name the same object, so a shortcut that treats equal addresses as
             // equal points would answer true. NaN is not equal even to itself, and the answer has
             // to be false.
             const TGeoPoint a{NaN, 0};
             return vals(PntEqual(&a, &a), PntNear(&a, &a));
         },
         vals(false, false)},
        {"PntToTPoint NaN", [] { return vals(PntToTPoint({NaN, 5})); }, vals(TPoint{0, 0})},
        {"PntToTPoint beyond 32 bits", [] { return vals(PntToTPoint({1e20L, -1e20L})); }, vals(TPoint{IntMax, IntMin})},
        {"PntToTPointFrom inf", [] { return vals(PntToTPointFrom({0, 0}, {Inf, 3})); }, vals(TPoint{0, 0})},
    };
    check(cases);
}

TEST(DegenerateInputs, LinesAndPointTests)
{
    // Built before check() starts, so the flags of the case that captures it cover the crossing
    // alone and not the building of the line.
    const TGeoLine xAxis = LineByPoints({0, 0}, {1, 0});
    // A line is A*x + B*y + C = 0. For coincident points LineByPoints gives the vertical through
    // them: (1, 1) twice yields 1, 0, -1, which is x = 1. Non-finite input or overflow yields an
    // empty line instead. In the nearly vertical case, B = 1e-4000 is a nonzero extended value
    // that would become zero in a double.
    const Case cases[] = {
        {"LineByPoints NaN", [] { return vals(LineByPoints({NaN, 0}, {1, 1})); }, vals(TGeoLine{})},
        {"LineByPoints inf", [] { return vals(LineByPoints({0, 0}, {Inf, 1})); }, vals(TGeoLine{})},
        {"LineByPoints coincident", [] { return vals(LineByPoints({1, 1}, {1, 1})); }, vals(TGeoLine{1, 0, -1})},
        {"LineByPoints overflow", [] { return vals(LineByPoints({Big, -Big}, {-Big, Big})); }, vals(TGeoLine{})},
        {"LineValueAt NaN", [] { return vals(LineValueAt({NaN, 0}, {1, 0, 0})); }, vals(0.0L)},
        {"PntOnLine NaN", [] { return vals(PntOnLine({NaN, 0}, {1, 0, 0}), PntOnLine({0, 0}, {1, NaN, 0})); },
         vals(false, false)},
        {"LineDirection NaN", [] { return vals(LineDirection({NaN, 1, 0})); }, vals(O)},
        {"LineDirection of no line", [] { return vals(LineDirection({0, 0, 0})); }, vals(O)},
        {"LineDirection nearly vertical", [] { return vals(LineDirection({1, 1e-4000L, 0})); },
         vals(TGeoPoint{0, -1})},
        {"VecTurnedCw NaN", [] { return vals(VecTurnedCw({NaN, 0})); }, vals(O)},
        {"LinesCross parallel",
         [] {
             // The lines y = 0 and y = 5 do not meet. On failure LinesCross overwrites out with
             // (0, 0), unlike the segment functions further down, so callers must look at the
             // returned flag: the origin is also a possible crossing.
             TGeoPoint out = Sentinel;
             const bool ok = LinesCross({0, 1, 0}, {0, 1, -5}, out);
             return vals(ok, out);
         },
         vals(false, O)},
        {"LinesCross NaN",
         [] {
             TGeoPoint out = Sentinel;
             const bool ok = LinesCross({NaN, 1, 0}, {1, 0, 0}, out);
             return vals(ok, out);
         },
         vals(false, O)},
        {"LinesCross overflow",
         [] {
             // The first line is x = Big, and on the second y = -0.5 * x / 1e-9, about -5e8 times
             // Big. The lines are not parallel, but the crossing cannot be represented and counts
             // as none.
             TGeoPoint out = Sentinel;
             const bool ok = LinesCross({1, 0, -Big}, {0.5L, 1e-9L, 0}, out);
             return vals(ok, out);
         },
         vals(false, O)},
        {"SegLineCross NaN end",
         [xAxis] {
             // Here a failure leaves out as it was, so a caller may keep an earlier crossing in
             // the same variable.
             TGeoPoint out = Sentinel;
             const bool ok = SegLineCross(xAxis, {NaN, 0}, {1, 1}, out);
             return vals(ok, out);
         },
         vals(false, Sentinel)},
        {"SegCrossLineByPoints inf",
         [] {
             TGeoPoint out = Sentinel;
             const bool ok = SegCrossLineByPoints({0, 0}, {Inf, 0}, {1, -1}, {1, 1}, out);
             return vals(ok, out);
         },
         vals(false, Sentinel)},
        {"SegCrossLineByPoints zero-length line",
         [] {
             // Two equal points still define a line here, the vertical x = 2 that LineByPoints
             // returns for them. It cuts the segment from (0, 0) to (4, 0) at (2, 0), so the call
             // succeeds.
             TGeoPoint out = Sentinel;
             const bool ok = SegCrossLineByPoints({2, 2}, {2, 2}, {0, 0}, {4, 0}, out);
             return vals(ok, out);
         },
         vals(true, TGeoPoint{2, 0})},
        {"PntOnSegment NaN", [] { return vals(PntOnSegment({NaN, 0}, {0, 0}, {1, 0})); }, vals(false)},
        {"PntBetween NaN", [] { return vals(PntBetween({NaN, 0}, {-1, 0}, {1, 0})); }, vals(false)},
        {"CornerIs180Or120 inf", [] { return vals(CornerIs180Or120({0, 0}, {Inf, 0}, {-1, 0})); }, vals(false)},
        {"SideOfLine coincident", [] { return vals(SideOfLine({1, 1}, {1, 1}, {5, -5})); }, vals(1)},
        {"UnitVecsParallel NaN", [] { return vals(UnitVecsParallel({NaN, 0}, {1, 0})); }, vals(false)},
        {"VecsNotOpposite NaN", [] { return vals(VecsNotOpposite({1, 0}, {NaN, NaN})); }, vals(false)},
    };
    check(cases);
}

TEST(DegenerateInputs, TurnsAndMirrors)
{
    const Case cases[] = {
        {"PntToDirFrame zero direction", [] { return vals(PntToDirFrame({0, 0}, {3, 4})); }, vals(TGeoPoint{3, 4})},
        {"PntToDirFrame NaN direction", [] { return vals(PntToDirFrame({NaN, 0}, {3, 4})); }, vals(TGeoPoint{3, 4})},
        {"PntToDirFrame NaN point", [] { return vals(PntToDirFrame({1, 0}, {NaN, 4})); }, vals(O)},
        {"PntRotateByDir zero direction",
         [] {
             TGeoPoint p{3, 4};
             PntRotateByDir({0, 0}, p);
             return vals(p);
         },
         vals(TGeoPoint{3, 4})},
        {"PntRotateByDir2 inf direction",
         [] {
             TGeoPoint p{3, 4};
             PntRotateByDir2({Inf, 1}, p);
             return vals(p);
         },
         vals(TGeoPoint{3, 4})},
        {"TPointsRotateByDir zero direction and 32-bit limits",
         [] {
             // IntMax in both coordinates must survive the call exactly, so a zero direction must
             // not push the points through a lossy conversion.
             TPoint pts[] = {{10, 0}, {IntMax, IntMax}};
             TPointsRotateByDir({0, 0}, pts);
             // The equal coordinates cancel in X, while Y grows to 2147483647 times the square
             // root of 2. Y is then clamped to IntMax rather than wrapping to a negative number.
             TPoint far[] = {{IntMax, IntMax}};
             TPointsRotateByDir({1, 1}, far); // to (0, 3.04e9): beyond 32 bits
             return vals(pts[0], pts[1], far[0]);
         },
         vals(TPoint{10, 0}, TPoint{IntMax, IntMax}, TPoint{0, IntMax})},
        {"MirrorPntInLine NaN line", [] { return vals(MirrorPntInLine({NaN, 1, 0}, {3, 4})); }, vals(O)},
        {"MirrorPntInLine no line: through the origin", [] { return vals(MirrorPntInLine({0, 0, 0}, {3, 4})); },
         vals(TGeoPoint{-3, -4})},
        {"MirrorPoint along the axis",
         [] {
             // The point is moved along the direction given. That direction (1, 0) runs parallel
             // to the line y = 0, so the line cannot be reached from (3, 4) and the point stays.
             TGeoPoint p{3, 4};
             MirrorPoint(p, {1, 0}, {0, 1, 0});
             return vals(p);
         },
         vals(TGeoPoint{3, 4})},
        {"MirrorPoint NaN direction",
         [] {
             TGeoPoint p{3, 4};
             MirrorPoint(p, {NaN, 1}, {0, 1, 0});
             return vals(p);
         },
         vals(TGeoPoint{3, 4})},
        {"MirrorPoint NaN point",
         [] {
             // The direction and line are valid here, so the result (0, 0) comes from the point
             // alone. The case above, with a bad direction, keeps its point instead.
             TGeoPoint p{NaN, 4};
             MirrorPoint(p, {0, 1}, {0, 1, 0});
             return vals(p);
         },
         vals(O)},
        {"MirrorPntsAcrossDir zero direction",
         [] {
             TGeoPoint pts[] = {{3, 4}};
             MirrorPntsAcrossDir({0, 0}, pts);
             return vals(pts[0]);
         },
         vals(TGeoPoint{3, 4})},
        {"MirrorPntsAcrossDir NaN point",
         [] {
             // The bad point is cleared by itself and the work goes on: the next one is still
             // mirrored from (3, 4) to (3, -4). One broken vertex does not stop the rest of an
             // array.
             TGeoPoint pts[] = {{NaN, 4}, {3, 4}};
             MirrorPntsAcrossDir({1, 0}, pts);
             return vals(pts[0], pts[1]);
         },
         vals(O, TGeoPoint{3, -4})},
    };
    check(cases);
}

TEST(DegenerateInputs, AnglesCirclesAndArcs)
{
    // Angles, lengths and radii fall back to 0. A zero direction counts as angle 0 in RelAngle, so
    // (0, 1) measured against it gives a quarter turn, pi / 2. In the overflow case of
    // ArcRadiusByHeight both ends are finite, but the chord between them is 2 * Big long.
    const Case cases[] = {
        {"PntPolarAngle NaN and inf", [] { return vals(PntPolarAngle({NaN, 1}), PntPolarAngleSigned({Inf, Inf}, -1)); },
         vals(0.0L, 0.0L)},
        {"PntAngleY NaN", [] { return vals(PntAngleY({NaN, 0})); }, vals(0.0L)},
        {"RelAngle zero direction", [] { return vals(RelAngle({0, 1}, {0, 0}, 1)); }, vals(std::numbers::pi / 2)},
        {"CompareRelAngles NaN reference", [] { return vals(CompareRelAngles({NaN, 0}, {1, 0}, {0, 0}, {0, 1})); }, vals(-1)},
        {"AngleAtVertex zero leg and NaN",
         [] { return vals(AngleAtVertex({0, 0}, {1, 0}, {0, 0}), AngleAtVertex({NaN, 0}, {1, 0}, {0, 0})); },
         vals(0.0, 0.0)},
        {"AngleAtVertexDeg zero leg and inf",
         [] { return vals(AngleAtVertexDeg({0, 0}, {1, 0}, {0, 0}), AngleAtVertexDeg({Inf, 0}, {1, 0}, {0, 0})); },
         vals(0.0, 0.0)},
        {"AngleAtVertexDeg360 NaN and inf",
         [] {
             return vals(AngleAtVertexDeg360({NaN, 0}, {1, 0}, {0, 0}, false),
                         AngleAtVertexDeg360({Inf, 0}, {0, 1}, {0, 0}, true));
         },
         vals(0.0, 0.0)},
        {"CircleBy3Points coincident",
         [] {
             // CircleBy3Points clears both outputs when it fails. The starting values (7, 7) and 5
             // make that visible; a caller cannot rely on its former centre or radius surviving.
             TGeoPoint c = Sentinel;
             Extended r = 5;
             const bool ok = CircleBy3Points({1, 1}, {1, 1}, {1, 1}, c, r);
             return vals(ok, c, r);
         },
         vals(false, O, 0.0L)},
        {"CircleBy3Points on a slanted line",
         [] {
             // All three points lie on y = x, where no finite circle passes through them. They are
             // distinct, so a test for equal points alone would not catch this.
             TGeoPoint c = Sentinel;
             Extended r = 5;
             const bool ok = CircleBy3Points({0, 0}, {1, 1}, {2, 2}, c, r);
             return vals(ok, c, r);
         },
         vals(false, O, 0.0L)},
        {"CircleBy3Points NaN",
         [] {
             TGeoPoint c = Sentinel;
             Extended r = 5;
             const bool ok = CircleBy3Points({NaN, 0}, {1, 1}, {2, 0}, c, r);
             return vals(ok, c, r);
         },
         vals(false, O, 0.0L)},
        {"CircleOrderDegenerate NaN", [] { return vals(CircleOrderDegenerate({NaN, 0}, {1, 3}, {2, 0})); },
         vals(true)},
        {"CircleBySlopes vertical chords",
         [] {
             // Both chords are vertical, so a slope computed as dy / dx would divide by zero.
             // CircleBySlopes has no flag to return: radius 0 is its sign of failure, together
             // with a cleared centre.
             TGeoPoint c = Sentinel;
             const Extended r = CircleBySlopes({0, 0}, {0, 1}, {0, 2}, c);
             return vals(r, c);
         },
         vals(0.0L, O)},
        {"CircleBySlopes inf",
         [] {
             TGeoPoint c = Sentinel;
             const Extended r = CircleBySlopes({0, 0}, {1, 3}, {Inf, 0}, c);
             return vals(r, c);
         },
         vals(0.0L, O)},
        {"ArcSagitta zero radius", [] { return vals(ArcSagitta(0, 2), ArcSagitta(0, 0)); }, vals(0.0L, 0.0L)},
        {"ArcSagitta NaN and inf", [] { return vals(ArcSagitta(NaN, 1), ArcSagitta(Inf, 1)); }, vals(0.0L, 0.0L)},
        {"ArcRadiusByHeight zero height", [] { return vals(ArcRadiusByHeight(0, {-1, 0}, {1, 0})); }, vals(0.0L)},
        {"ArcRadiusByHeight zero height and chord", [] { return vals(ArcRadiusByHeight(0, {1, 1}, {1, 1})); },
         vals(0.0L)},
        {"ArcRadiusByHeight NaN", [] { return vals(ArcRadiusByHeight(NaN, {-1, 0}, {1, 0})); }, vals(0.0L)},
        {"ArcRadiusByHeight overflow", [] { return vals(ArcRadiusByHeight(1, {Big, 0}, {-Big, 0})); }, vals(0.0L)},
        {"ArcMakePolyline with a broken circle keeps the record",
         [] {
             // The same record goes through two failing calls, with radius NaN and then infinity.
             // The new ends (5, 5) and (6, 6) must not turn up in it: the first and last points
             // and the middle keep the values of the unit arc.
             TGeoArc a = unitArc();
             a.Radius = NaN;
             const TGeoPoint s{5, 5}, e{6, 6};
             ArcMakePolyline(&s, &e, a, false);
             a.Radius = Inf;
             ArcMakePolyline(&s, &e, a, false);
             return vals(a.Points[0], a.Points[ArcPointCount - 1], a.Middle);
         },
         vals(TGeoPoint{-1, 0}, TGeoPoint{1, 0}, TGeoPoint{0, 1})},
        {"ArcFillPoints NaN end and counts outside 2..101",
         [] {
             // Each call has one thing wrong: a NaN end, a count of 1, a count of 500 and a null
             // end. The point far is finite, so in the second and third calls only the count can
             // cause the refusal. A single write by any of them would show in the shared record.
             TGeoArc a = unitArc();
             const TGeoPoint s{-1, 0}, e{NaN, 0}, far{5, 5};
             ArcFillPoints(&s, &e, a, ArcPointCount, false);
             ArcFillPoints(&s, &far, a, 1, false);
             ArcFillPoints(&s, &far, a, 500, false);
             ArcFillPoints(&s, nullptr, a, ArcPointCount, false);
             return vals(a.Points[0], a.Points[ArcPointCount - 1], a.Middle);
         },
         vals(TGeoPoint{-1, 0}, TGeoPoint{1, 0}, TGeoPoint{0, 1})},
        {"ArcBy3Points coincident and null ends",
         [] {
             // With one point given three times no circle is defined, and in the second call the
             // start is missing. The record begins zeroed and its radius has to remain 0.
             TGeoArc a{};
             const TGeoPoint p{1, 1};
             return vals(ArcBy3Points(&p, &p, p, a), ArcBy3Points(nullptr, &p, {0, 0}, a), a.Radius);
         },
         vals(false, false, 0.0L)},
        {"ArcLength of a broken circle", [] { return vals(ArcLength(arcWithRadius(NaN)), ArcLength(arcWithRadius(Inf))); },
         vals(0.0L, 0.0L)},
        {"ArcAngleBetween NaN", [] { return vals(ArcAngleBetween(unitArc(), {NaN, 0}, {NaN, 0})); }, vals(0.0L)},
        {"ArcLengthBetween of a broken circle", [] { return vals(ArcLengthBetween(arcWithRadius(Inf), {-1, 0}, {0, 1})); },
         vals(0.0L)},
    };
    check(cases);
}

TEST(DegenerateInputs, LinesMeetCirclesAndArcs)
{
    // The functions in this table differ in what they do with their outputs on failure: some leave
    // them alone, others clear them. The expected values, Sentinel or O, record which rule
    // applies, and a change from one to the other would reach callers that ignore the returned
    // flag.
    const Case cases[] = {
        {"LineCircleCrossAtOrigin NaN radius and line",
         [] {
             // Both calls write to the same two points. They are still the sentinels at the end,
             // so neither the NaN radius nor the NaN line touched them.
             TGeoPoint x1 = Sentinel, x2 = Sentinel;
             const bool a = LineCircleCrossAtOrigin(std::nan(""), {0, 1, 0}, x1, x2);
             const bool b = LineCircleCrossAtOrigin(1, {NaN, 1, 0}, x1, x2);
             return vals(a, b, x1, x2);
         },
         vals(false, false, Sentinel, Sentinel)},
        {"LineCircleCrossAtOrigin slope overflow",
         [] {
             // Solved for y, this line has a slope of -1e4000. That fits an extended, but its
             // square of 1e8000 does not, and the call reports no crossing instead of returning
             // infinities.
             TGeoPoint x1 = Sentinel, x2 = Sentinel;
             const bool ok = LineCircleCrossAtOrigin(1, {1, 1e-4000L, 0}, x1, x2);
             return vals(ok, x1, x2);
         },
         vals(false, Sentinel, Sentinel)},
        {"LineCircleCrossAtOrigin zero radius through the origin",
         [] {
             // A circle of radius 0 is the single point (0, 0), and the line y = 0 passes through
             // it. That counts as a crossing, with both outputs set to the same point.
             TGeoPoint x1 = Sentinel, x2 = Sentinel;
             const bool ok = LineCircleCrossAtOrigin(0, {0, 1, 0}, x1, x2);
             return vals(ok, x1, x2);
         },
         vals(true, O, O)},
        {"LineCircleCrossNearR inf",
         [] {
             TGeoPoint out = Sentinel;
             const bool ok = LineCircleCrossNearR(HUGE_VAL, {0, 0}, {1, 0}, {0, 0}, out);
             return vals(ok, out);
         },
         vals(false, Sentinel)},
        {"LineCircleCross2 broken circle",
         [] {
             // Unlike LineCircleCrossAtOrigin above, this function sets both points to (0, 0) when
             // it finds nothing.
             TGeoPoint x0 = Sentinel, x1 = Sentinel;
             const TGeoArc a = arcWithRadius(NaN);
             const bool ok = LineCircleCross2(&a, {-5, 0}, {5, 0}, x0, x1);
             return vals(ok, x0, x1);
         },
         vals(false, O, O)},
        {"LineCircleCross2 zero radius is a tangent",
         [] {
             // The line runs through the centre of a circle shrunk to a point. The answer is true
             // with both points on the centre, so callers must expect two equal crossings.
             TGeoPoint x0, x1;
             const TGeoArc a = arcWithRadius(0);
             const bool ok = LineCircleCross2(&a, {-5, 0}, {5, 0}, x0, x1);
             return vals(ok, x0, x1);
         },
         vals(true, O, O)},
        {"LineCircleCross2 NaN line point",
         [] {
             TGeoPoint x0, x1;
             const TGeoArc a = unitArc();
             const bool ok = LineCircleCross2(&a, {NaN, 0}, {5, 0}, x0, x1);
             return vals(ok, x0, x1);
         },
         vals(false, O, O)},
        {"LineCircleCrossNear null arc and NaN",
         [] {
             // The null arc and the infinite line point are refused alike, and out keeps its value
             // through both calls.
             TGeoPoint out = Sentinel;
             const TGeoArc a = unitArc();
             const bool n = LineCircleCrossNear(nullptr, {0, 0}, {1, 0}, {0, 0}, out);
             const bool b = LineCircleCrossNear(&a, {0, 0}, {Inf, 0}, {0, 0}, out);
             return vals(n, b, out);
         },
         vals(false, false, Sentinel)},
        {"LineCircleCrossDir NaN direction takes the second",
         [] {
             // The line y = 0 meets the unit circle at (1, 0) and (-1, 0). A NaN direction cannot
             // prefer either one, yet the call still succeeds and settles on (-1, 0) rather than
             // failing.
             TGeoPoint out = Sentinel;
             const TGeoArc a = unitArc();
             const bool ok = LineCircleCrossDir(&a, {-5, 0}, {5, 0}, {NaN, 0}, out, true);
             return vals(ok, out);
         },
         vals(true, TGeoPoint{-1, 0})},
        {"LineArcCross NaN",
         [] {
             // The index is optional and passed by pointer. It must stay at -7 on failure, just as
             // out stays at the sentinel.
             TGeoPoint out = Sentinel;
             int index = -7;
             const TGeoArc a = unitArc();
             const bool ok = LineArcCross({NaN, 0}, {0, 5}, &a, out, &index);
             return vals(ok, out, index);
         },
         vals(false, Sentinel, -7)},
        {"LineArcCrossAll NaN",
         [] {
             // Here the count is reset to 0 although the arrays keep their old contents. Callers
             // must read no more than count entries, since stale points may remain in them.
             TGeoPoint out[2] = {Sentinel, Sentinel};
             int indices[2] = {-7, -7};
             int count = 5;
             const TGeoArc a = unitArc();
             const bool ok = LineArcCrossAll({0, NaN}, {0, 5}, &a, out, indices, count);
             return vals(ok, count, out[0], indices[0]);
         },
         vals(false, 0, Sentinel, -7)},
        {"ArcChordIndex NaN is no end",
         [] {
             // The index is set to -1 on failure, not left at 5, so -1 can be tested for even
             // without the returned flag.
             int index = 5;
             const TGeoArc a = unitArc();
             const bool ok = ArcChordIndex({0, 0}, {NaN, NaN}, &a, index);
             return vals(ok, index);
         },
         vals(false, -1)},
        {"ArcCornerPoints NaN lines",
         [] {
             // Two half circles of radius 1 and 2 about the same centre, each paired with a line
             // that has one NaN coordinate. With no usable crossing, both the corner and its
             // partner are cleared.
             const TGeoArc p = unitArc(), q = MakeArc({0, 0}, 2, {-2, 0}, {2, 0}, {0, 2});
             TGeoPoint corner = Sentinel, partner = Sentinel;
             const bool ok = ArcCornerPoints({0, 0}, {NaN, 0}, {1, 5}, {0, NaN}, {2, 5}, &p, &q, &p, corner, partner);
             return vals(ok, corner, partner);
         },
         vals(false, O, O)},
        {"ArcCornerCandidates NaN reference",
         [] {
             // A NaN reference point does not stop the search. The line x = 0 meets the unit
             // circle at (0, 1) and (0, -1), but only the first lies on the upper half, so one
             // slot is filled and the second flag stays 0. The second arc is null, and its flag is
             // 0 as well.
             const TGeoArc p = unitArc();
             TArcCornerCands c;
             ArcCornerCandidates({NaN, 0}, {0, -5}, {0, 5}, {5, 5}, {6, 5}, &p, nullptr, c);
             return vals(c.CircleP[0], int(c.CirclePFlags[0]), int(c.CirclePFlags[1]), int(c.CircleQFlags[0]));
         },
         vals(TGeoPoint{0, 1}, 1, 0, 0)},
        {"PickCornerCandidate without M",
         [] {
             // With no reference point the pick rests on the flags alone: the point flagged
             // CandFound, (2, 0), becomes the corner, and the one flagged CandPreferred, (1, 0),
             // is handed back as the other. The zero points in q carry CandNone and must not be
             // chosen.
             CandPoints p = {{1, 0}, {2, 0}}, q = {{0, 0}, {0, 0}};
             CandFlags pf = {CandPreferred, CandFound}, qf = {CandNone, CandNone};
             TGeoPoint other = Sentinel;
             const TGeoPoint corner = PickCornerCandidate(nullptr, p, pf, q, qf, other);
             return vals(corner, other);
         },
         vals(TGeoPoint{2, 0}, TGeoPoint{1, 0})},
    };
    check(cases);
}

TEST(DegenerateInputs, CirclesSweepsAndArcParts)
{
    // CircleCrossNearDir has no flag and returns a usable point instead. A zero direction is read
    // as vertical, giving (0, 5) for radius 5. A NaN radius or an infinite direction returns the
    // centre (2, 3), and a NaN centre returns (0, 0).
    const Case cases[] = {
        {"CirclesCross same centre",
         [] {
             // Equal circles share all their points, so there is no pair to report; the answer is
             // false and the outputs stay.
             TGeoPoint p1 = Sentinel, p2 = Sentinel;
             const bool ok = CirclesCross({1, 1}, 2, {1, 1}, 2, p1, p2);
             return vals(ok, p1, p2);
         },
         vals(false, Sentinel, Sentinel)},
        {"CirclesCross zero radii",
         [] {
             // Both circles are single points 3 apart, so they cannot touch.
             TGeoPoint p1 = Sentinel, p2 = Sentinel;
             const bool ok = CirclesCross({0, 0}, 0, {3, 0}, 0, p1, p2);
             return vals(ok, p1, p2);
         },
         vals(false, Sentinel, Sentinel)},
        {"CirclesCross NaN and overflow",
         [] {
             // The second call has finite radii whose sum already overflows. It must fail quietly,
             // just as the NaN centre does in the first.
             TGeoPoint p1 = Sentinel, p2 = Sentinel;
             const bool a = CirclesCross({NaN, 0}, 2, {1, 1}, 2, p1, p2);
             const bool b = CirclesCross({0, 0}, Big, {1, 0}, Big, p1, p2);
             return vals(a, b, p1, p2);
         },
         vals(false, false, Sentinel, Sentinel)},
        {"ArcCirclesCross broken circle",
         [] {
             TGeoPoint p1 = Sentinel, p2 = Sentinel;
             const TGeoArc a = arcWithRadius(Inf), b = unitArc();
             return vals(ArcCirclesCross(&a, &b, p1, p2), p1, p2);
         },
         vals(false, Sentinel, Sentinel)},
        {"CirclesCrossNear NaN",
         [] {
             // The first call has a NaN radius. In the second the two circles coincide and the
             // point to be near is NaN as well. Neither call may write to p.
             TGeoPoint p = Sentinel;
             const bool a = CirclesCrossNear({0, 0}, NaN, {0, 0}, 1, {5, 0}, p);
             const bool b = CirclesCrossNear({0, 0}, 1, {0, 0}, 1, {NaN, 0}, p);
             return vals(a, b, p);
         },
         vals(false, false, Sentinel)},
        {"ArcCirclesCrossNear broken circle",
         [] {
             TGeoPoint p = Sentinel;
             const TGeoArc a = arcWithRadius(NaN), b = unitArc();
             return vals(ArcCirclesCrossNear(&a, &b, {5, 0}, p), p);
         },
         vals(false, Sentinel)},
        {"CircleCrossNearDir zero direction is vertical",
         [] { return vals(CircleCrossNearDir(5, {0, 0}, {0, 0}, {1, 0})); }, vals(TGeoPoint{0, 5})},
        {"CircleCrossNearDir NaN", [] { return vals(CircleCrossNearDir(std::nan(""), {2, 3}, {1, 0}, {9, 9}),
                                                    CircleCrossNearDir(5, {NaN, 0}, {1, 0}, {9, 9}),
                                                    CircleCrossNearDir(5, {2, 3}, {Inf, 0}, {9, 9})); },
         vals(TGeoPoint{2, 3}, O, TGeoPoint{2, 3})},
        {"PntOnArcCircle inf is on no circle",
         [] {
             // An infinite point, a NaN point and a null arc all count as not on the circle.
             const TGeoArc small = MakeArc({0, 0}, 0.5L, {-0.5L, 0}, {0.5L, 0}, {0, 0.5L});
             return vals(PntOnArcCircle({Inf, 0}, small), ArcCircleHasPnt(&small, {NaN, 0}),
                         ArcCircleHasPnt(nullptr, {0, 0}));
         },
         vals(false, false, false)},
        {"AngleInSweep NaN",
         [] { return vals(AngleInSweep(1, 2, 1.5L, NaN), AngleInSweepOpen(NaN, 2, 1.5L, 0.1L)); },
         vals(false, false)},
        {"PntInArcSweep NaN", [] { return vals(PntInArcSweep({-1, 0}, {0, 1}, {1, 0}, {0, 0}, {0, NaN})); },
         vals(false)},
        {"PntOnArc counts outside the polyline",
         [] {
             // The point (0, 1) is the middle of this arc, so in the first two calls only the
             // counts 500 and 0 can explain the refusal. A count of 500 must be refused before it
             // is used as an index, since the last valid one is ArcPointCount - 1.
             const TGeoArc a = unitArc();
             return vals(PntOnArc(&a, 500, {0, 1}), PntOnArc(&a, 0, {0, 1}), PntOnArc(&a, ArcPointCount, {Inf, 1}));
         },
         vals(false, false, false)},
        {"ArcMidBetween NaN",
         [] {
             TGeoPoint m = Sentinel;
             const TGeoArc a = unitArc();
             const bool ok = ArcMidBetween({NaN, 0}, {1, 0}, &a, ArcPointCount, m, false);
             return vals(ok, m);
         },
         vals(false, Sentinel)},
        {"ArcRadialPoint NaN",
         [] {
             // The ray starts at the centre of the arc, and its NaN end leaves it without a
             // direction.
             TGeoPoint x = Sentinel;
             const TGeoArc a = unitArc();
             const bool ok = ArcRadialPoint(&a, ArcPointCount, {0, 0}, {NaN, 1}, x);
             return vals(ok, x);
         },
         vals(false, Sentinel)},
        {"ArcMidByIndex NaN",
         [] {
             TGeoPoint m = Sentinel;
             const TGeoArc a = unitArc();
             const bool ok = ArcMidByIndex({NaN, 0}, {1, 0}, &a, m);
             return vals(ok, m);
         },
         vals(false, Sentinel)},
        {"SubArc and SubArcLength NaN and coincident",
         [] {
             // Besides bad input, this covers a part that starts and ends at the same point: from
             // (0, 1) to (0, 1) its length is 0, not that of a full turn.
             TGeoArc part{};
             const TGeoArc a = unitArc();
             const bool ok = SubArc({0, NaN}, {1, 0}, &a, part);
             return vals(ok, SubArcLength({Inf, 0}, {1, 0}, &a), SubArcLength({0, 1}, {0, 1}, &a));
         },
         vals(false, 0.0L, 0.0L)},
    };
    check(cases);
}

TEST(DegenerateInputs, MeasuresBisectorsAndOffsets)
{
    // The two distance functions fall back to 1e9, not 0, because 0 would mean that the point lies
    // on the line or circle. FitScale gives 0 when a size is zero. SweepBisector takes a leg of no
    // length as pointing along +X: with the other leg at 90 degrees, half the sweep is 45 degrees,
    // hence two equal coordinates of about 0.707.
    const Case cases[] = {
        {"DistToLineSigned zero-length segment and NaN",
         [] { return vals(DistToLineSigned({5, 3}, {1, 1}, {1, 1}), DistToLineSigned({NaN, 3}, {0, 0}, {10, 0})); },
         vals(1e9L, 1e9L)},
        {"DistToCircle NaN and inf",
         [] { return vals(DistToCircle({1, 0}, {0, 0}, std::nan("")), DistToCircle({Inf, 0}, {0, 0}, 1)); },
         vals(1e9L, 1e9L)},
        {"PntNearSegment zero-length segment and NaN",
         [] { return vals(PntNearSegment({1, 1}, {1, 1}, {1, 1}), PntNearSegment({NaN, 0}, {0, 0}, {10, 0})); },
         vals(false, false)},
        {"SegOnLine NaN", [] { return vals(SegOnLine({NaN, 0}, {1, 0}, {0, 1, 0})); }, vals(false)},
        {"SegmentsCross NaN",
         [] {
             TGeoPoint out = Sentinel;
             const bool ok = SegmentsCross({-1, 0}, {1, 0}, {0, NaN}, {0, 1}, out);
             return vals(ok, out);
         },
         vals(false, Sentinel)},
        {"VecsParallelLoose zero and NaN",
         [] { return vals(VecsParallelLoose({0, 0}, {1, 0}), VecsParallelLoose({NaN, 0}, {1, 0})); },
         vals(false, false)},
        {"LineNormal NaN", [] { return vals(LineNormal({NaN, 1, 0})); }, vals(O)},
        {"ProjectPntOnLine no line and NaN",
         [] { return vals(ProjectPntOnLine({0, 0, 0}, {3, 4}), ProjectPntOnLine({0, 1, 0}, {NaN, 4})); },
         vals(O, O)},
        {"LineShift NaN and overflow",
         [] { return vals(LineShift({NaN, 1, 0}, {0, 5}), LineShift({1e-4000L, 1, -Big}, {0, 5})); },
         vals(TGeoLine{}, TGeoLine{})},
        {"SegCircleCrossCollect NaN",
         [] {
             // Nothing may be appended on failure. The size is cast to int because std::size_t
             // would convert equally well to several of the put() overloads and make the call
             // ambiguous.
             std::vector<TGeoPoint> points;
             const bool a = SegCircleCrossCollect(std::nan(""), {0, 0}, {-5, 0}, {5, 0}, points);
             const bool b = SegCircleCrossCollect(1, {NaN, 0}, {-5, 0}, {5, 0}, points);
             return vals(a, b, int(points.size()));
         },
         vals(false, false, 0)},
        {"FitScale zero sizes",
         [] { return vals(FitScale(1, 0, 1, 1, 1), FitScale(0, 0, 1, 0, 0), FitScale(0, 1, 1, 1, 0)); },
         vals(0.0, 0.0, 0.0)},
        {"CornerBisector coincident and NaN",
         [] { return vals(CornerBisector({1, 1}, {1, 1}, {1, 1}), CornerBisector({NaN, 0}, {0, 0}, {0, 1})); },
         vals(O, O)},
        {"SweepBisector zero leg", [] { return vals(SweepBisector({0, 0}, {0, 0}, {0, 1}, 1)); },
         vals(TGeoPoint{std::sqrt(0.5L), std::sqrt(0.5L)})},
        {"SweepBisector NaN", [] { return vals(SweepBisector({NaN, 0}, {0, 0}, {0, 1}, 1)); }, vals(O)},
        {"ArcTangentAt the centre", [] { return vals(ArcTangentAt(unitArc(), {0, 0})); }, vals(O)},
        {"ArcTangentToward NaN point",
         [] {
             // A null arc returns false, but a NaN point returns true with the tangent (0, 0).
             // True therefore does not promise a direction of nonzero length, and callers that
             // divide by the length must check it.
             TGeoPoint t = Sentinel;
             const TGeoArc a = unitArc();
             const bool n = ArcTangentToward(nullptr, {0, 1}, {1, 0}, t);
             const bool ok = ArcTangentToward(&a, {NaN, 1}, {1, 0}, t);
             return vals(n, ok, t);
         },
         vals(false, true, O)},
        {"ArcEndTangentPoint NaN and null",
         [] {
             // The NaN point and the null pointer are both refused, and t is still the sentinel
             // after the two calls.
             TGeoPoint t = Sentinel;
             const TGeoArc a = unitArc();
             const TGeoPoint p{NaN, 0};
             return vals(ArcEndTangentPoint(&a, &p, &t), ArcEndTangentPoint(&a, nullptr, &t), t);
         },
         vals(false, false, Sentinel)},
        {"OffsetCornerPoint coincident points",
         [] {
             // Three equal points form two legs without direction, so no offset sides can be
             // built. The function returns only a point, and (0, 0) is its failure value even
             // though the corner itself is at (5, 5).
             const TGeoPoint pts[3] = {{5, 5}, {5, 5}, {5, 5}};
             const TGeoArc *const arcs[2] = {nullptr, nullptr};
             const Extended widths[2] = {10, 10};
             return vals(OffsetCornerPoint(pts, arcs, widths, nullptr));
         },
         vals(O)},
        {"OffsetCornerPoint NaN width and broken arc",
         [] {
             // The corner is a plain right angle with its vertex at the origin. The first call
             // spoils a width and the second the radius of the arc on the first leg; either alone
             // is enough for the fallback.
             const TGeoPoint pts[3] = {{0, 100}, {0, 0}, {100, 0}};
             const TGeoArc *const straight[2] = {nullptr, nullptr};
             const Extended nanWidth[2] = {NaN, 10};
             const TGeoArc broken = arcWithRadius(Inf);
             const TGeoArc *const arched[2] = {&broken, nullptr};
             const Extended widths[2] = {10, 10};
             return vals(OffsetCornerPoint(pts, straight, nanWidth, nullptr), OffsetCornerPoint(pts, arched, widths, nullptr));
         },
         vals(O, O)},
        {"OffsetPntToward NaN",
         [] {
             TGeoPoint out = Sentinel;
             const bool ok = OffsetPntToward(std::nan(""), {0, 0}, {0, 0}, {10, 0}, {0, 3}, out);
             return vals(ok, out);
         },
         vals(false, Sentinel)},
    };
    check(cases);
}

TEST(DegenerateInputs, SolverFitRaysRegionsAndDrawing)
{
    const Case cases[] = {
        {"LssSolve NaN, inf and overflowing matrices",
         [] {
             // The start value 7 in x shows that a refused system leaves the unknowns alone, so a
             // caller keeps its previous solution.
             double x[2] = {7, 7};
             const double b[3] = {1, 2, 3};
             bool any = false;
             // 1e200 is itself a finite double, but its square of 1e400 is not. A check of the
             // matrix entries alone would let it through; the overflow appears during the solving.
             for (double bad : {double(NaN), double(Inf), 1e200}) {
                 Matrix a(3, 2);
                 const double rows[3][2] = {{1, 0}, {0, 1}, {bad, 1}};
                 for (unsigned i = 0; i < 3; ++i)
                     for (unsigned j = 0; j < 2; ++j)
                         a.Rows()[i][j] = rows[i][j];
                 // Once a call succeeds, the || skips the remaining ones. That is enough here,
                 // since a single success already makes any true and fails the case.
                 any = any || LssSolve(&a, b, x);
             }
             return vals(any, x[0], x[1]);
         },
         vals(false, 7.0, 7.0)},
        {"LssSolve NaN right-hand side",
         [] {
             double x[2] = {7, 7};
             // The matrix is well formed this time, so the refusal must come from the right-hand
             // side.
             const double b[3] = {1, std::nan(""), 3};
             Matrix a(3, 2);
             const double rows[3][2] = {{1, 0}, {0, 1}, {1, 1}};
             for (unsigned i = 0; i < 3; ++i)
                 for (unsigned j = 0; j < 2; ++j)
                     a.Rows()[i][j] = rows[i][j];
             return vals(LssSolve(&a, b, x), x[0], x[1]);
         },
         vals(false, 7.0, 7.0)},
        {"FitCircleLSQ NaN point",
         [] {
             // The two outputs follow different rules: the radius is set to 0, while the centre
             // keeps the (2, 2) it came in with.
             const TGeoPoint pts[] = {{0, 1}, {1, 0}, {NaN, 0}, {0, -1}};
             double radius = 9;
             TGeoPoint centre{2, 2};
             const bool ok = FitCircleLSQ(pts, radius, centre);
             return vals(ok, radius, centre);
         },
         vals(false, 0.0, TGeoPoint{2, 2})},
        {"FitCircleLSQ coincident points",
         [] {
             const TGeoPoint pts[] = {{5, 5}, {5, 5}, {5, 5}};
             double radius = 9;
             TGeoPoint centre{0, 0};
             const bool ok = FitCircleLSQ(pts, radius, centre);
             return vals(ok, radius, centre);
         },
         vals(false, 0.0, O)},
        {"FitCircleLSQ squares beyond a double",
         [] {
             // These points lie on a proper circle of radius 1e200 about the origin. Their squared
             // coordinates of 1e400 exceed a double, and the fit is given up with radius 0.
             const TGeoPoint pts[] = {{1e200L, 0}, {0, 1e200L}, {-1e200L, 0}};
             double radius = 9;
             TGeoPoint centre{0, 0};
             const bool ok = FitCircleLSQ(pts, radius, centre);
             return vals(ok, radius, centre);
         },
         vals(false, 0.0, O)},
        {"NearestRayHit NaN origin and zero-length segment",
         [] {
             // With a good ray from the origin along +X, the first side would be hit at (50, 0).
             // Both refusals therefore come from the NaN in the origin and then in the direction,
             // not from a lack of sides ahead.
             const TPrimInf segs[] = {{{50, -50}, {50, 50}}, {{60, 0}, {60, 0}}};
             TGeoPoint hit = Sentinel;
             int index = -7;
             const bool a = NearestRayHit(segs, {NaN, 0}, {1, 0}, hit, index);
             const bool b = NearestRayHit(segs, {0, 0}, {NaN, 0}, hit, index);
             return vals(a, b, hit, index);
         },
         vals(false, false, Sentinel, -7)},
        {"ArcRayHit NaN",
         [] {
             TGeoPoint hit = Sentinel;
             const bool a = ArcRayHit(10, {NaN, 0}, {0, 10}, {-10, 0}, {10, 0}, {0, 0}, {0, 1}, {0, 1}, hit);
             const bool b = ArcRayHit(std::nan(""), {0, 0}, {0, 10}, {-10, 0}, {10, 0}, {0, 0}, {0, 1}, {0, 1}, hit);
             return vals(a, b, hit);
         },
         vals(false, false, Sentinel)},
        {"FindPntInRegion non-finite ends",
         [] {
             // In the second and third calls the finite end (110, 5) is inside the box. The call
             // still fails, so one good end is not enough when the other is infinite or NaN.
             const Region box = Region::rect(100, 0, 120, 10);
             TGeoPoint out = Sentinel;
             const bool a = FindPntInRegion(box, {0, 5}, {NaN, 5}, out);
             const bool b = FindPntInRegion(box, {Inf, 5}, {110, 5}, out);
             const bool c = FindPntInRegion(box, {110, 5}, {-Inf, 5}, out);
             return vals(a, b, c, out);
         },
         vals(false, false, false, Sentinel)},
        {"LineRectRegionPoint and LineRectCrossings NaN",
         [] {
             // The first call has a broken line, the second a sound line, y = 50, with a broken
             // corner. The region does contain (50, 50), the midpoint an intact call would have
             // found.
             const Region box = Region::rect(40, 40, 60, 60);
             TGeoPoint out = Sentinel;
             TGeoPoint crossings[2] = {Sentinel, Sentinel};
             const bool a = LineRectRegionPoint(box, 0, 0, 100, 100, {NaN, 1, -50}, out);
             const bool b = LineRectCrossings({0, 1, -50}, {NaN, 0}, {100, 100}, crossings);
             return vals(a, b, out, crossings[0]);
         },
         vals(false, false, Sentinel, Sentinel)},
        {"GeoMoveTo and GeoLineTo NaN draw nothing",
         [] {
             // The recording device keeps a text for its calls, so an empty list shows that bad
             // coordinates stopped before reaching it. GeoDrawSegment has one good end, and even
             // that must not cause a move.
             vh::gdi::RecordingDeviceContext dc;
             const bool a = GeoMoveTo(dc, NaN, 0);
             const bool b = GeoLineTo(dc, 0, Inf);
             GeoDrawSegment(dc, {0, 0}, {NaN, 1});
             return vals(a, b, int(dc.callTexts().size()));
         },
         vals(false, false, 0)},
        {"GeoLineTo beyond 32 bits", [] {
             // Finite coordinates too large for the device are clamped and still drawn, unlike NaN
             // or infinity. The current position shows the clamped end point.
             vh::gdi::RecordingDeviceContext dc;
             GeoLineTo(dc, 1e20L, -1e20L);
             return vals(dc.CurrentPosition());
         },
         vals(TPoint{IntMax, IntMin})},
    };
    check(cases);
}

// A long finite segment is halved in a bounded loop, not by recursion.
TEST(FindPntInRegion, LongestFiniteSegmentEndsInsideOrFails)
{
    const Region box = Region::rect(100, 0, 120, 10);
    TGeoPoint out = Sentinel;
    // The first end is inside the box. The offset from it starts near 2 to the power 16384 and
    // must shrink below 10 to land left of x = 120, which takes about 16,380 halvings.
    ASSERT_TRUE(FindPntInRegion(box, {110, 5}, {Big, 5}, out));
    EXPECT_GE(out.X, 100);
    EXPECT_LT(out.X, 120);
    out = Sentinel;
    // Both ends lie outside and the first midpoint is (0, 5), also outside the box. The search
    // gives up and leaves out alone, although the segment does pass through the box.
    EXPECT_FALSE(FindPntInRegion(box, {-Big, 5}, {Big, 5}, out));
    EXPECT_TRUE(SamePoint(out, Sentinel));
}

// Segments with non-finite ends can never be reached; chaining stops instead of closing gaps forever.
TEST(ChainContour, NonFiniteEndsAreAppendedUnchanged)
{
    TContour c;
    // The first segment ends at NaN, so no distance to the next start can be measured. The count
    // must stay at 3: a joining segment would have a NaN end too and could not close the gap.
    c.Segs = {{{0, 0}, {NaN, NaN}}, {{NaN, 0}, {5, 5}}, {{5, 5}, {0, 0}}};
    ChainContour(&c);
    EXPECT_EQ(c.Count(), 3);

    // The third segment starts exactly where the first ends, so it moves up to index 1, and the
    // broken one goes to the back.
    c.Segs = {{{0, 0}, {10, 0}}, {{NaN, 0}, {Inf, 5}}, {{10, 0}, {0, 0}}};
    ChainContour(&c);
    ASSERT_EQ(c.Count(), 3);
    EXPECT_TRUE(SamePoint(c.Segs[1].End, {0, 0}));
    // Tested with isnan because NaN compares unequal to itself, so comparing the stored start with
    // the original value could not succeed.
    EXPECT_TRUE(std::isnan(c.Segs[2].Start.X));
}

// A non-finite arc counts as a straight side and a non-finite point is left out of the outline.
TEST(ContourToRegion, NonFiniteSegmentsAreLeftOut)
{
    TContour c;
    // The last side starts at (NaN, 50). With that point dropped, the remaining corners still
    // describe the square from (0, 0) to (100, 100).
    c.Segs = {{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}, {{100, 100}, {0, 100}}, {{NaN, 50}, {0, 0}}};
    // The right side is marked as an arc, but its radius is NaN, so it has to be drawn as the
    // straight line x = 100.
    c.Segs[1].Kind = 1;
    c.Segs[1].Radius = std::nan("");
    const Region r = ContourToRegion(&c);
    EXPECT_TRUE(r.contains({50, 50}));
    // The points left and right of the square show that neither the broken arc nor the dropped
    // point pulled the outline outwards.
    EXPECT_FALSE(r.contains({150, 50}));
    EXPECT_FALSE(r.contains({-10, 50}));
}

} // namespace
