#pragma once
#include "designer/geometry/GeoTypes.h"

#include <vector>

// Distances, projections, shifted lines and the small tests of the kernel.

// The signed distance from P to the segment along the perpendicular, positive on the clockwise
// side of A→B; 1e9 when the perpendicular from P misses the segment (always for a segment of
// length 0) or a point is not finite.
Extended DistToLineSigned(TGeoPoint P, TGeoPoint A, TGeoPoint B);
// 1e9 as well when an input is not finite.
Extended DistToCircle(TGeoPoint P, TGeoPoint C, double r);
// Within 1 of the segment, measured along x or along y.
bool PntNearSegment(TGeoPoint P, TGeoPoint A, TGeoPoint B);
bool SegOnLine(TGeoPoint P1, TGeoPoint P2, const TGeoLine &l);
// The segments A1A2 and B1B2 each cross the other's line; out is the crossing.
bool SegmentsCross(TGeoPoint A1, TGeoPoint A2, TGeoPoint B1, TGeoPoint B2, TGeoPoint &out);
// Parallel or opposite within 0.001 after scaling both to unit length; false for a zero vector.
bool VecsParallelLoose(TGeoPoint a, TGeoPoint b);
bool PntIsValid(TGeoPoint p);

TGeoPoint LineNormal(const TGeoLine &l);
TGeoPoint ProjectPntOnLine(const TGeoLine &l, TGeoPoint P);
// The line moved by v; l needs A or B non-zero. (0, 0, 0) for a line that is not finite.
TGeoLine LineShift(const TGeoLine &l, TGeoPoint v);

// Appends the crossings of the segment A–B with the circle of radius r about C; true when
// the list holds any point afterwards, false without a crossing.
bool SegCircleCrossCollect(double r, TGeoPoint C, TGeoPoint A, TGeoPoint B, std::vector<TGeoPoint> &points);
// The scale that fits a picture of a × b into d × e, applied to c: c·e / b when a / b >= d / e,
// else c·d / a; 0 for sizes of 0 or on a fault.
double FitScale(double a, double b, double c, double d, double e);
