#pragma once
#include "platform/gdi/Types.h"

// The plain colours the bars, markers and dimension lines are drawn in.
inline constexpr vh::gdi::Color Black = vh::gdi::RGB(0, 0, 0);
inline constexpr vh::gdi::Color Red = vh::gdi::RGB(255, 0, 0);
inline constexpr vh::gdi::Color White = vh::gdi::RGB(255, 255, 255);
