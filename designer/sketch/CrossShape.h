#pragma once
#include "designer/geometry/GeoTypes.h"

#include <cstdint>
#include <vector>

// How the crossing search sees an item: a segment, a full circle or an arc; points, ovals and
// dimensions have no crossings.
struct TCrossShape {
    enum class TKind : std::uint8_t { None, Segment, Circle, Arc };
    TKind Kind = TKind::None;
    TGeoPoint Begin; // a segment's or an arc's ends
    TGeoPoint End;
    TGeoPoint Centre; // a circle's or an arc's
    Extended Radius = 0;
    TGeoPoint Middle; // a point of the arc between its ends
    TGeoLine Line;    // a segment's line, from PrepareCrossShape
};

// Works out what the search needs of a shape more than once.
void PrepareCrossShape(TCrossShape &Shape);

// Appends the crossings of the two prepared shapes, in either order: segments by their crossing point,
// circles by the crossings of their circles; a crossing on an arc counts only within its sweep.
void AppendCrossings(const TCrossShape &A, const TCrossShape &B, std::vector<TGeoPoint> &Points);
