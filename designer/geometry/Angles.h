#pragma once
#include "designer/geometry/GeoTypes.h"

#include <numbers>

// Polar angles run from +x toward +y, arc angles from +y toward -x; both in [0, 2π). The point
// at arc angle t on a circle about c with radius R is c + (-R·sin t, R·cos t). A vector that is
// not finite has angle 0.

constexpr Extended GeoPi = std::numbers::pi_v<Extended>;

Extended PntPolarAngle(TGeoPoint v);
// The polar angle of (v.X, s·v.Y), s = +1 or -1.
Extended PntPolarAngleSigned(TGeoPoint v, int s);
Extended PntAngleY(TGeoPoint v);
// The arc angle of p seen from the centre c.
Extended ArcAngleAbout(TGeoPoint c, TGeoPoint p);
// The angle from d to p, counter-clockwise for s = +1.
Extended RelAngle(TGeoPoint p, TGeoPoint d, int s);
// +1 when p2 - v is reached before p1 - v turning counter-clockwise from r - v, else -1.
int CompareRelAngles(TGeoPoint r, TGeoPoint p1, TGeoPoint v, TGeoPoint p2);
// The unsigned angle between v→a and v→b in [0, π]; 0 for a degenerate leg or a fault.
double AngleAtVertex(TGeoPoint a, TGeoPoint b, TGeoPoint v);
double AngleAtVertexDeg(TGeoPoint a, TGeoPoint b, TGeoPoint v);
// The directed angle in degrees [0, 360) from v→a to v→b.
double AngleAtVertexDeg360(TGeoPoint a, TGeoPoint b, TGeoPoint v, bool clockwise);
