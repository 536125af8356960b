#pragma once
#include "designer/geometry/GeoTypes.h"

// Crossings of two circles and the points of a circle nearest to a reference.

// Both crossings, the one with the larger y first (the larger x when the centres share x);
// false when the circles do not meet or share their centre, are not finite, or overflow.
bool CirclesCross(TGeoPoint c1, Extended r1, TGeoPoint c2, Extended r2, TGeoPoint &p1, TGeoPoint &p2);
bool ArcCirclesCross(const TGeoArc *a1, const TGeoArc *a2, TGeoPoint &p1, TGeoPoint &p2);
// The crossing nearest to q; for one and the same circle, the point of it nearest to q.
bool CirclesCrossNear(TGeoPoint c1, Extended r1, TGeoPoint c2, Extended r2, TGeoPoint q, TGeoPoint &p);
bool ArcCirclesCrossNear(const TGeoArc *a1, const TGeoArc *a2, TGeoPoint q, TGeoPoint &p);
// P + r·u or P - r·u (u the unit vector of D), whichever is nearer to Q; P when r or D is not
// finite, (0, 0) when P is not.
TGeoPoint CircleCrossNearDir(double r, TGeoPoint P, TGeoPoint D, TGeoPoint Q);
// Within 1 drawing unit of the arc's circle; false for a point or circle that is not finite.
bool PntOnArcCircle(TGeoPoint p, const TGeoArc &arc);
bool ArcCircleHasPnt(const TGeoArc *arc, TGeoPoint p);
