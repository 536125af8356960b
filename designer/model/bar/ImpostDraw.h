#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/Types.h"

// Display switches of the design window's debug panel, global to the program.
extern bool DrawAxesSwitch; // "Осевые": axes and corner labels; off at start
extern bool DrawBarsSwitch; // off while "Не рисов. импоста" is ticked

// The whole-pixel box around p: its coordinates minus and plus half the size, truncated.
vh::gdi::TRect RectAround(TGeoPoint p, int size);
