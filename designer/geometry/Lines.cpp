/*
 * Builds normalised lines from point pairs and answers crossing and position questions about them.
 * LineByPoints supplies the coefficients that LineValueAt turns into a signed distance, and the
 * segment crossing tests read those distances before LinesCross computes a point. The fixed
 * distance tolerances therefore hold as lengths only for normalised lines. Tests on directions
 * instead add two unit vectors: the sum has length 0 when they are opposite, 1 at 120 degrees and
 * 2 when they agree.
 */
#include "designer/geometry/Lines.h"

#include "designer/geometry/FloatFault.h"
#include "designer/geometry/Points.h"

#include <cmath>

namespace {
// The sign of a value taken as a double: -1, 0 or +1.
int signAsDouble(Extended v)
{
    const double d = static_cast<double>(v);
    return (d > 0) - (d < 0);
}

// |u + v| as a double, the measure of the unit-vector tests.
double sumLength(TGeoPoint u, TGeoPoint v) { return static_cast<double>(PntLength(PntAdd(u, v))); }
} // namespace

TGeoLine LineByPoints(TGeoPoint p1, TGeoPoint p2)
{
    if (!GeoAllFinite(p1, p2))
        return {};
    FloatFaultWatch watch;
    TGeoPoint d{p2.X - p1.X, p2.Y - p1.Y};
    if (watch.faulted(d))
        return {};
    if (std::fabs(d.X) < 1e-11L)
        d.X = 0;
    if (std::fabs(d.Y) < 1e-11L)
        d.Y = 0;
    // Equal points end up here too and give the vertical line through p1.
    if (d.X == 0)
        return {1, 0, -p1.X};
    if (d.Y == 0)
        return {0, 1, -p1.Y};
    // From (x - x1) / dx = (y - y1) / dy. For (0, 2) and (2, 0) this gives (0.5, 0.5, -1); s is -1
    // and k about 1.414, so the result is about (0.707, 0.707, -1.414).
    TGeoLine l{1 / d.X, -1 / d.Y, p1.Y / d.Y - p1.X / d.X};
    const int s = signAsDouble(l.C) < 0 ? -1 : 1;
    const Extended k = -s / std::hypot(l.A, l.B);
    l.A *= k;
    l.B *= k;
    l.C *= k;
    return watch.faulted(l) ? TGeoLine{} : l;
}

// The fallback 0 reads as a point on the line, so PntOnLine and the segment tests check for finite
// input before they call this.
Extended LineValueAt(TGeoPoint p, const TGeoLine &l)
{
    FloatFaultWatch watch;
    const Extended v = l.A * p.X + l.B * p.Y + l.C;
    return watch.faulted(v) ? 0 : v;
}

bool PntOnLine(TGeoPoint p, const TGeoLine &l)
{
    return GeoAllFinite(p, l) && std::fabs(LineValueAt(p, l)) < 1e-7L;
}

TGeoPoint LineDirection(const TGeoLine &l)
{
    if (!GeoFinite(l))
        return {};
    if (l.B == 0)
        return {0, Extended(-signAsDouble(l.A))};
    FloatFaultWatch watch;
    const Extended t = -l.A / l.B;
    const double root = std::sqrt(static_cast<double>(1 + t * t));
    TGeoPoint dir{1 / root, t / root};
    if (watch.faulted(dir)) {
        // The slope of a nearly vertical line overflows: (B, -A) / |(A, B)| directly.
        const Extended len = std::hypot(l.A, l.B);
        return {l.B / len, -l.A / len};
    }
    // The division by B lost its sign. For (3, -4), t is 0.75 and dir (0.8, 0.6), which must be
    // negated to give (B, -A) / 5.
    return l.B < 0 ? PntNeg(dir) : dir;
}

TGeoPoint VecTurnedCw(TGeoPoint v) { return LineDirection({v.X, v.Y, 0}); }

bool LinesCross(const TGeoLine &l1, const TGeoLine &l2, TGeoPoint &out)
{
    out = {};
    if (!GeoAllFinite(l1, l2))
        return false;
    FloatFaultWatch watch;
    const Extended det = l1.A * l2.B - l2.A * l1.B;
    // For normalised lines the size of det is the sine of the angle between them. Written as a
    // negated >=, the test also rejects a NaN.
    if (!(std::fabs(det) >= 1e-10L))
        return false;
    const TGeoPoint x{-(l1.C * l2.B - l2.C * l1.B) / det, -(l1.A * l2.C - l2.A * l1.C) / det};
    if (watch.faulted(x))
        return false;
    out = x;
    return true;
}

bool SegLineCross(const TGeoLine &l, TGeoPoint q1, TGeoPoint q2, TGeoPoint &out)
{
    return SegLineCross(l, q1, q2, LineByPoints(q1, q2), out);
}

bool SegLineCross(const TGeoLine &l, TGeoPoint q1, TGeoPoint q2, const TGeoLine &q, TGeoPoint &out)
{
    if (!GeoAllFinite(l, q1, q2))
        return false;
    const Extended e1 = LineValueAt(q1, l);
    const Extended e2 = LineValueAt(q2, l);
    const bool q1On = std::fabs(e1) < 1e-7L;
    const bool q2On = std::fabs(e2) < 1e-7L;
    if (q1On && q2On)
        return false; // the segment lies on the line
    if (q1On) {
        out = q1;
        return true;
    }
    if (q2On) {
        out = q2;
        return true;
    }
    if (e1 * e2 > 0)
        return false;
    return LinesCross(l, q, out);
}

bool SegCrossLineByPoints(TGeoPoint p1, TGeoPoint p2, TGeoPoint q1, TGeoPoint q2, TGeoPoint &out)
{
    return SegLineCross(LineByPoints(p1, p2), q1, q2, out);
}

bool PntOnSegment(TGeoPoint p, TGeoPoint a, TGeoPoint b)
{
    if (!GeoAllFinite(p, a, b))
        return false;
    if (std::fabs(LineValueAt(p, LineByPoints(a, b))) > 0.0001L)
        return false;
    const auto inside = [](Extended v, Extended e1, Extended e2) {
        // The margin lets an axis-parallel segment pass these strict tests, since its ends share a
        // coordinate. On (0, 0)–(10, 0) the point (10.05, 0) is accepted and (10.2, 0) is not.
        return v > std::fmin(e1, e2) - 0.1L && v < std::fmax(e1, e2) + 0.1L;
    };
    return inside(p.X, a.X, b.X) && inside(p.Y, a.Y, b.Y);
}

bool PntBetween(TGeoPoint p, TGeoPoint q, TGeoPoint r)
{
    // The unit vectors of non-finite legs fall back to (0, 0), which would add up to "between".
    return GeoAllFinite(p, q, r) && sumLength(UnitVector(p, r), UnitVector(p, q)) < 1e-10;
}

bool CornerIs180Or120(TGeoPoint p, TGeoPoint q, TGeoPoint r)
{
    if (!GeoAllFinite(p, q, r))
        return false;
    const double s = sumLength(UnitVector(p, r), UnitVector(p, q));
    // Two unit legs at 120 degrees add up to a unit vector.
    return s < 1e-10 || (s > 0.99999999 && s < 1.00000001);
}

int SideOfLine(TGeoPoint a, TGeoPoint b, TGeoPoint p)
{
    const TGeoPoint d = PntSub(b, a);
    const Extended len = PntLength(d);
    if (len < 1e-10L)
        return 1;
    const TGeoPoint u = PntDiv(d, len);
    const TGeoPoint n{u.Y, -u.X};
    return signAsDouble(PntDot(PntSub(p, a), n));
}

bool UnitVecsParallel(TGeoPoint u, TGeoPoint v)
{
    if (!GeoAllFinite(u, v))
        return false;
    PntSnapSmall(u);
    PntSnapSmall(v);
    const double s = sumLength(u, v);
    // Near 2 the sum falls only with the square of the angle, so unit vectors 0.0006 radians apart
    // still pass; opposite ones must match to about 1e-8 radians.
    return std::fabs(s) < 1e-8 || std::fabs(s - 2) < 1e-7;
}

bool VecsNotOpposite(TGeoPoint u, TGeoPoint v)
{
    if (!GeoAllFinite(u, v))
        return false;
    PntSnapSmall(u);
    PntSnapSmall(v);
    // For unit vectors this refuses only pairs within about 0.01 radians of opposite;
    // perpendicular ones give 1.41 and pass.
    return sumLength(u, v) > 0.01;
}
