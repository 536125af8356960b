#pragma once
#include "designer/geometry/GeoTypes.h"

#include <cstdint>
#include <span>

// One side of an opening's contour moved inward for a sash: its corners, the opening vertices
// it comes from and, for an arc side, the offset arc.
struct TOffsetSide {
    TGeoPoint Start;
    TGeoPoint End;
    TGeoPoint SourceStart; // the opening vertex the side starts at
    TGeoPoint SourceEnd;
    uint8_t Arc = 0; // 1 for an arc side
    double Radius = 0;
    TGeoPoint Centre;
    TGeoPoint Middle;          // a point in the middle of the arc
    int32_t StartVertexId = 0; // identities of the opening vertices
    int32_t EndVertexId = 0;
};

// The side (-1, 0, +1, as SideOfLine) to which the offset contour turns: of three or more sides,
// where the second side's end lies from the first side; of one or two, where an arc side's
// middle lies from the other side; 0 for two straight sides.
int ContourTurnSide(std::span<const TOffsetSide> sides);
