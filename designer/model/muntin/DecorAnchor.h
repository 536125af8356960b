#pragma once
#include "designer/geometry/GeoTypes.h"

#include <cstdint>

class TImpost;

// A point that the decor dimension chains of an opening measure to: an end or arc middle of a
// decorative bar (owned by the bar), or a light-contour corner (owned by the opening).
struct DecorAnchor {
    TGeoPoint *Point = nullptr; // not owned
    TImpost *Bar = nullptr;     // the decorative bar of the point; none for a contour corner
    int32_t Reserved = 0;
};
