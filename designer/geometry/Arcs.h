#pragma once
#include "designer/geometry/GeoTypes.h"

// Arc records: filling the polyline, arcs through three points, arc lengths.

// Fills n points (2..101) of the polyline from start to end around the arc's Centre with its
// Radius. The sweep passes the arc angle of the chord midpoint, or of Middle when keepMiddle
// is set; an arc longer than a half circle therefore needs keepMiddle and its own middle point.
// Afterwards Middle is the polyline point n / 2 and IsMajor tells whether the arc is longer
// than a half circle. The record stays as it was for n outside 2..101, a null or non-finite
// end, a circle (or kept middle) that is not finite, or a polyline beyond the extended range.
void ArcFillPoints(const TGeoPoint *start, const TGeoPoint *end, TGeoArc &arc, int n, bool keepMiddle);
void ArcMakePolyline(const TGeoPoint *start, const TGeoPoint *end, TGeoArc &arc, bool keepMiddle);
// The whole record through start, m and end, keeping m as Middle; false when no circle fits or
// an end is null.
bool ArcBy3Points(const TGeoPoint *start, const TGeoPoint *end, TGeoPoint m, TGeoArc &arc);
// The lengths are 0 for a radius that is not finite.
Extended ArcLength(const TGeoArc &arc);
// The angle of the shorter arc between two points of the circle.
Extended ArcAngleBetween(const TGeoArc &arc, TGeoPoint p, TGeoPoint q);
Extended ArcLengthBetween(const TGeoArc &arc, TGeoPoint p, TGeoPoint q);
