#pragma once
#include "platform/binary/Types.h"

#include <cstdint>

// A point or a vector.
struct TGeoPoint {
    Extended X = 0;
    Extended Y = 0;
};

// The line A·x + B·y + C = 0.
struct TGeoLine {
    Extended A = 0;
    Extended B = 0;
    Extended C = 0;
};

// An arc of a circle with its polyline of ArcPointCount points from start to end.
inline constexpr int ArcPointCount = 101;

struct TGeoArc {
    Extended Radius = 0;
    TGeoPoint Centre;
    TGeoPoint Middle; // a point of the arc between its ends
    // Polyline points with the extreme coordinates; the last one wins among equals.
    std::int32_t IdxMinX = 0;
    std::int32_t IdxMinY = 0;
    std::int32_t IdxMaxX = 0;
    std::int32_t IdxMaxY = 0;
    TGeoPoint Points[ArcPointCount];
    std::int32_t IsMajor = 0; // 1 when the arc is longer than a half circle
};
