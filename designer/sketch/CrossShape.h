#pragma once
#include "designer/geometry/GeoTypes.h"

#include <cstdint>
#include <optional>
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

// A prepared shape with the box its crossings lie in, widened by the crossing search's tolerance.
struct TCrossBox {
    TCrossShape Shape;
    Extended Left, Right, Bottom, Top;
};

// The box of a prepared shape; none for a shape that crosses nothing (no kind, or not finite).
std::optional<TCrossBox> CrossBoxOf(const TCrossShape &Shape);

// Appends the crossings of every pair of the shapes, each pair once. Only shapes whose boxes
// overlap are compared (a sweep along x), so the work follows the crossings, not the pairs.
void AppendEveryCrossing(std::vector<TCrossBox> &Boxes, std::vector<TGeoPoint> &Points);
