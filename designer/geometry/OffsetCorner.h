#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/Region.h"

// Corners of bar outlines: a contour corner moved inward by the widths of its two bars.

// points = {P0, V, P2}: edge 1 runs from V to P0, edge 2 from V to P2. arcs[i] is the arc of
// edge i + 1, or null for a straight edge; widths[i] its bar width. A straight edge moves
// parallel to itself, an arched one becomes a concentric circle, each by its own width. With a
// region the corner is moved to the region's side of V. (0, 0) when the moved edges do not meet
// or a point, width or arc circle is not finite.
TGeoPoint OffsetCornerPoint(const TGeoPoint (&points)[3], const TGeoArc *const (&arcs)[2],
                            const Extended (&widths)[2], const vh::gdi::Region *region);
// P moved by r perpendicular to the direction Q→R, to the side nearer S.
bool OffsetPntToward(double r, TGeoPoint P, TGeoPoint Q, TGeoPoint R, TGeoPoint S, TGeoPoint &out);
