#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/model/frame/MainFrame.h"

#include <cstdint>

class TImpost;

// Where the pointer tools take hold of a bar; the press, the hover test and the drag share them.

// Half the side of the square of a turning or end grip.
inline constexpr Extended GripHalfSide = 2;
// An end moved by no more than this leaves the construction unmodified.
inline constexpr Extended EndMoveTolerance = 0.001L;

// The tool of the bar's frame; none without a frame.
TToolMode ToolOf(const TImpost &bar);
// An end of the bar moved away from where it was by more than the tolerance.
bool EndsMoved(const TImpost &bar, TGeoPoint oldB, TGeoPoint oldE);
// An arc bar with its axis arc.
bool HasAxisArc(const TImpost &bar);
// The middle of the axis: the middle polyline point of an arc, Mid of a straight bar.
TGeoPoint GripCentre(const TImpost &bar);
// The turning grip 10 units from the middle toward the b side, or toward the e side.
TGeoPoint TurnGrip(const TImpost &bar, bool bSide);
// The end grip of the rotate-by-angle tool, 50 units in from b, or from e.
TGeoPoint EndGrip(const TImpost &bar, bool atB);
// (x, y) lies in the box centre ± (halfWidth, halfHeight), its corners truncated toward zero;
// the left and top edges belong to it, the right and bottom ones do not.
bool InGripBox(TGeoPoint centre, Extended halfWidth, Extended halfHeight, int32_t x, int32_t y);
// (x, y) lies in the bar's outline.
bool InOutline(const TImpost &bar, int32_t x, int32_t y);
