#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/Region.h"

#include <cstdint>
#include <vector>

// One segment of a contour, straight or arched.
struct TPrimInf {
    TGeoPoint Start;
    TGeoPoint End;
    std::int32_t Kind = 0; // 0 straight, 1 arc
    double Radius = 0;     // of an arc
    TGeoPoint Centre;      // of an arc
    TGeoPoint Middle;      // a point of the arc between its ends
};

// A contour as its list of segments.
struct TContour {
    std::vector<TPrimInf> Segs;
    int Count() const { return static_cast<int>(Segs.size()); }
};

// Reorders the segments into one chain, each Start the previous End: a segment may be turned
// round (an arc keeps its circle and middle point), and a gap to the nearest remaining end is
// closed by a new straight segment. Segments with no end within 1e7 of the chain are appended
// unchanged, and so are segments whose ends are not finite. A null contour is left alone.
void ChainContour(TContour *contour);
// The polygon region (winding fill) of the contour, arcs by their 101-point polylines. A start
// point that is not finite is left out, and an arc without a finite circle counts as straight.
vh::gdi::Region ContourToRegion(const TContour *contour);
