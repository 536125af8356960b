// Look-ups and hit tests of an opening: its vertices, the point and region tests, what lies
// inside it, and the side nearest to a click with the bar along it.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

// Answers where things are in an opening: which vertex a point is, whether a pixel or region
// touches it, and which side lies nearest to a click. Tests for points and regions go through the
// opening's pixel regions, while the side search works on the corners. NearestEdge and EdgeBarAt
// both build on NearestEdgeIndex, and a failed index search returns -1.
int TPlane::IndexOfVertex(const TGeoPoint *corner) const
{
    for (qsizetype i = 0; i < Vertices.size(); ++i)
        if (Vertices[i].Corner == corner)
            return int(i);
    return -1;
}

// Compares coordinates through PntCompare, where IndexOfVertex wants the very same corner object.
// Vertices without a corner are skipped.
int TPlane::IndexOfVertexPoint(TGeoPoint p) const
{
    for (qsizetype i = 0; i < Vertices.size(); ++i)
        if (Vertices[i].Corner && PntCompare(*Vertices[i].Corner, p))
            return int(i);
    return -1;
}

bool TPlane::PointInside(int x, int y) const { return GetContourRegion().contains({x, y}); }

bool TPlane::OverlapsRegion(const vh::gdi::Region &region) const
{
    return !GetInnerRegion().intersected(region).isEmpty();
}

// The centre of the bounding box in whole pixels, so in a concave opening it can lie outside the
// region. Edges at 10 and 21 give 15.
vh::gdi::TPoint TPlane::InnerCentre() const
{
    const vh::gdi::Region inner = GetInnerRegion();
    if (inner.isEmpty())
        return {0, 0};
    const vh::gdi::TRect box = inner.boundingBox();
    return {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
}

bool TPlane::HasInnerBars() const
{
    QList<TImpost *> bars;
    CollectInnerBars(nullptr, bars);
    return !bars.isEmpty();
}

TShpros *TPlane::FindMuntinSet() const
{
    if (!Owner || Owner->Shpros.isEmpty())
        return nullptr;
    const vh::gdi::Region region = GetContourRegion();
    // The first layout in the owner's order wins, and it stays in the owner's list.
    for (TShpros *layout : Owner->Shpros)
        if (layout->HasJunctionIn(region))
            return layout;
    return nullptr;
}

int TPlane::NearestEdgeIndex(int x, int y) const
{
    const TGeoPoint click{static_cast<Extended>(x), static_cast<Extended>(y)};
    int nearest = -1;
    Extended best = 1e7L;
    for (qsizetype i = 0; i < Vertices.size(); ++i) {
        const TGeoPoint p = CornerAt(i);
        // For the last side this asks for index Vertices.size(), so CornerAt has to wrap around.
        const TGeoPoint q = CornerAt(i + 1);
        // The foot of the perpendicular on the side's line, wherever it falls along it.
        const TGeoPoint normal = VecTurnedCw(UnitVector(p, q));
        TGeoPoint foot;
        if (!LinesCross(LineByPoints(click, PntAdd(click, normal)), LineByPoints(p, q), foot))
            continue;
        const Extended d = PntDistance(click, foot);
        // The strict comparison keeps the lower index on a tie.
        if (d < best) {
            best = d;
            nearest = int(i);
        }
    }
    return nearest;
}

bool TPlane::NearestEdge(int x, int y, const TPlaneVertex *&first, const TPlaneVertex *&second) const
{
    const int i = NearestEdgeIndex(x, y);
    if (i < 0)
        return false;
    // These point into Vertices and hold until that list changes; on failure the outputs are left
    // untouched.
    first = &Vertices[i];
    second = &Vertices[(i + 1) % Vertices.size()];
    return true;
}

TImpost *TPlane::EdgeBarAt(int x, int y, int32_t &side, double &depth) const
{
    const int i = NearestEdgeIndex(x, y);
    if (i < 0 || !Owner)
        return nullptr;
    const int next = int((i + 1) % Vertices.size());
    // Depth is set even if no bar is found along the side; the side code is set just when there is
    // one.
    depth = EdgeDepth(i, next) * Owner->Scale;
    const TGeoPoint start = CornerAt(i);
    TImpost *bar = Owner->FindImpost(start, CornerAt(next));
    if (bar)
        side = bar->SideOfAxis(bar->b1) == bar->SideOfAxis(start) ? 1 : 2;
    return bar;
}
