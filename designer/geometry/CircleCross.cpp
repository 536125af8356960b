#include "designer/geometry/CircleCross.h"

#include "designer/geometry/FloatFault.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Points.h"

#include <cmath>
#include <utility>

namespace {
TGeoPoint swapped(TGeoPoint p) { return {p.Y, p.X}; }

// Eliminates x: the common chord is x = h - g·y; dx = 2·x2 - 2·x1 must not be 0.
bool crossByChord(TGeoPoint c1, Extended r1, TGeoPoint c2, Extended r2, TGeoPoint &p1, TGeoPoint &p2)
{
    FloatFaultWatch watch;
    const Extended x1 = c1.X, y1 = c1.Y, x2 = c2.X, y2 = c2.Y;
    const Extended dx = 2 * x2 - 2 * x1;
    const Extended h = (r1 * r1 - r2 * r2 - x1 * x1 + x2 * x2 - y1 * y1 + y2 * y2) / dx;
    const Extended g = (2 * y2 - 2 * y1) / dx;
    // A quarter of the discriminant of the quadratic in y.
    const Extended S = -2 * y1 * g * x1 + 2 * y1 * h * g - g * g * y1 * y1 + g * g * r1 * r1 - h * h - x1 * x1
        + 2 * h * x1 + r1 * r1;
    if (!(S >= 0))
        return false;
    const Extended root = std::sqrt(static_cast<double>(S));
    TGeoPoint x1st, x2nd;
    x1st.Y = (2 * root + 2 * y1 - 2 * g * x1 + 2 * h * g) / (2 * (g * g + 1));
    x2nd.Y = (2 * y1 - 2 * g * x1 + 2 * h * g - 2 * root) / (2 * (g * g + 1));
    x1st.X = h - x1st.Y * g;
    x2nd.X = h - x2nd.Y * g;
    if (watch.faulted(x1st, x2nd))
        return false;
    p1 = x1st;
    p2 = x2nd;
    return true;
}

bool sameCentre(TGeoPoint c1, TGeoPoint c2) { return PntDistance(c1, c2) < 1e-7L; }
} // namespace

bool CirclesCross(TGeoPoint c1, Extended r1, TGeoPoint c2, Extended r2, TGeoPoint &p1, TGeoPoint &p2)
{
    if (!GeoAllFinite(c1, r1, c2, r2))
        return false;
    // Centres all but straight above one another would divide by a dx of rounding noise: they
    // take the exchanged form as centres with one x do.
    const Extended dx = c2.X - c1.X, dy = c2.Y - c1.Y;
    if (dx != 0 && GeoAbs(dx) > 1e-9L * GeoAbs(dy))
        return crossByChord(c1, r1, c2, r2, p1, p2);
    if (c1.Y == c2.Y)
        return false;
    // The centres share x: the same with x and y exchanged.
    TGeoPoint s1, s2;
    if (!crossByChord(swapped(c1), r1, swapped(c2), r2, s1, s2))
        return false;
    p1 = swapped(s1);
    p2 = swapped(s2);
    return true;
}

bool ArcCirclesCross(const TGeoArc *a1, const TGeoArc *a2, TGeoPoint &p1, TGeoPoint &p2)
{
    return a1 && a2 && CirclesCross(a1->Centre, a1->Radius, a2->Centre, a2->Radius, p1, p2);
}

bool CirclesCrossNear(TGeoPoint c1, Extended r1, TGeoPoint c2, Extended r2, TGeoPoint q, TGeoPoint &p)
{
    if (!GeoAllFinite(c1, r1, c2, r2, q))
        return false;
    if (sameCentre(c1, c2)) {
        const Extended dr = std::fabs(r1 - r2);
        if (dr > 1e-6L)
            return false;
        if (dr < 1e-6L) {
            // One circle: q moved radially onto it, computed about the origin.
            const TGeoPoint rel = PntSub(q, c1);
            TGeoPoint x;
            if (!LineCircleCrossNearR(static_cast<double>(r1), rel, PntAdd(rel, UnitVector(q, c1)), rel, x))
                return false;
            p = PntAdd(x, c1);
            return true;
        }
    }
    TGeoPoint x1, x2;
    if (!CirclesCross(c1, r1, c2, r2, x1, x2))
        return false;
    p = PntDistance(q, x1) < PntDistance(q, x2) ? x1 : x2;
    return true;
}

bool ArcCirclesCrossNear(const TGeoArc *a1, const TGeoArc *a2, TGeoPoint q, TGeoPoint &p)
{
    if (!a1 || !a2 || !GeoAllFinite(a1->Centre, a1->Radius, a2->Centre, a2->Radius, q))
        return false;
    if (sameCentre(a1->Centre, a2->Centre) && std::fabs(a1->Radius - a2->Radius) < 1e-6L)
        return LineCircleCrossNear(a1, q, PntAdd(q, UnitVector(q, a1->Centre)), q, p);
    return CirclesCrossNear(a1->Centre, a1->Radius, a2->Centre, a2->Radius, q, p);
}

TGeoPoint CircleCrossNearDir(double r, TGeoPoint P, TGeoPoint D, TGeoPoint Q)
{
    TGeoArc circle{};
    circle.Centre = P;
    circle.Radius = r;
    if (!GeoFinite(P))
        return {};
    // The line runs through the centre, so both crossings exist; without a direction, P stays.
    TGeoPoint x = P;
    if (!GeoFinite(D))
        return x;
    LineCircleCrossNear(&circle, P, PntAdd(P, D), Q, x);
    return x;
}

bool PntOnArcCircle(TGeoPoint p, const TGeoArc &arc)
{
    // A non-finite distance would fall back to 0 and put the point on any small circle.
    if (!GeoAllFinite(p, arc.Centre, arc.Radius))
        return false;
    const double d = static_cast<double>(PntDistance(p, arc.Centre));
    return std::fabs(d - arc.Radius) < 1;
}

bool ArcCircleHasPnt(const TGeoArc *arc, TGeoPoint p) { return arc && PntOnArcCircle(p, *arc); }
