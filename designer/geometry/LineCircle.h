#pragma once
#include "designer/geometry/GeoTypes.h"

// Crossings of lines with circles and with the polylines of arc records. A null arc gives false;
// so do a radius, centre or line point that is not finite, and arithmetic that overflows.

// Both crossings of the line with the circle of radius r about the origin.
bool LineCircleCrossAtOrigin(double r, const TGeoLine &l, TGeoPoint &x1, TGeoPoint &x2);
// The crossing of the line p1p2 with the circle of radius r about the origin nearer to q.
bool LineCircleCrossNearR(double r, TGeoPoint p1, TGeoPoint p2, TGeoPoint q, TGeoPoint &out);
// Both crossings of the line p1p2 with the arc's circle; a tangent gives one point twice.
bool LineCircleCross2(const TGeoArc *arc, TGeoPoint p1, TGeoPoint p2, TGeoPoint &x0, TGeoPoint &x1);
bool LineCircleCrossNear(const TGeoArc *arc, TGeoPoint p1, TGeoPoint p2, TGeoPoint q, TGeoPoint &out);
// The crossing on the side of d from the midpoint of the two. Callers pass majorByEnds true;
// the crossing still comes from the direction test alone.
bool LineCircleCrossDir(const TGeoArc *arc, TGeoPoint p1, TGeoPoint p2, TGeoPoint d, TGeoPoint &out, bool majorByEnds);

// The exact crossing near the first polyline chord the line crosses, and that chord's index (1..100).
bool LineArcCross(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc, TGeoPoint &out, int *index = nullptr);
// Up to two exact crossings with the chords they were found on; indices may be null.
bool LineArcCrossAll(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc, TGeoPoint (&out)[2], int *indices, int &count);
// The index of the arc end equal to p2 (100 or 0), else of the first chord the line p1p2 crosses;
// -1 and false when there is none or a point is not finite.
bool ArcChordIndex(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc, int &index);
