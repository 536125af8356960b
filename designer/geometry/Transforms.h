#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/Types.h"

#include <span>

// Rotations into and out of the frame of a direction, and mirror images. A direction of
// length 0 divides by zero; callers pass non-zero directions.

// p in the frame whose x axis is d.
TGeoPoint PntToDirFrame(TGeoPoint d, TGeoPoint p);
// p turned by the angle of d.
void PntRotateByDir(TGeoPoint d, TGeoPoint &p);
void PntRotateByDir2(TGeoPoint d, TGeoPoint &p);
// Each integer point turned by the angle of d, truncated toward zero.
void TPointsRotateByDir(TGeoPoint d, std::span<vh::gdi::TPoint> points);
TGeoPoint MirrorPntInLine(const TGeoLine &l, TGeoPoint p);
// Moves p along v to its mirror image on the other side of the axis; v must not be parallel
// to the axis.
void MirrorPoint(TGeoPoint &p, TGeoPoint v, const TGeoLine &axis);
// Each point mirrored in the line through the origin with direction d.
void MirrorPntsAcrossDir(TGeoPoint d, std::span<TGeoPoint> points);
