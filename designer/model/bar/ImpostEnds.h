#pragma once
// Small helpers of the bar's joint and dimension code: the corner fields of one end and lines
// and circles given by a point and a direction or a centre and a radius.
#include "designer/geometry/GeoTypes.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"

// The outline corners of one end and the overlap corners beside them.
struct TEndCorners {
    TGeoPoint *Corner1; // b1 or e1
    TGeoPoint *Corner2; // b2 or e2
    TGeoPoint *Overlap1; // beside corner 1: OverlapB1 or OverlapE1
    TGeoPoint *Overlap2; // beside corner 2: OverlapB2 or OverlapE2
};

inline TEndCorners EndCornersOf(TImpost &bar, bool atBegin)
{
    if (atBegin)
        return {&bar.b1, &bar.b2, &bar.OverlapB1, &bar.OverlapB2};
    return {&bar.e1, &bar.e2, &bar.OverlapE1, &bar.OverlapE2};
}

// p + d·s.
inline TGeoPoint Along(TGeoPoint p, TGeoPoint d, Extended s)
{
    return PntAdd(p, PntScale(d, s));
}

// The line through p with direction d.
inline TGeoLine LineAlong(TGeoPoint p, TGeoPoint d)
{
    return LineByPoints(p, PntAdd(p, d));
}

// The crossing of the two lines into target; target stays when they do not cross.
inline bool AssignCross(const TGeoLine &l1, const TGeoLine &l2, TGeoPoint &target)
{
    TGeoPoint x;
    if (!LinesCross(l1, l2, x))
        return false;
    target = x;
    return true;
}

// A bare circle for the crossing routines: centre and radius, the rest zero.
inline TGeoArc CircleAbout(TGeoPoint centre, Extended radius, int32_t isMajor = 0)
{
    TGeoArc circle{};
    circle.Centre = centre;
    circle.Radius = radius;
    circle.IsMajor = isMajor;
    return circle;
}

// The direction of a strip of width w whose two sides pass through two opposite corners, the
// reference corner on the side given by turn (+1 the b1-e2 side, -1 the b2-e1 side). None when
// the corners are not farther apart than the width.
bool DiagonalStripDir(TGeoPoint reference, TGeoPoint other, Extended w, int turn, TGeoPoint &d);

// The unit direction of a bar's axis from b to e.
inline TGeoPoint AxisDir(const TImpost &bar)
{
    return UnitVector(bar.b, bar.e);
}
