#pragma once
#include "platform/gdi/Types.h"

#include <array>
#include <optional>
#include <vector>

// Where the query builder draws a link between two panels, and which link lies under a point.

// One end of a link: its panel's left and right edges and the middle of its item's row, in canvas
// coordinates.
struct TLinkEnd {
    int Left = 0, Right = 0, Y = 0;
};

// The four points of a link's line: from the right edge of the panel standing left to the left edge
// of the other when the panels stand apart, leaving both right edges when they overlap.
std::array<vh::gdi::TPoint, 4> LinkPoints(const TLinkEnd &origin, const TLinkEnd &other);

// The first link (by index) whose band, its line and the line 8 pixels lower filled by the winding
// rule, holds the point; none when no link does.
std::optional<size_t> LinkAtPoint(const std::vector<std::array<vh::gdi::TPoint, 4>> &links, vh::gdi::TPoint point);
