#pragma once
#include "designer/geometry/GeoTypes.h"

#include <span>

// The circle that fits the points best: two least-squares passes (the centre's x, then its y
// and the radius), refined by a grid search of ±0.5 % in steps of 0.01 % on radius and centre.
// False when the first pass cannot be solved (fewer than two points, or all on one
// horizontal or vertical line), a point is not finite (radius 0, centre untouched), or a pass
// gives a negative or overflowing squared radius.
bool FitCircleLSQ(std::span<const TGeoPoint> points, double &radius, TGeoPoint &centre);
