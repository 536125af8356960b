/*
 * Point arithmetic that replaces faulted results with a fallback, plus comparisons and conversions
 * to integer points. Where a FloatFaultWatch is used, it is created first and asked about the
 * result last, so it has to stand before the arithmetic it covers. Compound functions are built
 * from these checked steps, and a fallback from an inner step goes on as an ordinary value.
 */
#include "designer/geometry/Points.h"

#include "designer/geometry/FloatFault.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {
// The point, or (0, 0) when the arithmetic that made it faulted.
TGeoPoint pointOrOrigin(const FloatFaultWatch &watch, TGeoPoint r) { return watch.faulted(r) ? TGeoPoint{} : r; }
} // namespace

std::int32_t TruncToInt(Extended v)
{
    constexpr Extended lo = std::numeric_limits<std::int32_t>::min();
    constexpr Extended hi = std::numeric_limits<std::int32_t>::max();
    // Clamping comes before the cast because converting a value outside the 32-bit range is
    // undefined: 1e12 becomes 2147483647, and -2.7 becomes -2. NaN is sorted out first, since it
    // has no place in the range.
    return std::isnan(v) ? 0 : static_cast<std::int32_t>(std::trunc(std::clamp(v, lo, hi)));
}

Extended GeoAbs(Extended x) { return std::isfinite(x) ? std::fabs(x) : 0; }

TGeoPoint PntNeg(TGeoPoint a) { return GeoFinite(a) ? TGeoPoint{-a.X, -a.Y} : TGeoPoint{}; }

TGeoPoint PntSub(TGeoPoint a, TGeoPoint b)
{
    FloatFaultWatch watch;
    return pointOrOrigin(watch, {a.X - b.X, a.Y - b.Y});
}

TGeoPoint PntAdd(TGeoPoint a, TGeoPoint b)
{
    FloatFaultWatch watch;
    return pointOrOrigin(watch, {a.X + b.X, a.Y + b.Y});
}

TGeoPoint PntSubAssign(TGeoPoint &a, TGeoPoint b)
{
    a = PntSub(a, b);
    return a;
}

TGeoPoint PntAddAssign(TGeoPoint &a, TGeoPoint b)
{
    a = PntAdd(a, b);
    return a;
}

TGeoPoint PntScale(TGeoPoint a, Extended s)
{
    FloatFaultWatch watch;
    return pointOrOrigin(watch, {a.X * s, a.Y * s});
}

TGeoPoint PntScaleAssign(TGeoPoint &a, Extended s)
{
    a = PntScale(a, s);
    return a;
}

TGeoPoint PntDiv(TGeoPoint a, Extended s)
{
    FloatFaultWatch watch;
    return pointOrOrigin(watch, s == 0 ? a : TGeoPoint{a.X / s, a.Y / s});
}

Extended PntDot(TGeoPoint a, TGeoPoint b)
{
    FloatFaultWatch watch;
    const Extended r = a.X * b.X + a.Y * b.Y;
    return watch.faulted(r) ? 0 : r;
}

Extended PntLength(TGeoPoint a)
{
    FloatFaultWatch watch;
    const Extended r = std::hypot(a.X, a.Y);
    return watch.faulted(r) ? 0 : r;
}

TGeoPoint UnitVector(TGeoPoint a, TGeoPoint b)
{
    FloatFaultWatch watch;
    const TGeoPoint d{b.X - a.X, b.Y - a.Y};
    const Extended len = std::hypot(d.X, d.Y);
    // Equal points leave here, before the division by a zero length.
    if (len == 0)
        return {};
    return pointOrOrigin(watch, {d.X / len, d.Y / len});
}

TGeoPoint VectNormalize(const TGeoPoint &v)
{
    FloatFaultWatch watch;
    const Extended full = std::hypot(v.X, v.Y);
    const double len = static_cast<double>(full);
    // A length can be finite in extended precision and still overflow when rounded to double, so
    // both are tested.
    if (watch.faulted(full, len))
        return {};
    if (len == 0) // the zero vector, or one too short for a double, stays as it is
        return v;
    return pointOrOrigin(watch, {v.X / len, v.Y / len});
}

// An overflowing difference becomes (0, 0) and so a distance of 0; a result of 0 does not prove
// that the points coincide.
Extended PntDistance(TGeoPoint a, TGeoPoint b) { return PntLength(PntSub(a, b)); }

TGeoPoint PntMidpoint(TGeoPoint a, TGeoPoint b) { return PntScale(PntAdd(a, b), 0.5L); }

bool PntCompare(TGeoPoint a, TGeoPoint b) { return a.X == b.X && a.Y == b.Y; }

bool PntDiffers(TGeoPoint a, TGeoPoint b) { return a.X != b.X || a.Y != b.Y; }

bool LineCompare(const TGeoLine &l1, const TGeoLine &l2)
{
    return l1.A == l2.A && l1.B == l2.B && l1.C == l2.C;
}

namespace {
// The tolerance is a square with its edge excluded: points 0.009 apart in both X and Y are near at
// 0.01, although their distance is about 0.0127.
bool withinBox(const TGeoPoint *a, const TGeoPoint *b, Extended tolerance)
{
    if (!a || !b || !GeoAllFinite(*a, *b))
        return false;
    return std::fabs(a->X - b->X) < tolerance && std::fabs(a->Y - b->Y) < tolerance;
}
} // namespace

bool PntEqual(const TGeoPoint *a, const TGeoPoint *b) { return withinBox(a, b, 1e-5L); }

bool PntNear(const TGeoPoint *a, const TGeoPoint *b) { return withinBox(a, b, 0.01L); }

void PntSnapSmall(TGeoPoint &a)
{
    if (std::fabs(a.X) < 1e-7L)
        a.X = 0;
    if (std::fabs(a.Y) < 1e-7L)
        a.Y = 0;
}

TGeoPoint PntFromInts(int x, int y) { return {Extended(x), Extended(y)}; }

TGeoPoint PntFromInts2(int x, int y) { return PntFromInts(x, y); }

vh::gdi::TPoint PntToTPoint(TGeoPoint a)
{
    if (!GeoFinite(a))
        return {0, 0};
    return {TruncToInt(a.X), TruncToInt(a.Y)};
}

// With the origin at 10.25, a coordinate of 12.75 has the offset 2.5, which rounds to 3; the sum
// 13.25 is then truncated to 13.
vh::gdi::TPoint PntToTPointFrom(TGeoPoint origin, TGeoPoint a)
{
    const TGeoPoint p{origin.X + std::floor(a.X - origin.X + 0.5L), origin.Y + std::floor(a.Y - origin.Y + 0.5L)};
    return PntToTPoint(p);
}
