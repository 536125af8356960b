#pragma once
#include "designer/geometry/GeoTypes.h"

// Sweeps of arcs, points on arcs and the parts of an arc between two points. Angles are arc
// angles in [0, 2π); n is the number of polyline points in use (101 for every arc record). The
// tests are false, and the searches fail, for values that are not finite and n outside 2..101.

// x lies in the sweep from a1 to a2 that contains m, ends included (excluded for the open test).
bool AngleInSweep(Extended a1, Extended a2, Extended m, Extended x);
bool AngleInSweepOpen(Extended a1, Extended a2, Extended m, Extended x);
bool PntInArcSweep(TGeoPoint start, TGeoPoint middle, TGeoPoint end, TGeoPoint centre, TGeoPoint p);
// Within 1 of the arc's circle and inside the sweep from Points[0] to Points[n - 1] through Middle.
bool PntOnArc(const TGeoArc *arc, int n, TGeoPoint p);

// In m, the point of the arc midway by angle between the radial lines through p1 and p2.
bool ArcMidBetween(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc, int n, TGeoPoint &m, bool keepMiddle);
// The crossing of the line through c and q with the arc's circle that lies in the arc's sweep.
bool ArcRadialPoint(const TGeoArc *arc, int n, TGeoPoint c, TGeoPoint q, TGeoPoint &x);
// The polyline point halfway by index between the chords of the radial lines through p1 and p2.
bool ArcMidByIndex(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc, TGeoPoint &m);
// The arc record of the part of the arc from p1 to p2.
bool SubArc(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc, TGeoArc &part);
// 0 when the part cannot be built.
Extended SubArcLength(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc);
