#include "designer/geometry/Points.h"

#include "designer/geometry/FloatFault.h"

#include <cmath>

Extended GeoAbs(Extended x) { return std::fabs(x); }

TGeoPoint PntNeg(TGeoPoint a) { return {-a.X, -a.Y}; }

TGeoPoint PntSub(TGeoPoint a, TGeoPoint b)
{
    FloatFaultWatch watch;
    const TGeoPoint r{a.X - b.X, a.Y - b.Y};
    return watch.faulted(r) ? TGeoPoint{} : r;
}

TGeoPoint PntAdd(TGeoPoint a, TGeoPoint b)
{
    FloatFaultWatch watch;
    const TGeoPoint r{a.X + b.X, a.Y + b.Y};
    return watch.faulted(r) ? TGeoPoint{} : r;
}

TGeoPoint PntSubAssign(TGeoPoint &a, TGeoPoint b)
{
    a.X -= b.X;
    a.Y -= b.Y;
    return a;
}

TGeoPoint PntAddAssign(TGeoPoint &a, TGeoPoint b)
{
    a.X += b.X;
    a.Y += b.Y;
    return a;
}

TGeoPoint PntScale(TGeoPoint a, Extended s) { return {a.X * s, a.Y * s}; }

TGeoPoint PntScaleAssign(TGeoPoint &a, Extended s)
{
    a = PntScale(a, s);
    return a;
}

TGeoPoint PntDiv(TGeoPoint a, Extended s)
{
    if (s == 0)
        return a;
    return {a.X / s, a.Y / s};
}

Extended PntDot(TGeoPoint a, TGeoPoint b) { return a.X * b.X + a.Y * b.Y; }

Extended PntLength(TGeoPoint a) { return std::hypot(a.X, a.Y); }

TGeoPoint UnitVector(TGeoPoint a, TGeoPoint b)
{
    FloatFaultWatch watch;
    const TGeoPoint d{b.X - a.X, b.Y - a.Y};
    const Extended len = std::hypot(d.X, d.Y);
    if (len == 0)
        return {};
    const TGeoPoint r{d.X / len, d.Y / len};
    return watch.faulted(r) ? TGeoPoint{} : r;
}

Extended PntDistance(TGeoPoint a, TGeoPoint b) { return PntLength(PntSub(a, b)); }

TGeoPoint PntMidpoint(TGeoPoint a, TGeoPoint b) { return PntScale(PntAdd(a, b), 0.5L); }

bool PntCompare(TGeoPoint a, TGeoPoint b) { return a.X == b.X && a.Y == b.Y; }

bool PntDiffers(TGeoPoint a, TGeoPoint b) { return a.X != b.X || a.Y != b.Y; }

bool LineCompare(const TGeoLine &l1, const TGeoLine &l2)
{
    return l1.A == l2.A && l1.B == l2.B && l1.C == l2.C;
}

namespace {
bool withinBox(const TGeoPoint *a, const TGeoPoint *b, Extended tolerance)
{
    if (!a || !b)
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
    return {static_cast<std::int32_t>(std::trunc(a.X)), static_cast<std::int32_t>(std::trunc(a.Y))};
}

vh::gdi::TPoint PntToTPointFrom(TGeoPoint origin, TGeoPoint a)
{
    const TGeoPoint p{origin.X + std::floor(a.X - origin.X + 0.5L), origin.Y + std::floor(a.Y - origin.Y + 0.5L)};
    return PntToTPoint(p);
}
