#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/geometry/Contours.h"

#include <deque>
#include <memory>

class TShpros;

// What the picture stream and the automation picture of an opening share.

// How the pictures of an opening treat an arc side of a contour: sampled by 50 points from its
// start to the next side's start.
inline constexpr int StreamArcPoints = 50;

// One contour side as the pictures treat it: the arc polyline from its start to the next side's
// start, and the arc's height over its chord in millimetres; no arc for a straight side.
struct TStreamSide {
    std::unique_ptr<TGeoArc> Arc;
    double Height = 0;
};

TStreamSide StreamSideOf(const TPrimInf &seg, const TPrimInf &next, double scale);
// The muntin points that take part in a picture's dimension lines: each free junction, and for
// a junction on the contour that ends a single bar running to the contour again, where the bar's
// line leaves the box boxMin-boxMax (the crossing nearer to the junction).
void AddMuntinPoints(const TShpros &set, TGeoPoint boxMin, TGeoPoint boxMax, std::deque<TGeoPoint> &points);
