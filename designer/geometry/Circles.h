#pragma once
#include "designer/geometry/GeoTypes.h"

// Circles through three points and the radius, chord and height of an arc.

// True and the circle through the three points; false, centre (0, 0) and radius 0 when no
// order of the points fits the chord-slope formula, the points lie on one line or are not finite.
bool CircleBy3Points(TGeoPoint a, TGeoPoint b, TGeoPoint c, TGeoPoint &centre, Extended &radius);
// This order of the points cannot be used by CircleBySlopes (also true for points not finite).
bool CircleOrderDegenerate(TGeoPoint p1, TGeoPoint p2, TGeoPoint p3);
// The radius by the chord-slope formula; 0 with the centre (0, 0) for equal slopes, a vertical
// chord in this order, or on a fault.
Extended CircleBySlopes(TGeoPoint p1, TGeoPoint p2, TGeoPoint p3, TGeoPoint &centre);
// The height of an arc of radius r over its chord c; 0 when the chord does not fit (longer than
// the diameter, radius 0) or on a fault.
Extended ArcSagitta(Extended r, Extended c);
// The radius of the circle through a and b whose arc rises h over the chord; 0 for height 0
// (no arc) or on a fault.
Extended ArcRadiusByHeight(Extended h, TGeoPoint a, TGeoPoint b);
