/*
 * Measures distances to segments and circles, and projects, shifts and intersects lines with the
 * help of the line and circle routines. The distance functions answer NoDistance when there is
 * nothing to measure, so a caller must tell that value from a real length. Projection and shifting
 * fall back to zero values instead.
 */
#include "designer/geometry/Measure.h"

#include "designer/geometry/FloatFault.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"

#include <cmath>

namespace {
// The answer of the distance functions when there is no distance to give.
constexpr Extended NoDistance = 1e9L;
} // namespace

Extended DistToLineSigned(TGeoPoint P, TGeoPoint A, TGeoPoint B)
{
    // The line through P along n meets the segment at the foot. For A (0, 0), B (10, 0) and P (3,
    // -2), n is (0, -1), the foot (3, 0) and the result +2; P (12, -2) has no foot on the segment
    // and gives 1e9.
    const TGeoPoint n = VecTurnedCw(PntSub(B, A));
    TGeoPoint foot;
    if (!GeoAllFinite(P, A, B) || !SegLineCross(LineByPoints(P, PntAdd(P, n)), A, B, foot))
        return NoDistance;
    const double side = static_cast<double>(PntDot(PntSub(P, A), n));
    return ((side > 0) - (side < 0)) * PntDistance(P, foot);
}

Extended DistToCircle(TGeoPoint P, TGeoPoint C, double r)
{
    if (!GeoAllFinite(P, C, r))
        return NoDistance;
    FloatFaultWatch watch;
    const Extended d = std::fabs(PntDistance(P, C) - r);
    return watch.faulted(d) ? NoDistance : d;
}

bool PntNearSegment(TGeoPoint P, TGeoPoint A, TGeoPoint B)
{
    if (!GeoAllFinite(P, A, B))
        return false;
    // Along each axis in turn: where P sits between the ends, the other coordinate must be within 1.
    if (A.X != B.X) {
        // t is the weight of A: 1 at A, 0 at B. For (0, 0)–(1, 100) and P (1.4, 50) it is -0.4
        // here, but 0.5 in the pass along y, where x differs by 0.9 and P is accepted.
        const Extended t = (P.X - B.X) / (A.X - B.X);
        if (t >= 0 && t <= 1 && std::fabs(t * A.Y + (1 - t) * B.Y - P.Y) < 1)
            return true;
    }
    if (A.Y != B.Y) {
        const Extended t = (P.Y - B.Y) / (A.Y - B.Y);
        if (t >= 0 && t <= 1 && std::fabs(t * A.X + (1 - t) * B.X - P.X) < 1)
            return true;
    }
    return false;
}

bool SegOnLine(TGeoPoint P1, TGeoPoint P2, const TGeoLine &l) { return PntOnLine(P1, l) && PntOnLine(P2, l); }

bool SegmentsCross(TGeoPoint A1, TGeoPoint A2, TGeoPoint B1, TGeoPoint B2, TGeoPoint &out)
{
    TGeoPoint onA, onB;
    // One crossing is not enough, since the point may lie past the other segment's ends. Segments
    // on one common line count as not crossing.
    if (!SegCrossLineByPoints(B1, B2, A1, A2, onA) || !SegCrossLineByPoints(A1, A2, B1, B2, onB))
        return false;
    out = onA;
    return true;
}

bool VecsParallelLoose(TGeoPoint a, TGeoPoint b)
{
    if (!GeoAllFinite(a, b))
        return false;
    const Extended s = PntLength(PntAdd(PntDiv(a, PntLength(a)), PntDiv(b, PntLength(b))));
    // Vectors of like direction pass up to about 0.06 radians apart, while opposite ones must
    // match to about 0.001.
    return s < 0.001L || std::fabs(s - 2) < 0.001L;
}

bool PntIsValid(TGeoPoint) { return true; }

TGeoPoint LineNormal(const TGeoLine &l) { return GeoFinite(l) ? TGeoPoint{l.A, l.B} : TGeoPoint{}; }

TGeoPoint ProjectPntOnLine(const TGeoLine &l, TGeoPoint P)
{
    TGeoPoint foot;
    LinesCross(l, LineByPoints(P, PntAdd(P, LineNormal(l))), foot);
    return foot;
}

TGeoLine LineShift(const TGeoLine &l, TGeoPoint v)
{
    if (!GeoAllFinite(l, v))
        return {};
    FloatFaultWatch watch;
    TGeoPoint on;
    if (l.A != 0)
        on = {-l.C / l.A, 0};
    else if (l.B != 0)
        on = {0, -l.C / l.B};
    if (watch.faulted(on))
        return {};
    // For the line (1, 0, -5) and v (2, 3), on is (5, 0) and moved (7, 3); the rebuilt line is (1,
    // 0, -7), normalised whatever the scale of l.
    const TGeoPoint moved = PntAdd(on, v);
    return LineByPoints(moved, PntAdd(moved, LineDirection(l)));
}

bool SegCircleCrossCollect(double r, TGeoPoint C, TGeoPoint A, TGeoPoint B, std::vector<TGeoPoint> &points)
{
    TGeoPoint x1, x2;
    if (!GeoAllFinite(C, A, B) || !LineCircleCrossAtOrigin(r, LineByPoints(PntSub(A, C), PntSub(B, C)), x1, x2))
        return false;
    x1 = PntAdd(x1, C);
    x2 = PntAdd(x2, C);
    if (PntNearSegment(x1, A, B))
        points.push_back(x1);
    // A tangent gives the same point twice, and this test keeps the second copy out of the list.
    if (PntDistance(x1, x2) != 0 && PntNearSegment(x2, A, B))
        points.push_back(x2);
    return !points.empty();
}

double FitScale(double a, double b, double c, double d, double e)
{
    FloatFaultWatch watch;
    const double f = a / b;
    const double g = d / e;
    const double scale = f >= g ? c * e / b : c * d / a;
    return watch.faulted(scale) ? 0 : scale;
}
