#include "designer/model/opening/Plane.h"

#include "designer/geometry/ArcParts.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/model/muntin/DecorDialog.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

#include <algorithm>
#include <vector>

namespace {

bool WithinBoth(TGeoPoint a, TGeoPoint b, Extended tolerance)
{
    return GeoAbs(a.X - b.X) < tolerance && GeoAbs(a.Y - b.Y) < tolerance;
}

// On a wooden bar a straight side runs along the bar's milling line instead of its edge: s and
// e go to their images on that line, across the axis.
void MoveToMillingLine(const TImpost &bar, TGeoPoint &s, TGeoPoint &e)
{
    // Most bars have no milling on either side: they skip the side test, which is the costly part.
    const std::optional<double> depth1 = bar.MillingDepth(true), depth2 = bar.MillingDepth(false);
    if (!depth1 && !depth2)
        return;
    const bool b1Side = bar.SideOfAxis(s) == bar.SideOfAxis(bar.b1);
    const std::optional<double> depth = b1Side ? depth1 : depth2;
    if (!depth)
        return;
    const TGeoPoint d = UnitVector(bar.b, bar.e);
    const TGeoPoint n = VecTurnedCw(d);
    const TGeoPoint m = PntMidpoint(bar.b, bar.e);
    const Extended w = bar.Width / 2 + *depth;
    const TGeoPoint through = b1Side ? PntSub(m, PntScale(n, w)) : PntAdd(m, PntScale(n, w));
    const TGeoLine milling = LineByPoints(through, PntAdd(through, d));
    for (TGeoPoint *p : {&s, &e}) {
        TGeoPoint image;
        if (LinesCross(milling, LineByPoints(*p, PntAdd(*p, n)), image))
            *p = image;
    }
}

} // namespace

TPlane::TPlane(TMainFrame *owner, const TProfileRecord &profile) : Owner(owner), Profile(profile) {}

std::unique_ptr<TPlane> TPlane::CreateCopy(const TPlane &source)
{
    auto copy = std::make_unique<TPlane>(nullptr, TProfileRecord{});
    copy->Vertices = source.Vertices;
    copy->BeadExcluded = source.IsBeadExcluded() ? 1 : 0;
    if (source.HasDecor) {
        // Decor editing reopens on the copy; without an owner it finds no bars and no lines.
        copy->DecorBars.emplace();
        copy->DecorLines.emplace();
        copy->CollectInnerBars(nullptr, *copy->DecorBars);
    }
    return copy;
}

TPlane::~TPlane()
{
    // Decor editing left open: the dialog forgets the bar list, the lines go before the anchor
    // points they refer to.
    if (TDecorDialog *dialog = CurrentDecorDialog(); dialog && DecorBars && dialog->BarList() == &*DecorBars)
        dialog->SetBarList(nullptr);
    DecorLines.reset();
    ContourScratch.reset();
    DecorAnchorsWork.reset();
    DecorAnchors.reset();
    AnchorPoints.reset();
}

void TPlane::AddVertex(TGeoPoint *corner, TImpost *sideBar) { Vertices.push_back({corner, sideBar}); }

TGeoPoint TPlane::CornerAt(qsizetype i) const
{
    const qsizetype n = Vertices.size();
    if (n == 0)
        return {};
    const TGeoPoint *corner = Vertices[((i % n) + n) % n].Corner;
    return corner ? *corner : TGeoPoint{};
}

TImpost *TPlane::BarAt(qsizetype i) const
{
    const qsizetype n = Vertices.size();
    return n == 0 ? nullptr : Vertices[((i % n) + n) % n].SideBar;
}

bool TPlane::IsArcSide(qsizetype i) const
{
    const TImpost *bar = BarAt(i);
    return bar && bar->IsArc();
}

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

bool TPlane::HasSash() const { return Owner && Owner->IsPlaneOccupied(this); }

bool TPlane::SharesCornerWithBar(TImpost *bar, TGeoPoint **corner) const
{
    if (!bar)
        return false;
    for (const TPlaneVertex &v : Vertices) {
        if (!v.Corner)
            continue;
        for (TGeoPoint *c : {&bar->b1, &bar->b2, &bar->e1, &bar->e2}) {
            if (WithinBoth(*v.Corner, *c, 0.001)) {
                if (corner)
                    *corner = c;
                return true;
            }
        }
    }
    return false;
}

bool TPlane::AdjoinsBar(TImpost *bar) const
{
    if (SharesCornerWithBar(bar))
        return true;
    if (!Owner || !bar)
        return false;
    for (TImpost *separated : Owner->SeparatedImpostsOf(bar))
        if (SharesCornerWithBar(separated))
            return true;
    return false;
}

void TPlane::CollectInnerBars(const vh::gdi::Region *region, QList<TImpost *> &list) const
{
    if (!Owner)
        return;
    // The opening's region is costly to build: most constructions have no muntins at all.
    if (std::none_of(Owner->Bars.begin(), Owner->Bars.end(), [](const TImpost *bar) { return bar->IsDecor; }))
        return;
    std::optional<vh::gdi::Region> own;
    if (!region)
        region = &own.emplace(GetRegion());
    for (TImpost *bar : Owner->Bars) {
        if (!bar->IsDecor || list.contains(bar))
            continue;
        const TGeoPoint middle = bar->IsArc() && bar->be ? bar->be->Middle : bar->Mid;
        if (region->contains(PntToTPoint(middle)))
            list.append(bar);
    }
}

TGlassDescr *TPlane::GetGlassDescr() const
{
    if (!Owner || Vertices.isEmpty() || !Vertices.front().Corner)
        return nullptr;
    return Owner->GetPlaneGlass(Vertices.front().Corner);
}

void TPlane::SetGlassColor(int32_t colorId)
{
    if (!Owner)
        return;
    for (const TPlaneVertex &v : Vertices)
        if (TGlassDescr *glass = v.Corner ? Owner->GetPlaneGlass(v.Corner) : nullptr)
            glass->IdShtpClr = colorId;
}

void TPlane::SetGlassDescr(const TGlassDescr &descr)
{
    if (!Owner)
        return;
    for (const TPlaneVertex &v : Vertices)
        if (v.Corner)
            Owner->SetGlassOnBars(v.Corner, descr);
}

bool TPlane::MatchesSavedPlane(std::span<const TGeoPoint> saved) const
{
    std::vector<vh::gdi::TPoint> points;
    points.reserve(saved.size());
    for (const TGeoPoint &p : saved)
        points.push_back(PntToTPoint(p));
    const vh::gdi::Region savedRegion = vh::gdi::Region::polygon(points, vh::gdi::FillMode::Winding);
    if (savedRegion.isEmpty())
        return false;
    const vh::gdi::TRect box = savedRegion.boundingBox();
    // Halved toward zero; summed wide, since saved points may lie anywhere in the 32-bit range.
    const auto half = [](int32_t a, int32_t b) { return static_cast<int32_t>((int64_t{a} + b) / 2); };
    const vh::gdi::TPoint centre{half(box.Left, box.Right), half(box.Top, box.Bottom)};
    const vh::gdi::Region inner = GetInnerRegion();
    if (inner.contains(centre))
        return true;
    const vh::gdi::Region overlap = savedRegion.intersected(inner);
    if (overlap.isEmpty())
        return false;
    const double scale = Owner ? Owner->Scale : 1.0;
    return static_cast<double>(overlap.area()) * scale * scale > 100;
}

vh::gdi::Region TPlane::GetVertexRegion() const
{
    std::vector<vh::gdi::TPoint> points;
    points.reserve(static_cast<size_t>(PolygonPointCount(Vertices, true)));
    for (qsizetype i = 0; i < Vertices.size(); ++i) {
        const TPlaneVertex &v = Vertices[i];
        if (!v.Corner)
            continue;
        const TGeoPoint next = CornerAt(i + 1);
        points.push_back(PntToTPoint(*v.Corner));
        const TGeoArc *barArc = v.SideBar && v.SideBar->IsArc() ? v.SideBar->ArcAtPoint(*v.Corner) : nullptr;
        TGeoPoint middle;
        if (!barArc || !ArcMidBetween(*v.Corner, next, barArc, ArcPointCount, middle, false))
            continue;
        TGeoArc side;
        if (!ArcBy3Points(v.Corner, &next, middle, side))
            continue;
        for (int k = 1; k < ArcPointCount - 1; ++k)
            points.push_back(PntToTPoint(side.Points[k]));
    }
    return vh::gdi::Region::polygon(points, vh::gdi::FillMode::Winding);
}

namespace {

// The arc side from p to q along the bar's arc at p: circle, middle point, side ends and bar;
// false, the record left empty, when p lies on none of the bar's arcs.
bool ArcSide(TPrimInf &seg, TImpost *bar, TGeoPoint p, TGeoPoint q)
{
    const TGeoArc *arc = bar->ArcAtPoint(p);
    if (!arc)
        return false;
    TGeoPoint middle = arc->Middle;
    ArcMidBetween(p, q, arc, ArcPointCount, middle, false);
    seg.Middle = middle;
    seg.Centre = arc->Centre;
    seg.Radius = static_cast<double>(arc->Radius);
    seg.SideStart = p;
    seg.SideEnd = q;
    seg.Kind = 1;
    seg.Bar = bar;
    return true;
}

// The ends of a straight side: the corners, on a wooden bar their images on its milling line.
void StraightSideEnds(TImpost *bar, TGeoPoint p, TGeoPoint q, TGeoPoint &s, TGeoPoint &e)
{
    s = p;
    e = q;
    if (bar)
        MoveToMillingLine(*bar, s, e);
}

TGeoPoint CornerOf(const TPlaneVertex &v) { return v.Corner ? *v.Corner : TGeoPoint{}; }

} // namespace

void BaseContourSegment(TPrimInf &seg, const TPlaneVertex &v, const TPlaneVertex &next)
{
    seg = TPrimInf{};
    TImpost *bar = v.SideBar;
    if (bar && bar->IsArc()) {
        // A corner on none of the bar's arcs leaves the record empty, to be joined as a line.
        ArcSide(seg, bar, CornerOf(v), CornerOf(next));
        return;
    }
    TGeoPoint s, e;
    StraightSideEnds(bar, CornerOf(v), CornerOf(next), s, e);
    seg.Start = PntMidpoint(s, e);
    seg.End = PntAdd(seg.Start, UnitVector(s, e));
    seg.SideStart = s;
    seg.SideEnd = e;
    seg.Bar = bar;
}

void OffsetContourSegment(TPrimInf &seg, const vh::gdi::Region &region, double offset, const TPlaneVertex &v,
                          const TPlaneVertex &next)
{
    seg = TPrimInf{};
    TImpost *bar = v.SideBar;
    const TGeoPoint p = CornerOf(v);
    // A negative offset moves the side into the opening, a positive one out of it: the probe
    // 2 units off the side tells whether the side's normal must turn round for that.
    const auto turnRound = [&](TGeoPoint probe, Extended x) {
        const bool inside = region.contains(PntToTPoint(probe));
        return (x < 0 && !inside) || (x > 0 && inside);
    };
    if (bar && bar->IsArc()) {
        if (!ArcSide(seg, bar, p, CornerOf(next)))
            return;
        Extended x = offset;
        // A wooden arc's glass runs along its milling, not along its edge.
        const bool b1Side = bar->SideOfAxis(p) == bar->SideOfAxis(bar->b1);
        if (const std::optional<double> depth = bar->MillingDepth(b1Side))
            x = b1Side ? x - *depth : x + *depth;
        const TGeoPoint probe =
            x != 0 ? PntAdd(seg.Middle, PntScale(UnitVector(seg.Middle, seg.Centre), 2)) : seg.Middle;
        const Extended s = turnRound(probe, x) ? 1 : -1;
        seg.Radius = static_cast<double>(seg.Radius + s * GeoAbs(x));
        return;
    }
    TGeoPoint s, e;
    StraightSideEnds(bar, p, CornerOf(next), s, e);
    const TGeoPoint d = UnitVector(s, e);
    TGeoPoint n = VecTurnedCw(d);
    const TGeoPoint m = PntMidpoint(s, e);
    if (turnRound(offset != 0 ? PntAdd(m, PntScale(n, 2)) : m, offset))
        n = PntNeg(n);
    seg.Start = PntAdd(m, PntScale(n, GeoAbs(offset)));
    seg.End = PntAdd(seg.Start, d);
    seg.SideStart = s;
    seg.SideEnd = e;
    seg.Bar = bar;
}
