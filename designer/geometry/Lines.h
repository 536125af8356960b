#pragma once
#include "designer/geometry/GeoTypes.h"

// Lines through two points, their crossings and the point tests of the kernel.

// Normalised: A² + B² = 1; a slanted line has C <= 0, an axis-parallel one is (1, 0, -x) or
// (0, 1, -y) whatever the sign of the coordinate. (0, 0, 0), which crosses nothing, for a point
// that is not finite or on a fault.
TGeoLine LineByPoints(TGeoPoint p1, TGeoPoint p2);
// A·p.X + B·p.Y + C: the signed distance for a normalised line; 0 on a fault.
Extended LineValueAt(TGeoPoint p, const TGeoLine &l);
// False for a point or line that is not finite.
bool PntOnLine(TGeoPoint p, const TGeoLine &l);
// The unit direction (B, -A) / |(A, B)|; (0, 0) for a line that is not finite or has A = B = 0.
TGeoPoint LineDirection(const TGeoLine &l);
// LineDirection of a vector taken as a line's (A, B): v turned a quarter turn clockwise, unit length.
TGeoPoint VecTurnedCw(TGeoPoint v);
// False and (0, 0) for parallel lines, lines that are not finite, or a crossing beyond the
// extended range.
bool LinesCross(const TGeoLine &l1, const TGeoLine &l2, TGeoPoint &out);
// The point where the segment q1–q2 meets the line; out is left alone when it does not. The
// tests below are false for points that are not finite (SideOfLine excepted).
bool SegLineCross(const TGeoLine &l, TGeoPoint q1, TGeoPoint q2, TGeoPoint &out);
// The same with the segment's own line, LineByPoints(q1, q2), worked out by the caller.
bool SegLineCross(const TGeoLine &l, TGeoPoint q1, TGeoPoint q2, const TGeoLine &q, TGeoPoint &out);
bool SegCrossLineByPoints(TGeoPoint p1, TGeoPoint p2, TGeoPoint q1, TGeoPoint q2, TGeoPoint &out);
bool PntOnSegment(TGeoPoint p, TGeoPoint a, TGeoPoint b);
// p between q and r on one straight line.
bool PntBetween(TGeoPoint p, TGeoPoint q, TGeoPoint r);
// The corner at p between q and r is straight or of 120 degrees.
bool CornerIs180Or120(TGeoPoint p, TGeoPoint q, TGeoPoint r);
// +1 on the clockwise side of a→b (y up), -1 on the other, 0 on the line; +1 when a = b.
int SideOfLine(TGeoPoint a, TGeoPoint b, TGeoPoint p);
bool UnitVecsParallel(TGeoPoint u, TGeoPoint v);
bool VecsNotOpposite(TGeoPoint u, TGeoPoint v);
