#pragma once
// The axis frame of a bar and the lines parallel to its axis, which the wooden bar's milling,
// joint and end geometry all measure from.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"

// Unit direction d from b to e, normal n = (d.y, -d.x), midpoint m.
struct TAxisFrame {
    TGeoPoint D, N, M;
};

inline TAxisFrame AxisOf(const TImpost &bar)
{
    const TGeoPoint d = UnitVector(bar.b, bar.e);
    return {d, VecTurnedCw(d), PntMidpoint(bar.b, bar.e)};
}

// The point of the line parallel to the axis at that distance on side 1 (towards minus n) or
// side 2, beside the midpoint.
inline TGeoPoint ParallelPoint(const TAxisFrame &a, bool side2, Extended distance)
{
    return side2 ? PntAdd(a.M, PntScale(a.N, distance)) : PntSub(a.M, PntScale(a.N, distance));
}

inline TGeoLine ParallelAt(const TAxisFrame &a, bool side2, Extended distance)
{
    const TGeoPoint p = ParallelPoint(a, side2, distance);
    return LineByPoints(p, PntAdd(p, a.D));
}
