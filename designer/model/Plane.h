#pragma once
#include "designer/core/ProfileRecord.h"
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/Region.h"

#include <QList>
#include <cstdint>
#include <memory>

class TImpost;
class TMainFrame;

// One corner of an opening: an outline corner that belongs to a bar, and the bar along whose
// inner edge the side from this corner to the next one runs.
struct TPlaneVertex {
    TGeoPoint *Corner = nullptr;
    TImpost *SideBar = nullptr;
};

// An opening of a frame, closed on every side by bars: the field that takes glass, a filling or
// a sash. Its vertices point at the bars' corners, so every measure follows the bars when they
// move; the frame finds its openings again after every change of its bars.
class TPlane {
public:
    TPlane(TMainFrame *owner, const TProfileRecord &profile);
    virtual ~TPlane();
    TPlane(const TPlane &) = delete;
    TPlane &operator=(const TPlane &) = delete;

    void AddVertex(TGeoPoint *corner, TImpost *sideBar);

    // Some vertex lies within 0.01 of the point in x and y.
    bool HasVertexAt(TGeoPoint p) const;
    // Two or more vertices of this opening have a vertex of the other within 0.001.
    bool SharesVertices(const TPlane *other) const;
    // Both points lie on one side: within 0.001 of a side's line, or of the circle of an arc
    // side's outline arc.
    bool SideContainsPoints(TGeoPoint p1, TGeoPoint p2) const;
    // A sash of the owner frame sits in this opening.
    bool HasSash() const;

    // The vertex polygon, arc sides followed along their bars' arcs (winding fill).
    vh::gdi::Region GetVertexRegion() const;
    // Whether the whole-pixel point lies in the opening.
    bool PointInside(int x, int y) const;

    QList<TPlaneVertex> Vertices;
    uint8_t Selected = 0;
    TMainFrame *Owner = nullptr;
    TProfileRecord Profile;
    uint8_t BeadExcluded = 0;
    uint8_t Excluded = 0;
};
