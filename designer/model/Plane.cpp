/*
 * Answers geometric questions about an opening from its list of corner pointers and side bars.
 * Points are compared within small tolerances, so rounding differences do not hide a match. The
 * sash search compares the planes of the owner's sashes with this one, and the hit test builds the
 * vertex region anew on each call, so both follow the corners' present positions.
 */
#include "designer/model/Plane.h"

#include "designer/geometry/ArcParts.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/model/Impost.h"
#include "designer/model/MainFrame.h"

#include <vector>

namespace {

// Each axis is tested alone: at tolerance 0.01, offsets of 0.009 in both match, though the points
// lie about 0.013 apart.
bool WithinBoth(TGeoPoint a, TGeoPoint b, Extended tolerance)
{
    return GeoAbs(a.X - b.X) < tolerance && GeoAbs(a.Y - b.Y) < tolerance;
}

} // namespace

TPlane::TPlane(TMainFrame *owner, const TProfileRecord &profile) : Owner(owner), Profile(profile) {}

TPlane::~TPlane() = default;

void TPlane::AddVertex(TGeoPoint *corner, TImpost *sideBar) { Vertices.push_back({corner, sideBar}); }

bool TPlane::HasVertexAt(TGeoPoint p) const
{
    for (const TPlaneVertex &v : Vertices)
        if (v.Corner && WithinBoth(*v.Corner, p, 0.01))
            return true;
    return false;
}

bool TPlane::SharesVertices(const TPlane *other) const
{
    if (!other)
        return false;
    int shared = 0;
    for (const TPlaneVertex &mine : Vertices) {
        if (!mine.Corner)
            continue;
        for (const TPlaneVertex &theirs : other->Vertices) {
            if (theirs.Corner && WithinBoth(*mine.Corner, *theirs.Corner, 0.001)) {
                if (++shared == 2)
                    return true;
                // One match per vertex is enough: a second coincident vertex in the other list
                // must not count this corner twice.
                break;
            }
        }
    }
    return false;
}

bool TPlane::SideContainsPoints(TGeoPoint p1, TGeoPoint p2) const
{
    if (Vertices.size() < 2)
        return false;
    const TPlaneVertex *prev = &Vertices.back();
    for (const TPlaneVertex &cur : Vertices) {
        if (GeoAbs(DistToLineSigned(p1, *prev->Corner, *cur.Corner)) < 0.001 &&
            GeoAbs(DistToLineSigned(p2, *prev->Corner, *cur.Corner)) < 0.001)
            return true;
        // The bar of cur belongs to the side leaving it, while the line test above takes the side
        // arriving; the full round covers both for every side.
        if (cur.SideBar && cur.SideBar->IsArc() && cur.SideBar->b1e2) {
            const TGeoArc &arc = *cur.SideBar->b1e2;
            const double r = static_cast<double>(arc.Radius);
            if (GeoAbs(DistToCircle(p1, arc.Centre, r)) < 0.001 && GeoAbs(DistToCircle(p2, arc.Centre, r)) < 0.001)
                return true;
        }
        prev = &cur;
    }
    return false;
}

bool TPlane::HasSash() const
{
    if (!Owner)
        return false;
    for (const TMainFrame *sash : Owner->Sashes)
        if (sash->OwnPlane && sash->OwnPlane->SharesVertices(this))
            return true;
    return false;
}

vh::gdi::Region TPlane::GetVertexRegion() const
{
    std::vector<vh::gdi::TPoint> points;
    for (qsizetype i = 0; i < Vertices.size(); ++i) {
        const TPlaneVertex &v = Vertices[i];
        const TGeoPoint *next = Vertices[(i + 1) % Vertices.size()].Corner;
        points.push_back(PntToTPoint(*v.Corner));
        const TGeoArc *barArc = v.SideBar && v.SideBar->IsArc() ? v.SideBar->ArcAtPoint(*v.Corner) : nullptr;
        TGeoPoint middle;
        // Without a usable arc the side stays a straight chord to the next vertex.
        if (!barArc || !ArcMidBetween(*v.Corner, *next, barArc, ArcPointCount, middle, false))
            continue;
        TGeoArc side;
        if (!ArcBy3Points(v.Corner, next, middle, side))
            continue;
        // Both end points are left out: the start is already added, and the end is added as the
        // next vertex.
        for (int k = 1; k < ArcPointCount - 1; ++k)
            points.push_back(PntToTPoint(side.Points[k]));
    }
    return vh::gdi::Region::polygon(points, vh::gdi::FillMode::Winding);
}

bool TPlane::PointInside(int x, int y) const { return GetVertexRegion().contains({x, y}); }
