// The regions of an opening moved inward by its bars' widths: what it is filled, framed and
// hit-tested with, and what a saved opening is matched against.
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Bisectors.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/OffsetCorner.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/opening/Plane.h"

#include <algorithm>
#include <iterator>

namespace {

Extended InsetWidth(const TImpost *bar) { return bar ? bar->W2 : 0; }

// The arc from start to end about the centre that runs on the side of middle; its start
// stands in for the points the kernel cannot fill.
TGeoArc ArcThrough(TGeoPoint start, TGeoPoint end, TGeoPoint centre, Extended radius, TGeoPoint middle)
{
    TGeoArc arc{};
    arc.Centre = centre;
    arc.Radius = radius;
    arc.Middle = middle;
    std::fill(std::begin(arc.Points), std::end(arc.Points), start);
    ArcMakePolyline(&start, &end, arc, true);
    return arc;
}

void AppendInnerPoints(std::vector<vh::gdi::TPoint> &points, const TGeoArc &arc)
{
    for (int k = 1; k < ArcPointCount - 1; ++k)
        points.push_back(PntToTPoint(arc.Points[k]));
}

} // namespace

vh::gdi::Region TPlane::GetOutlineRegion() const { return GetContourRegion(); }

vh::gdi::Region TPlane::GetRegion(std::vector<vh::gdi::TPoint> *corners, std::vector<vh::gdi::TPoint> *inner,
                                  std::vector<TPlaneSide> *sides) const
{
    const std::vector<TPrimInf> segs = BaseContour();
    const size_t n = segs.size();
    const vh::gdi::Region contour = RegionOfSegments(segs);

    // Each segment as an arc record the offset corner can follow (none when straight).
    std::vector<std::optional<TGeoArc>> arcs(n);
    for (size_t i = 0; i < n; ++i)
        if (segs[i].Kind == 1)
            arcs[i] = ArcThrough(segs[i].Start, segs[i].End, segs[i].Centre, segs[i].Radius, segs[i].Middle);

    std::vector<TGeoPoint> insets(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t prev = (i + n - 1) % n;
        const TGeoPoint points[3] = {segs[prev].Start, segs[i].Start, segs[i].End};
        const TGeoArc *const edgeArcs[2] = {arcs[prev] ? &*arcs[prev] : nullptr, arcs[i] ? &*arcs[i] : nullptr};
        const Extended widths[2] = {InsetWidth(BarAt(qsizetype(prev))), InsetWidth(BarAt(qsizetype(i)))};
        insets[i] = OffsetCornerPoint(points, edgeArcs, widths, &contour);
    }

    std::vector<vh::gdi::TPoint> polygon;
    if (corners)
        corners->clear();
    if (inner)
        inner->clear();
    if (sides)
        sides->clear();
    for (size_t i = 0; i < n; ++i) {
        const TGeoPoint start = insets[i];
        const TGeoPoint end = insets[(i + 1) % n];
        polygon.push_back(PntToTPoint(start));
        if (corners)
            corners->push_back(PntToTPoint(segs[i].Start));
        if (inner)
            inner->push_back(PntToTPoint(start));
        std::unique_ptr<TGeoArc> sideArc;
        if (segs[i].Kind == 1) {
            sideArc = std::make_unique<TGeoArc>(
                ArcThrough(start, end, segs[i].Centre, PntDistance(start, segs[i].Centre), segs[i].Middle));
            AppendInnerPoints(polygon, *sideArc);
        }
        if (sides)
            sides->push_back({segs[i].Kind == 1 ? 1 : 0, end, std::move(sideArc)});
    }
    return vh::gdi::Region::polygon(polygon, vh::gdi::FillMode::Winding);
}

vh::gdi::Region TPlane::GetInnerRegion(std::vector<vh::gdi::TPoint> *corners, std::vector<vh::gdi::TPoint> *inner) const
{
    const qsizetype n = Vertices.size();
    const vh::gdi::Region vertexRegion = GetVertexRegion();
    const auto outlineArc = [this](qsizetype i) -> const TGeoArc * {
        const TImpost *bar = BarAt(i);
        return bar && bar->IsArc() ? bar->b1e2.get() : nullptr;
    };

    std::vector<TGeoPoint> insets(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        const TGeoPoint points[3] = {CornerAt(i - 1), CornerAt(i), CornerAt(i + 1)};
        const TGeoArc *const edgeArcs[2] = {outlineArc(i - 1), outlineArc(i)};
        const Extended widths[2] = {InsetWidth(BarAt(i - 1)), InsetWidth(BarAt(i))};
        insets[size_t(i)] = OffsetCornerPoint(points, edgeArcs, widths, &vertexRegion);
    }

    std::vector<vh::gdi::TPoint> polygon;
    if (corners)
        corners->clear();
    if (inner)
        inner->clear();
    for (qsizetype i = 0; i < n; ++i) {
        const TGeoPoint start = insets[size_t(i)];
        const TGeoPoint end = insets[size_t((i + 1) % n)];
        polygon.push_back(PntToTPoint(start));
        if (corners)
            corners->push_back(PntToTPoint(CornerAt(i)));
        if (inner)
            inner->push_back(PntToTPoint(start));
        const TImpost *bar = BarAt(i);
        if (!bar || !bar->IsArc() || !bar->be)
            continue;
        // The inset arc about the axis arc's centre through the bisector of its two corners, on
        // the side of their chord where the axis arc runs: the bisector's own side up to a half
        // circle, the other side for a longer arc.
        const TGeoPoint centre = bar->be->Centre;
        const Extended radius = PntDistance(start, centre);
        TGeoPoint middle = PntAdd(centre, PntScale(CornerBisector(start, centre, end), radius));
        if (SideOfLine(start, end, middle) != SideOfLine(start, end, bar->be->Middle))
            middle = PntSub(PntScale(centre, 2), middle);
        AppendInnerPoints(polygon, ArcThrough(start, end, centre, radius, middle));
    }
    return vh::gdi::Region::polygon(polygon, vh::gdi::FillMode::Winding);
}
