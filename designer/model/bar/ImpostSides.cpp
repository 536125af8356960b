// The bar's outline as a region, the side of its axis on which points and other bars lie, and
// where points fall along the axis.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/GeoDraw.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"

#include <cmath>

namespace {

void AppendArc(std::vector<vh::gdi::TPoint> &points, const TGeoArc &arc)
{
    for (const TGeoPoint &p : arc.Points)
        points.push_back(PntToTPoint(p));
}

} // namespace

// The points form one closed ring. A curved bar takes its two side arcs one after the other, in
// their stored order; a curved bar that lacks either arc is outlined by its four corners, as a
// straight one is.
std::vector<vh::gdi::TPoint> TImpost::OutlinePolygon() const
{
    std::vector<vh::gdi::TPoint> points;
    if (IsArc() && b1e2 && e1b2) {
        AppendArc(points, *b1e2);
        AppendArc(points, *e1b2);
    } else {
        // The long sides are b1-e2 and b2-e1, so this order goes round the bar; b1, b2, e2, e1
        // would make the ring cross itself.
        for (const TGeoPoint *p : {&b1, &b2, &e1, &e2})
            points.push_back(PntToTPoint(*p));
    }
    return points;
}

vh::gdi::Region TImpost::GetRegion() const
{
    // Winding fill keeps an area that the outline goes round twice in the same direction;
    // alternate fill would leave a hole there.
    return vh::gdi::Region::polygon(OutlinePolygon(), vh::gdi::FillMode::Winding);
}

std::optional<vh::gdi::Region> TImpost::RegionOfArcs(const TGeoArc *arc1, const TGeoArc *arc2)
{
    if (!arc1 || !arc2)
        return std::nullopt;
    std::vector<vh::gdi::TPoint> points;
    AppendArc(points, *arc1);
    AppendArc(points, *arc2);
    return vh::gdi::Region::polygon(points, vh::gdi::FillMode::Winding);
}

void TImpost::DrawSegment(vh::gdi::DeviceContext &dc, double x1, double y1, double x2, double y2)
{
    GeoMoveTo(dc, x1, y1);
    GeoLineTo(dc, x2, y2);
}

bool TImpost::PointHook(bool, TGeoPoint, double, double)
{
    return false;
}

// For an arc the side is told by the distance from the centre: with a radius of 1000, a point at
// 999 gives 1, and one at 1000 or beyond gives -1. A point on the arc itself therefore counts as
// outside and never gives 0.
int TImpost::SideOfAxis(TGeoPoint p) const
{
    if (IsArc() && be)
        return PntDistance(p, be->Centre) >= be->Radius ? -1 : 1;
    return SideOfLine(b, e, p);
}

int TImpost::SideOfAxisEnd(TGeoPoint p, bool atBegin) const
{
    if (Shape == TBarShape::Straight)
        return SideOfAxis(p);
    // Only the first or last chord of the polyline is used, prolonged as a line, so the answer
    // follows the bar's direction at that end and not the whole curve.
    if (IsArc() && be)
        return atBegin ? SideOfLine(be->Points[0], be->Points[1], p)
                       : SideOfLine(be->Points[ArcPointCount - 2], be->Points[ArcPointCount - 1], p);
    return SideOfLine(TGeoPoint{}, TGeoPoint{}, p);
}

// Measures against the straight line through b and e even when the bar is an arc, unlike
// SideOfAxis.
int TImpost::SignedSideOfAxisLine(TGeoPoint p) const
{
    const TGeoLine line = LineByPoints(b, e);
    const Extended norm = std::sqrt(line.A * line.A + line.B * line.B);
    // A line without a direction has no sides; leaving here also avoids the division by zero
    // below.
    if (norm == 0)
        return 0;
    const Extended v = LineValueAt(p, line) / norm;
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

int TImpost::SideOfBarEnd(const TImpost *other) const
{
    // If the other bar starts at this one, its far end is e; in every other case b is taken,
    // without a check that its e end really meets this bar.
    const TGeoPoint farEnd = other->Links.NeighbourB == this ? other->e : other->b;
    if (!(IsArc() && be))
        return SideOfLine(b, e, farEnd);
    // The chord of the axis arc that the other bar's axis line crosses.
    int index = 0;
    TGeoPoint crossing;
    LineArcCross(other->b, other->e, be.get(), crossing, &index);
    // A chord needs the point after its start as well, so the last usable index is ArcPointCount -
    // 2.
    if (index >= ArcPointCount - 1)
        index = ArcPointCount - 2;
    return SideOfLine(be->Points[index], be->Points[index + 1], farEnd);
}

TGeoPoint *TImpost::NearestEndCorner(TImpost *bar, bool atBegin, TGeoPoint p)
{
    TGeoPoint *c1 = atBegin ? &bar->b1 : &bar->e1;
    TGeoPoint *c2 = atBegin ? &bar->b2 : &bar->e2;
    // At equal distances the second corner wins. The pointer leads into the bar itself, so it must
    // not outlive the bar.
    return PntDistance(*c1, p) < PntDistance(*c2, p) ? c1 : c2;
}

// Both results lie at the other end of the bar: along is the far corner of the same long side,
// across the far corner of the opposite one. CodeB1 gives e2 and e1; stepping along again from
// CodeE2 leads back to b1. An unknown code gives null pointers and zero codes.
void TImpost::CornerCodeStep(int32_t code, TGeoPoint *&along, int32_t &alongCode, TGeoPoint *&across,
                             int32_t &acrossCode)
{
    switch (code) {
    case CodeB1: along = &e2, alongCode = CodeE2, across = &e1, acrossCode = CodeE1; break;
    case CodeE2: along = &b1, alongCode = CodeB1, across = &b2, acrossCode = CodeB2; break;
    case CodeB2: along = &e1, alongCode = CodeE1, across = &e2, acrossCode = CodeE2; break;
    case CodeE1: along = &b2, alongCode = CodeB2, across = &b1, acrossCode = CodeB1; break;
    default: along = nullptr, alongCode = 0, across = nullptr, acrossCode = 0; break;
    }
}

// Distance between the feet of s and p on the axis line, negative when going from s to p runs
// against dir. With feet at 10 for s and 40 for p on a horizontal axis, dir (1, 0) gives 30 and
// dir (-1, 0) gives -30.
Extended TImpost::ProjectedOffset(TGeoPoint dir, TGeoPoint p, TGeoPoint s) const
{
    const TGeoLine axis = LineByPoints(b, e);
    const TGeoPoint footP = ProjectPntOnLine(axis, p);
    const TGeoPoint footS = ProjectPntOnLine(axis, s);
    const Extended distance = PntDistance(footS, footP);
    return VecsNotOpposite(UnitVector(footS, footP), dir) ? distance : -distance;
}
