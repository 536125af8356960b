#pragma once
#include "designer/geometry/GeoTypes.h"

#include <cstdint>

class TImpost;

// One stretch of a bar's long side between the bars that abut on it. The points are those of the
// bars that hold them.
struct TSideSeg {
    TGeoPoint *PStart = nullptr;
    TGeoPoint *PEnd = nullptr;
    TImpost *BarStart = nullptr; // the bar whose side is taken at the start
    TImpost *BarEnd = nullptr;
    TImpost *Bar = nullptr;      // the bar whose side is segmented
    TImpost *NbStart = nullptr;  // the abutting bar at the start (the bar itself for a side's first)
    TImpost *NbEnd = nullptr;    // the abutting bar at the end (none for a side's last)
    int32_t CodeStart = 0;       // 1 b1, 2 e2, 3 b2, 4 e1 of the bar that owns PStart; 0 no corner
    int32_t CodeEnd = 0;
};

// An end that touches the segmented bar: an abutting bar's end (or the bar's own end), or the end
// of a bar of which the segmented bar is a corner neighbour.
struct TEndEntry {
    enum : int32_t { AbuttingEnd = 0, CornerNeighbourEnd = 4 };

    TImpost *Bar = nullptr;
    TGeoPoint *Point = nullptr; // Bar's b or e
    int32_t Kind = 0;
    uint8_t AtBegin = 0;
};
