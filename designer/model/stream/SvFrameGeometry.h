#pragma once
#include "designer/geometry/GeoTypes.h"

struct TSaveFrame;

// Measuring stored frame records; SvFrameOps.h scales them.

// The box of the first pointCount points of every bar record that is no mullion or transom:
// the minimum ignores coordinates equal to 0 (starting at 1e8), the maximum starts at 0. The
// minimum corner; width and height from it to the maximum.
TGeoPoint GetFrameBounds(const TSaveFrame &frame, Extended &width, Extended &height, int pointCount);

// Moves the frame's own bars (not its sashes'): the offset is subtracted from all twelve points
// of every bar record.
void ShiftSvFrameBars(TSaveFrame &frame, TGeoPoint offset);

// centre + (point - centre) x f / g.
TGeoPoint ScalePointAbout(TGeoPoint point, TGeoPoint centre, Extended f, Extended g);
