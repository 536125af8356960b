#include "designer/geometry/Bisectors.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/FloatFault.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/Transforms.h"

#include <cmath>

namespace {
// t or -t, whichever lies on the same side of the radius Centre→P as the reference point.
TGeoPoint orientTangent(const TGeoArc &arc, TGeoPoint P, TGeoPoint t, TGeoPoint reference)
{
    if (SideOfLine(arc.Centre, P, PntAdd(P, t)) != SideOfLine(arc.Centre, P, reference))
        return PntNeg(t);
    return t;
}
} // namespace

TGeoPoint CornerBisector(TGeoPoint A, TGeoPoint V, TGeoPoint C)
{
    if (!GeoAllFinite(A, V, C))
        return {};
    TGeoPoint s = PntAdd(UnitVector(V, A), UnitVector(V, C));
    if (PntLength(s) <= 1e-6L)
        s = VecTurnedCw(UnitVector(C, A)); // a straight corner
    else
        s = UnitVector(V, PntAdd(V, s));
    const double alpha = AngleAtVertex(A, C, V);
    const double beta = AngleAtVertex(A, PntAdd(V, s), V);
    return alpha >= beta ? s : PntNeg(s);
}

TGeoPoint SweepBisector(TGeoPoint A, TGeoPoint B, TGeoPoint C, int sign)
{
    if (!GeoAllFinite(A, B, C))
        return {};
    const TGeoPoint ba = PntSub(A, B);
    const Extended h = RelAngle(PntSub(C, B), ba, sign) * 0.5L;
    TGeoPoint v{std::cos(h), sign * std::sin(h)};
    PntRotateByDir(ba, v);
    return v;
}

TGeoPoint ArcTangentAt(const TGeoArc &arc, TGeoPoint P) { return VecTurnedCw(UnitVector(arc.Centre, P)); }

bool ArcTangentToward(const TGeoArc *arc, TGeoPoint P, TGeoPoint Q, TGeoPoint &t)
{
    if (!arc)
        return false;
    TGeoPoint reference = Q;
    int u = -1, v = -1;
    // On an arc longer than a half circle Q may lie beyond the diameter through P, where the
    // side test against Q alone points the wrong way: the polyline gives the way to go.
    if (arc->IsMajor && ArcChordIndex(arc->Centre, P, arc, u) && ArcChordIndex(arc->Centre, Q, arc, v)) {
        const TGeoPoint *pts = arc->Points;
        const int last = ArcPointCount - 1;
        TGeoPoint e;
        if (u == 0)
            e = UnitVector(pts[0], pts[1]);
        else if (u == last)
            e = UnitVector(pts[last], pts[last - 1]);
        else if (u < v)
            e = UnitVector(pts[u - 1], pts[u]);
        else
            e = UnitVector(pts[u + 1], pts[u]);
        reference = PntAdd(P, e);
    }
    t = orientTangent(*arc, P, ArcTangentAt(*arc, P), reference);
    return true;
}

bool ArcEndTangentPoint(const TGeoArc *arc, const TGeoPoint *P, TGeoPoint *T)
{
    // The distance from a non-finite point falls back to 0, as if it were an end.
    if (!arc || !P || !T || !GeoFinite(*P))
        return false;
    const int last = ArcPointCount - 1;
    TGeoPoint inner;
    bool isEnd = false;
    if (PntDistance(*P, arc->Points[last]) < 1e-7L) {
        inner = arc->Points[last - 1];
        isEnd = true;
    }
    if (PntDistance(*P, arc->Points[0]) < 1e-7L) {
        inner = arc->Points[1];
        isEnd = true;
    }
    if (!isEnd)
        return false;
    const TGeoPoint t = orientTangent(*arc, *P, ArcTangentAt(*arc, *P), PntAdd(*P, UnitVector(*P, inner)));
    *T = PntAdd(*P, t);
    return true;
}
