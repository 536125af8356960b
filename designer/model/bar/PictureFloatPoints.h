#pragma once
#include "designer/geometry/GeoTypes.h"

// A point of a picture stream as it is stored: two float32 coordinates. The marks, numbers and
// size marks of a construction picture are taken to floats first and mapped in float arithmetic,
// unlike bar outlines (TPictureTransform::Map), which are mapped first.
struct TFloatPoint {
    float X = 0;
    float Y = 0;
    friend bool operator==(const TFloatPoint &, const TFloatPoint &) = default;
};

TFloatPoint MakeFloatPoint(TGeoPoint p);
TFloatPoint FloatPointSub(TFloatPoint a, TFloatPoint b);
// Both coordinates divided by the value; a value of 0 leaves them as they are.
TFloatPoint FloatPointDiv(TFloatPoint p, double value);
