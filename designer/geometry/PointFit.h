#pragma once
#include "designer/geometry/GeoTypes.h"

#include <span>

// The segment that fits the points best (the line with the least sum of squared distances),
// from the first to the last of their projections on it. False for fewer than two points, a
// point that is not finite, or points that all coincide.
bool FitSegmentLSQ(std::span<const TGeoPoint> points, TGeoPoint &begin, TGeoPoint &end);

// The arc of the best-fitting circle (FitCircleLSQ) that holds the points' directions from the
// centre: it leaves out the widest gap between neighbouring directions. Begin and end are the
// first and last points taken onto the circle, height the middle of the arc. False for fewer
// than three points or when no circle fits.
struct TArcFit {
    TGeoPoint Begin, End, Height, Centre;
    double Radius = 0;
};
bool FitArcLSQ(std::span<const TGeoPoint> points, TArcFit &arc);
