#pragma once
#include "designer/geometry/GeoTypes.h"

struct TSaveFrame;

// Measuring stored frame records; SvFrameOps.h scales them.

// The box of the first pointCount points of every bar record that is no mullion or transom:
// the minimum starts at 1e8 and, with ignoreZero, skips coordinates equal to 0; the maximum
// starts at 0. The minimum corner; width and height from it to the maximum.
TGeoPoint GetFrameBounds(const TSaveFrame &frame, Extended &width, Extended &height, int pointCount,
                         bool ignoreZero = true);

// Moves the frame's own bars (not its sashes'): the offset is subtracted from all twelve points
// of every bar record.
void ShiftSvFrameBars(TSaveFrame &frame, TGeoPoint offset);

// centre + (point - centre) x f / g.
TGeoPoint ScalePointAbout(TGeoPoint point, TGeoPoint centre, Extended f, Extended g);
