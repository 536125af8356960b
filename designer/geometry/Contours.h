#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/Region.h"

#include <cstdint>
#include <vector>

class TImpost;

// One segment of a contour, straight or arched. An opening's contour has one per side, in
// vertex order; its Start and End are where the neighbouring sides cut it.
struct TPrimInf {
    TGeoPoint Start{};
    TGeoPoint End{};
    TGeoPoint SideStart{};  // where the side begins: the opening's vertex (or its image)
    TGeoPoint SideEnd{};    // the same for the next vertex
    std::int32_t Kind = 0;  // 0 straight, 1 arc
    double Radius = 0;      // of an arc
    TGeoPoint Centre{};     // of an arc
    TGeoPoint Middle{};     // a point of the arc between its ends
    std::uint8_t Tag = 0;   // 2 marks an exported dimension record
    TImpost *Bar = nullptr; // the side's bar; not owned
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
