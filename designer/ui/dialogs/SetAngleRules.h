#pragma once
#include "designer/geometry/GeoTypes.h"

#include <optional>

class TImpost;

// The points the angle dialog turns the second of two bars by: the vertex where it meets the
// first, a point of the first bar (the angle is measured from the vertex towards it) and the
// second bar's far end.
struct TAnglePoints {
    TGeoPoint Vertex;
    TGeoPoint Reference;
    TGeoPoint Moving;
    bool VertexAtBegin = false; // the second bar's begin lies at the vertex
};

// The points for the pair, the first bar staying in place: two frame bars, a frame bar and an
// impost, or an impost attached to another that is not attached to it; none for any other pair.
std::optional<TAnglePoints> AnglePointsOf(const TImpost &first, const TImpost &second);

// The angle between the two bars at the vertex, radians (0 for a degenerate pair).
double MeasuredAngle(const TAnglePoints &points);

// Where the far end goes for the angle: its distance from the vertex kept, the direction towards
// the reference point turned by +angle.
TGeoPoint TurnedEnd(const TAnglePoints &points, double angle);

// Turns the second bar about its end at the vertex so that its far end lies at the angle; false
// when a bar attached to it cannot follow.
bool TurnSecondBar(TImpost &second, const TAnglePoints &points, double angle);
