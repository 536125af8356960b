#include "designer/geometry/LineCircle.h"

#include "designer/geometry/FloatFault.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"

#include <cmath>

namespace {
// The crossings of an axis-parallel line at `at` on the axis `fixed` with the circle of squared
// radius rr about the origin: ±root on the other axis. A slightly negative square counts as a tangent.
bool axisCrossings(Extended rr, Extended at, Extended TGeoPoint::*fixed, Extended TGeoPoint::*other, TGeoPoint &x1,
                   TGeoPoint &x2)
{
    x1.*fixed = x2.*fixed = at;
    double v = static_cast<double>(rr - at * at);
    if (v < 0) {
        if (std::fabs(v) > 1e-6)
            return false;
        v = 0;
    }
    x1.*other = std::sqrt(v);
    x2.*other = -std::sqrt(v);
    return true;
}

// The first of two points when it is strictly nearer to q, else the second.
TGeoPoint nearerTo(TGeoPoint q, TGeoPoint first, TGeoPoint second)
{
    return PntDistance(q, first) < PntDistance(q, second) ? first : second;
}

// The index of the first polyline chord from `from` on that the line p1p2 crosses, with the
// crossing; -1 when there is none.
int nextCrossedChord(TGeoPoint p1, TGeoPoint p2, const TGeoArc &arc, int from, TGeoPoint &at)
{
    for (int i = from; i < ArcPointCount; ++i)
        if (SegCrossLineByPoints(p1, p2, arc.Points[i - 1], arc.Points[i], at))
            return i;
    return -1;
}
} // namespace

bool LineCircleCrossAtOrigin(double r, const TGeoLine &l, TGeoPoint &x1, TGeoPoint &x2)
{
    if (!GeoAllFinite(r, l))
        return false;
    FloatFaultWatch watch;
    const Extended rr = Extended(r) * r;
    TGeoPoint p1 = x1, p2 = x2;
    bool found = false;
    if (l.A != 0 && l.B != 0) {
        // y = k·x + m put into x² + y² = r².
        const Extended k = -l.A / l.B;
        const Extended m = -l.C / l.B;
        const Extended D = (2 * k * m) * (2 * k * m) - 4 * (k * k + 1) * (m * m - rr);
        if (D < 0)
            return false;
        const double root = std::sqrt(static_cast<double>(D));
        p1.X = (-2 * k * m - root) / (2 * (k * k + 1));
        p2.X = (-2 * k * m + root) / (2 * (k * k + 1));
        p1.Y = k * p1.X + m;
        p2.Y = k * p2.X + m;
        found = true;
    } else if (l.A == 0 && l.B != 0) {
        found = axisCrossings(rr, -l.C / l.B, &TGeoPoint::Y, &TGeoPoint::X, p1, p2);
    } else if (l.B == 0 && l.A != 0) {
        found = axisCrossings(rr, -l.C / l.A, &TGeoPoint::X, &TGeoPoint::Y, p1, p2);
    }
    // A nearly vertical slanted line overflows its slope.
    if (watch.faulted(p1, p2))
        return false;
    x1 = p1;
    x2 = p2;
    return found;
}

bool LineCircleCrossNearR(double r, TGeoPoint p1, TGeoPoint p2, TGeoPoint q, TGeoPoint &out)
{
    TGeoPoint x1, x2;
    if (!LineCircleCrossAtOrigin(r, LineByPoints(p1, p2), x1, x2))
        return false;
    out = nearerTo(q, x1, x2);
    return true;
}

bool LineCircleCross2(const TGeoArc *arc, TGeoPoint p1, TGeoPoint p2, TGeoPoint &x0, TGeoPoint &x1)
{
    x0 = x1 = {};
    if (!arc || !GeoAllFinite(p1, p2, arc->Centre, arc->Radius))
        return false;
    FloatFaultWatch watch;
    const TGeoLine l = LineByPoints(PntSub(p1, arc->Centre), PntSub(p2, arc->Centre));
    const Extended n = l.A * l.A + l.B * l.B;
    Extended D = arc->Radius * arc->Radius - l.C * l.C / n;
    if (std::fabs(D) < 1e-7L)
        D = 0; // tangent
    else if (!(D > 0))
        return false;
    const Extended s = std::sqrt(static_cast<double>(D / n));
    // The foot of the perpendicular from the centre, then ±s along the line.
    const TGeoPoint foot{-l.A * l.C / n, -l.B * l.C / n};
    const TGeoPoint c0{foot.X + l.B * s, foot.Y - l.A * s};
    const TGeoPoint c1{foot.X - l.B * s, foot.Y + l.A * s};
    if (watch.faulted(c0, c1))
        return false;
    x0 = PntAdd(c0, arc->Centre);
    x1 = PntAdd(c1, arc->Centre);
    return true;
}

bool LineCircleCrossNear(const TGeoArc *arc, TGeoPoint p1, TGeoPoint p2, TGeoPoint q, TGeoPoint &out)
{
    TGeoPoint x0, x1;
    if (!LineCircleCross2(arc, p1, p2, x0, x1))
        return false;
    out = nearerTo(q, x0, x1);
    return true;
}

bool LineCircleCrossDir(const TGeoArc *arc, TGeoPoint p1, TGeoPoint p2, TGeoPoint d, TGeoPoint &out, bool)
{
    TGeoPoint x0, x1;
    if (!LineCircleCross2(arc, p1, p2, x0, x1))
        return false;
    const TGeoPoint mid = PntMidpoint(x0, x1);
    out = VecsNotOpposite(d, UnitVector(mid, x0)) ? x0 : x1;
    return true;
}

bool LineArcCross(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc, TGeoPoint &out, int *index)
{
    if (!arc)
        return false;
    TGeoPoint at;
    const int i = nextCrossedChord(p1, p2, *arc, 1, at);
    if (i < 0)
        return false;
    if (index)
        *index = i;
    return LineCircleCrossNear(arc, p1, p2, at, out);
}

bool LineArcCrossAll(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc, TGeoPoint (&out)[2], int *indices, int &count)
{
    count = 0;
    if (!arc)
        return false;
    TGeoPoint at;
    for (int i = 1; count < 2 && (i = nextCrossedChord(p1, p2, *arc, i, at)) > 0; ++i) {
        if (indices)
            indices[count] = i;
        out[count] = at;
        LineCircleCrossNear(arc, p1, p2, at, out[count]);
        ++count;
    }
    return count > 0;
}

bool ArcChordIndex(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc, int &index)
{
    index = -1;
    // The distance from a non-finite point falls back to 0, as if it were an end of the arc.
    if (!arc || !GeoAllFinite(p1, p2))
        return false;
    TGeoPoint at;
    if (PntDistance(p2, arc->Points[ArcPointCount - 1]) < 1e-6L)
        index = ArcPointCount - 1;
    else if (PntDistance(p2, arc->Points[0]) < 1e-6L)
        index = 0;
    else
        index = nextCrossedChord(p1, p2, *arc, 1, at);
    return index != -1;
}
