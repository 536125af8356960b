#pragma once
#include "designer/geometry/Arcs.h"
#include "designer/geometry/tests/GeoTestSupport.h"

// The cosine of 45 degrees: the coordinates of points at 45 degrees on a unit circle.
inline const long double S = std::sqrt(0.5L);

// An arc about centre c with radius r from s to e through the middle m (keepMiddle).
inline TGeoArc MakeArc(TGeoPoint c, Extended r, TGeoPoint s, TGeoPoint e, TGeoPoint m)
{
    TGeoArc arc{};
    arc.Centre = c;
    arc.Radius = r;
    arc.Middle = m;
    ArcMakePolyline(&s, &e, arc, true);
    return arc;
}
