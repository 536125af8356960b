#pragma once
#include "designer/geometry/GeoTypes.h"

#include <array>
#include <span>

// Pieces of the detail picture of a bar: the bar turned so that its axis runs along +x.

// Each point p := centre + ((p - centre)·(c, s), (p - centre)·(-s, c)); with (c, s) the unit
// direction of the axis, the axis becomes parallel to +x.
void RotatePoints(std::span<TGeoPoint> points, Extended c, Extended s, TGeoPoint centre);

// The cut angles at the b and e ends of a straight bar's turned strip corners: |90 - φ|, φ the
// angle at the end's outermost corner between the end's other corner and the box corner below
// (above when one of them lies there). A square end gives 90, an end cut at θ to the sides θ.
struct TDetailEndAngles {
    double AtB = 90;
    double AtE = 90;
};
TDetailEndAngles DetailEndAngles(const std::array<TGeoPoint, 4> &corners);

// An angle is worth a badge unless it is within 0.1 of 0, 45, 90 or 180.
bool DetailEndAngleShown(double angle);
