#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/DrawingObjects.h"

#include <array>
#include <span>
#include <vector>

// Pieces of the detail picture of a bar: the bar turned so that its axis runs along +x.

// A box of the picture, grown element by element.
struct TDetailBox {
    Extended MinX = 0;
    Extended MinY = 0;
    Extended MaxX = 0;
    Extended MaxY = 0;
    Extended Width() const { return MaxX - MinX; }
    Extended Height() const { return MaxY - MinY; }
    Extended MidX() const { return (MinX + MaxX) / 2; }
    Extended MidY() const { return (MinY + MaxY) / 2; }
};

// The bounding box of the points; (0, 0, 0, 0) for none.
TDetailBox BoxOfPoints(std::span<const TGeoPoint> points);
// The box grown to take in (x1, y1, x2, y2).
void BoxUnion(TDetailBox &box, Extended x1, Extended y1, Extended x2, Extended y2);

// Copies of a bar's points b .. DimPntE (by PointByIndex numbering), then OverlapB1 and OverlapE2.
using TDetailCopy = std::array<TGeoPoint, 13>;
namespace DetailPnt {
enum : int { B = 0, E, Mid, B1, B2, E1, E2, OverlapB2, OverlapE1, DimPntB, DimPntE, OverlapB1, OverlapE2 };
}

// The two fonts of a detail picture: horizontal text and the text of vertical dimension lines.
struct TDetailFonts {
    vh::gdi::Font Horizontal;
    vh::gdi::Font Vertical;
};

// The layout of a bar's last detail picture, kept by the bar from the measuring to the drawing
// pass and cleared when a picture starts. Coordinates are those of the turned picture.
struct TDetailLayout {
    uint8_t Drawing = 0;    // 1 draw, 0 measure only
    TGeoPoint Centre;       // the bar is turned about it
    TGeoPoint Dir{1, 0};    // by the unit vector (c, s)
    // The strip's source corners (b2, e1, e2, b1 or the sash bar's overlap corners) and the
    // strip's corners in the same order.
    std::array<TGeoPoint, 4> Source{};
    std::array<TGeoPoint, 4> Strip{};
    TDetailBox CornerBox; // of the source corners
    TDetailBox StripBox;  // the corner box with the picture's strip height
    TDetailBox Extent;    // everything laid out so far
    // The turned outline arcs of an arc bar.
    std::vector<TGeoPoint> ArcB1E2;
    std::vector<TGeoPoint> ArcE1B2;
    bool SashMarks = false;
    bool AngleB = false;
    bool AngleE = false;
    bool AngleAny = false;
    bool Label = false;
    bool Arrow = false;
    int BadgeB = 0; // diameters of the angle badges, 0 while measuring
    int BadgeE = 0;
};

// Each point p := centre + ((p - centre)·(c, s), (p - centre)·(-s, c)); with (c, s) the unit
// direction of the axis, the axis becomes parallel to +x.
void RotatePoints(std::span<TGeoPoint> points, Extended c, Extended s, TGeoPoint centre);

// The cut angles at the b and e ends of a straight bar's turned strip corners: |90 - φ|, φ the
// angle at the end's outermost corner between the end's other corner and the box corner below
// (above when one of them lies there). A square end gives 90, an end cut at θ to the sides θ.
struct TDetailEndAngles {
    double AtB = 90;
    double AtE = 90;
};
TDetailEndAngles DetailEndAngles(const std::array<TGeoPoint, 4> &corners);

// The cut angles at the ends of an arc bar: at each end the angle between the end edge and the
// radius of the outer arc through the end's outer corner, shown as |90 - φ| like a straight end.
TDetailEndAngles DetailArcEndAngles(const TGeoArc &b1e2, const TGeoArc &e1b2, TGeoPoint b1, TGeoPoint b2,
                                    TGeoPoint e1, TGeoPoint e2);

// An angle is worth a badge unless it is within 0.1 of 0, 45, 90 or 180.
bool DetailEndAngleShown(double angle);
