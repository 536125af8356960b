// The points of a bar to which the construction's automatic dimension lines measure: the end
// points of sash and frame bars and imposts, and the bulge points of an arched frame bar.
#include "designer/model/bar/ImpostEnds.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/LineCircle.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WSepImpost.h"

#include <cmath>

namespace {

// The crossing of two lines, or the fallback when they are parallel.
TGeoPoint CrossOr(const TGeoLine &l1, const TGeoLine &l2, TGeoPoint fallback)
{
    TGeoPoint x;
    return LinesCross(l1, l2, x) ? x : fallback;
}

bool OnLine(const TGeoLine &l, TGeoPoint p)
{
    return GeoAbs(LineValueAt(p, l)) < 1e-6L;
}

// Where the dimension line L ends at an impost neighbour: the middle of one of the impost's
// ends when it lies on L, else none.
bool ImpostEndMiddleOn(const TGeoLine &L, const TImpost &q, TGeoPoint &out)
{
    for (const TGeoPoint m : {PntMidpoint(q.b1, q.b2), PntMidpoint(q.e1, q.e2)}) {
        if (OnLine(L, m)) {
            out = m;
            return true;
        }
    }
    return false;
}

struct TEndView {
    TGeoPoint &Target; // DimPntB or DimPntE
    TImpost *Neighbour;
    TJointKind JointKind;
    uint8_t Flags;
};

TEndView EndView(TImpost &bar, bool atB)
{
    if (atB)
        return {bar.DimPntB, bar.Links.NeighbourB, bar.Ends.JointKindB, bar.Ends.JointB.Flags};
    return {bar.DimPntE, bar.Links.NeighbourE, bar.Ends.JointKindE, bar.Ends.JointE.Flags};
}

// What sash and frame ends share: a welded end, and a mechanical one that runs through, take
// the point of their own line; true when the end abuts a neighbour, which then decides.
bool AbutsNeighbour(const TEndView &v, TGeoPoint ownPoint)
{
    if (v.JointKind == TJointKind::Welded) {
        v.Target = ownPoint;
        return false;
    }
    if (v.JointKind != TJointKind::Mechanical)
        return false;
    if (v.Flags & 1)
        v.Target = ownPoint;
    if (!(v.Flags & 2))
        return false;
    if (!v.Neighbour) {
        v.Target = ownPoint;
        return false;
    }
    return true;
}

// A sash bar measures along its overlap line OverlapB2-OverlapE1.
void SashDimPoint(TImpost &bar, bool atB)
{
    const TEndView v = EndView(bar, atB);
    const TGeoPoint welded = atB ? bar.OverlapB2 : bar.OverlapE1;
    if (!AbutsNeighbour(v, welded))
        return;
    const TImpost &q = *v.Neighbour;
    const TGeoLine L = LineByPoints(bar.OverlapE1, bar.OverlapB2);
    if (q.Kind == TBarKind::Impost) {
        if (!ImpostEndMiddleOn(L, q, v.Target))
            v.Target = atB ? bar.b : bar.e;
        return;
    }
    // Collinear overlap lines have no crossing: the end keeps the point of its own line.
    v.Target = CrossOr(LineByPoints(q.OverlapE1, q.OverlapB2), L, welded);
}

// A frame bar measures along its e1-b2 side.
void FrameDimPoint(TImpost &bar, bool atB)
{
    const TEndView v = EndView(bar, atB);
    const TGeoPoint corner = atB ? bar.b2 : bar.e1;
    if (!AbutsNeighbour(v, corner))
        return;
    TImpost &q = *v.Neighbour;
    const TGeoLine L = LineByPoints(bar.e1, bar.b2);
    if (q.Kind == TBarKind::Impost) {
        if (!ImpostEndMiddleOn(L, q, v.Target))
            v.Target = CrossOr(L, LineByPoints(q.e, q.b), corner);
        return;
    }
    TGeoPoint x;
    if (!bar.IsArc() && !q.IsArc()) {
        v.Target = CrossOr(L, q.SideLineFacing(&bar), corner);
    } else if (!bar.IsArc()) {
        const std::unique_ptr<TGeoArc> facing = q.SideArcFacing(&bar);
        v.Target = LineCircleCrossNear(facing.get(), bar.e1, bar.b2, corner, x) ? x : corner;
    } else if (!q.IsArc()) {
        const TGeoLine S = q.SideLineFacing(&bar);
        TGeoPoint x1, x2;
        const std::unique_ptr<TGeoArc> own = bar.SideArcFacing(&q);
        const bool found = LinesCross(S, LineByPoints(q.b1, q.b2), x1) && LinesCross(S, LineByPoints(q.e1, q.e2), x2) &&
                           (atB ? LineCircleCrossNear(own.get(), x2, x1, x1, x)
                                : LineCircleCrossNear(own.get(), x1, x2, x2, x));
        v.Target = found ? x : corner;
    } else {
        const std::unique_ptr<TGeoArc> facing = q.SideArcFacing(&bar);
        const std::unique_ptr<TGeoArc> own = bar.SideArcFacing(&q);
        v.Target = ArcCirclesCrossNear(facing.get(), own.get(), corner, x) ? x : corner;
    }
}

// The bar whose line a sash-bar neighbour's dimension follows: the sash bar itself when sash
// bars are dimensioned, else the first parent bar that is no sash bar.
const TImpost *SashLineBar(const TImpost &bar, const TImpost &sashBar)
{
    if (bar.Owner && bar.Owner->DimSettings && bar.Owner->DimSettings->Mode == 1)
        return &sashBar;
    const TImpost *r = sashBar.ParentBars.value(0);
    while (r && r->Kind == TBarKind::SashBar)
        r = r->ParentBars.value(0);
    return r;
}

// The six main points as the bar class hands them out.
struct TMainPoints {
    TGeoPoint b, e, b1, b2, e1, e2;
};

// An impost's dimension point at one end; false when the end has none.
bool ImpostDimPoint(TImpost &bar, const TMainPoints &p, bool atB)
{
    const TEndView v = EndView(bar, atB);
    if (v.Flags != 1 && bar.DimPointCount(atB ? 3 : 4) == 0)
        return false;
    const TGeoPoint c1 = atB ? p.b1 : p.e1, c2 = atB ? p.b2 : p.e2, end = atB ? p.b : p.e;
    const TGeoPoint m = PntMidpoint(c1, c2);
    if (v.Flags == 1 || !v.Neighbour) {
        if (v.Flags == 1)
            v.Target = m;
        return true;
    }
    const TImpost &q = *v.Neighbour;
    const TGeoPoint n = VecTurnedCw(UnitVector(c1, c2)); // out of the bar, into the neighbour
    constexpr uint8_t axisAligned = PosFlag::Vertical | PosFlag::Horizontal;
    const bool s = bar.PosFlags & axisAligned, t = q.PosFlags & axisAligned;
    switch (q.Kind) {
    case TBarKind::Impost:
        v.Target = s && t ? end : t ? Along(m, n, q.Width / 2) : m;
        break;
    case TBarKind::SashBar:
        if (s && t) {
            const TImpost *r = SashLineBar(bar, q);
            if (!r || r->Kind == TBarKind::DoorFrameBar)
                break;
            const TGeoLine lineR = r->Kind == TBarKind::Impost    ? LineByPoints(r->b, r->e)
                                   : r->Kind == TBarKind::SashBar ? LineByPoints(r->OverlapB2, r->OverlapE1)
                                                                  : LineByPoints(r->b2, r->e1);
            v.Target = CrossOr(LineByPoints(p.b, p.e), lineR, v.Target);
        } else {
            v.Target = t ? Along(m, n, q.Width) : m;
        }
        break;
    case TBarKind::FrameBar:
        // A split impost is dimensioned to the frame's inner side: its parts stand in for frame bars.
        if (AsSplit(&bar))
            v.Target = CrossOr(LineByPoints(p.b, p.e), LineByPoints(q.b2, q.e1), v.Target);
        else
            v.Target = s && t ? PntAdd(end, PntSub(end, m)) : t ? Along(m, n, q.Width) : m;
        break;
    default:
        break; // a door-frame bar leaves the point as it was
    }
    return true;
}

// The point of candidate coordinates x from one polyline point and y from another.
TGeoPoint Mixed(const TGeoArc &a, int32_t xIndex, int32_t yIndex)
{
    return {a.Points[xIndex].X, a.Points[yIndex].Y};
}

bool InsidePolyline(int32_t index)
{
    return index != 0 && index != ArcPointCount - 1;
}

} // namespace

void TImpost::DimensionPoints(TGeoPoint *&atB, TGeoPoint *&atE)
{
    if (IsDecor) {
        atB = atE = nullptr;
        return;
    }
    atB = &DimPntB;
    atE = &DimPntE;
    switch (Kind) {
    case TBarKind::Impost: {
        TMainPoints p;
        GetPoints(p.b, p.e, p.b1, p.b2, p.e1, p.e2);
        if (!ImpostDimPoint(*this, p, true))
            atB = nullptr;
        if (!ImpostDimPoint(*this, p, false))
            atE = nullptr;
        break;
    }
    case TBarKind::SashBar:
        SashDimPoint(*this, true);
        SashDimPoint(*this, false);
        break;
    case TBarKind::FrameBar:
        FrameDimPoint(*this, true);
        FrameDimPoint(*this, false);
        break;
    default:
        break;
    }
}

void TImpost::ArcDimPoints(TGeoPoint *&o1, TGeoPoint *&o2, TGeoPoint *&o3)
{
    o1 = &ArcDim1;
    if (!e1b2)
        return;
    const TGeoArc &a = *e1b2;
    struct TCandidate {
        int32_t Index;
        bool ByY;
        TGeoPoint Point;
    };
    const TCandidate candidates[] = {
        {a.IdxMaxY, true, Mixed(a, a.IdxMinX, a.IdxMaxY)},
        {a.IdxMinY, true, Mixed(a, a.IdxMinX, a.IdxMinY)},
        {a.IdxMaxX, false, Mixed(a, a.IdxMaxX, a.IdxMaxY)},
        {a.IdxMinX, false, Mixed(a, a.IdxMinX, a.IdxMaxY)},
    };
    // A candidate counts when it bulges beyond the chord from b2 to e1.
    std::vector<TGeoPoint> passing;
    for (const TCandidate &c : candidates) {
        if (!InsidePolyline(c.Index))
            continue;
        const bool beyond = c.ByY ? CompareRange(static_cast<double>(b2.Y), static_cast<double>(e1.Y), c.Point.Y) != 0
                                  : CompareRange(static_cast<double>(b2.X), static_cast<double>(e1.X), c.Point.X) != 0;
        if (beyond)
            passing.push_back(c.Point);
    }
    const TGeoPoint fallback = Mixed(a, a.IdxMinX, InsidePolyline(a.IdxMaxY) ? a.IdxMaxY : a.IdxMinY);
    if (!a.IsMajor) {
        ArcDim1 = passing.empty() ? fallback : passing.back();
        return;
    }
    if (passing.empty()) {
        ArcDim1 = fallback;
        return;
    }
    TGeoPoint *const fields[] = {&ArcDim1, &ArcDim2, &ArcDim3};
    TGeoPoint **const outs[] = {&o1, &o2, &o3};
    for (size_t i = 0; i < passing.size() && i < 3; ++i) {
        *fields[i] = passing[i];
        *outs[i] = fields[i];
    }
}

int32_t CompareRange(double a, double b, Extended v)
{
    const double lo = std::min(a, b), hi = std::max(a, b);
    const double value = static_cast<double>(v);
    if ((hi - lo < 0.0001 && std::fabs(lo - value) < 0.0001) || (lo <= value && value <= hi))
        return 0;
    return value < lo ? -1 : 1;
}

TGeoLine TImpost::SideLineFacing(const TImpost *x) const
{
    const TGeoPoint u = AxisDir(*this);
    const TGeoPoint n = VecTurnedCw(u);
    const Extended offset = SideOfAxis(b1) != SideOfBarEnd(x) ? -Width / 2 : Width / 2;
    return LineAlong(Along(PntMidpoint(b, e), n, offset), u);
}

std::unique_ptr<TGeoArc> TImpost::SideArcFacing(const TImpost *x) const
{
    if (!IsArc() || !be)
        return nullptr;
    const bool b1Side = SideOfAxis(b1) == SideOfBarEnd(x);
    auto arc = std::make_unique<TGeoArc>();
    arc->Centre = be->Centre;
    arc->Radius = PntDistance(b1Side ? b1 : b2, be->Centre);
    const Extended difference = arc->Radius - be->Radius;
    const int sign = difference > 0 ? 1 : difference < 0 ? -1 : 0;
    arc->Middle = Along(be->Middle, UnitVector(be->Centre, be->Middle), sign * Width / 2);
    if (b1Side)
        ArcMakePolyline(&b1, &e2, *arc, true);
    else
        ArcMakePolyline(&e1, &b2, *arc, true);
    return arc;
}
