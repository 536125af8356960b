#pragma once
#include <cstdint>

// The active tool of a sketch; the window's tool buttons set the modes from dmSegment on.
enum class TDrawMode : std::uint8_t {
    dmNone = 0,      // no tool: clicks select
    dmBasePoint = 1, // the first click places the base point
    dmSegment = 2,
    dmCircle = 3,
    dmArc = 4,
    dmTrim = 5,
    dmExtend = 6,
    dmPoint = 7,
    dmLinearSize = 8,
    dmParalSize = 9,
    dmOval = 10,
    dmFillet = 11,
    dmProfile = 12,
};
