#pragma once
#include "designer/geometry/GeoTypes.h"

// Bisectors of corners and tangents of arcs.

// The unit bisector of the corner A-V-C; for a straight corner the direction from C to A
// turned a quarter turn clockwise; (0, 0) for coincident points or points not finite.
TGeoPoint CornerBisector(TGeoPoint A, TGeoPoint V, TGeoPoint C);
// The unit vector halving the angle swept from B→A to B→C, counter-clockwise for sign +1 and
// clockwise for -1; it may point into the reflex side. (0, 0) for points not finite.
TGeoPoint SweepBisector(TGeoPoint A, TGeoPoint B, TGeoPoint C, int sign);
// The tangent at P: the radial unit vector turned a quarter turn clockwise.
TGeoPoint ArcTangentAt(const TGeoArc &arc, TGeoPoint P);
// The unit tangent at P oriented along the arc toward Q; false only for a null arc.
bool ArcTangentToward(const TGeoArc *arc, TGeoPoint P, TGeoPoint Q, TGeoPoint &t);
// When P is an end of the arc: T = P + the unit tangent at P pointing into the arc.
// False, with T unchanged, when P is no end (a point that is not finite is none) or is null.
bool ArcEndTangentPoint(const TGeoArc *arc, const TGeoPoint *P, TGeoPoint *T);
