#pragma once
#include "designer/geometry/GeoTypes.h"

// The circle x² + y² + d·x + e·y + f = 0 through three points, as the arched shapes have always
// built it: three pairings of the points are tried, and only exactly equal coordinates, exactly
// collinear points or d² + e² − 4f ≤ 0 make it fail. No tolerance: a nearly flat arch is a circle.
namespace vh::shapes {

bool circleThrough(TGeoPoint a, TGeoPoint b, TGeoPoint c, TGeoPoint &centre, Extended &radius);

} // namespace vh::shapes
