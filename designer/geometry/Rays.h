#pragma once
#include "designer/geometry/Contours.h"

#include <span>

// The nearest crossing ahead of O along d with the contour's segments (further than 1e-6 and
// nearer than 1e7), with the index of its segment. False for an origin or direction that is
// not finite; the arc test is false for any input that is not.
bool NearestRayHit(std::span<const TPrimInf> segments, TGeoPoint O, TGeoPoint d, TGeoPoint &hit, int &index);
// The crossing of the ray from O through O2 (direction d) with the arc of radius r about C
// from S to E through M, strictly inside the arc.
bool ArcRayHit(double r, TGeoPoint C, TGeoPoint M, TGeoPoint S, TGeoPoint E, TGeoPoint O, TGeoPoint O2, TGeoPoint d,
               TGeoPoint &hit);
