#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/Types.h"

#include <span>

// Rotations into and out of the frame of a direction, and mirror images. A direction of
// length 0 or not finite turns nothing; a point that is not finite, or a fault, gives (0, 0).

// p in the frame whose x axis is d.
TGeoPoint PntToDirFrame(TGeoPoint d, TGeoPoint p);
// p turned by the angle of d.
void PntRotateByDir(TGeoPoint d, TGeoPoint &p);
void PntRotateByDir2(TGeoPoint d, TGeoPoint &p);
// Each integer point turned by the angle of d, truncated toward zero.
void TPointsRotateByDir(TGeoPoint d, std::span<vh::gdi::TPoint> points);
TGeoPoint MirrorPntInLine(const TGeoLine &l, TGeoPoint p);
// Moves p along v to its mirror image on the other side of the axis. When v is parallel to the
// axis (or v or the axis is not finite) there is no image and p stays.
void MirrorPoint(TGeoPoint &p, TGeoPoint v, const TGeoLine &axis);
// Each point mirrored in the line through the origin with direction d; none for a zero d.
void MirrorPntsAcrossDir(TGeoPoint d, std::span<TGeoPoint> points);
