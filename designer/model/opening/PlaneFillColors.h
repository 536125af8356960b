#pragma once

#include "platform/gdi/Types.h"

// Fill colours of an opening shared by its drawing and its decor layout.
inline constexpr vh::gdi::Color PlaneSelectedFill = 11187455;
inline constexpr vh::gdi::Color PlaneFillingFill = 13158600;
