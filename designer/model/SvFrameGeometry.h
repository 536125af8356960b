#pragma once
#include "designer/geometry/GeoTypes.h"

struct TSaveFrame;

// Geometry of stored frame records, changed in place.

// Divides the x (or y) of the twelve points of every bar record by the divisor, in the record
// and all its sashes; arcs, openings and muntin layouts keep their values.
void ScaleSvFrameX(TSaveFrame &frame, Extended divisor);
void ScaleSvFrameY(TSaveFrame &frame, Extended divisor);
// The box of the first pointCount points of every bar record that is no mullion or transom:
// the minimum ignores coordinates equal to 0 (starting at 1e8), the maximum starts at 0. The
// minimum corner; width and height from it to the maximum.
TGeoPoint GetFrameBounds(const TSaveFrame &frame, Extended &width, Extended &height, int pointCount);
