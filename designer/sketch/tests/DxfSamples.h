#pragma once
#include "designer/geometry/Contours.h"

#include <vector>

// A rectangle of drawing coordinates (y down) with its top-left corner at (0, 0), clockwise on
// screen from that corner.
inline std::vector<TPrimInf> DxfRectangle(double w, double h)
{
    const TGeoPoint corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    std::vector<TPrimInf> segs(4);
    for (size_t i = 0; i < 4; ++i) {
        segs[i].Start = corners[i];
        segs[i].End = corners[(i + 1) % 4];
    }
    return segs;
}
