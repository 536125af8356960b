#pragma once
#include "designer/geometry/GeoTypes.h"

#include <cstdint>
#include <span>
#include <vector>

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
    TGeoPoint Middle;                 // a point in the middle of the arc
    TGeoPoint *StartVertex = nullptr; // the opening vertices' corner points, compared by address
    TGeoPoint *EndVertex = nullptr;
};

// The side (-1, 0, +1, as SideOfLine) to which the offset contour turns: of three or more sides,
// where the second side's end lies from the first side; of one or two, where an arc side's
// middle lies from the other side; 0 for two straight sides.
int ContourTurnSide(std::span<const TOffsetSide> sides);

// Joins runs of arc sides on one circle (radii and centres within 0.5) into one side, the first
// piece keeping its middle; a contour of arcs only stays as it is. A last side on the first
// side's circle is joined into the first when more than two sides remain.
void MergeOffsetArcs(std::vector<TOffsetSide> &sides);
