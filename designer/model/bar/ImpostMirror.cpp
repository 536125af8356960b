// Mirroring a bar: its points go to their images across an axis line. A mirrored bar also
// exchanges what it holds for its two ends, or for its two sides, so that b1 stays on the side
// of the axis it belongs to; what follows a corner (its glass, pinned point and corner neighbour)
// goes with the corner.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/Transforms.h"
#include "designer/model/dimension/Fittings.h"

#include <utility>

namespace {

// The flags with bits x and y exchanged.
uint8_t ExchangeBits(uint8_t flags, uint8_t x, uint8_t y)
{
    const uint8_t rest = flags & ~(x | y);
    return rest | ((flags & x) ? y : 0) | ((flags & y) ? x : 0);
}

// Corner indices, as in CornerPnt.
enum CornerIndex : int { CornerB1 = 0, CornerB2 = 1, CornerE1 = 2, CornerE2 = 3 };

// Corner i and corner j of the bar exchange their points and all that follows them: glass,
// pinned point, corner neighbour and pin flag.
void ExchangeCorners(TImpost &bar, CornerIndex i, CornerIndex j)
{
    TGeoPoint *const points[] = {&bar.b1, &bar.b2, &bar.e1, &bar.e2};
    TGlassDescr *const glass[] = {&bar.GlassB1, &bar.GlassB2, &bar.GlassE1, &bar.GlassE2};
    TBarLinks &l = bar.Links;
    TImpost **const neighbours[] = {&l.NeighbourB1, &l.NeighbourB2, &l.NeighbourE1, &l.NeighbourE2};
    const uint8_t pins[] = {CornerFlag::PinB1, CornerFlag::PinB2, CornerFlag::PinE1, CornerFlag::PinE2};
    std::swap(*points[i], *points[j]);
    std::swap(*glass[i], *glass[j]);
    std::swap(l.CornerPnt[i], l.CornerPnt[j]);
    std::swap(*neighbours[i], *neighbours[j]);
    l.CornerFlags = ExchangeBits(l.CornerFlags, pins[i], pins[j]);
}

void ExchangeEnds(TImpost &bar)
{
    TBarLinks &l = bar.Links;
    TBarEnds &ends = bar.Ends;
    std::swap(ends.RgnB, ends.RgnE);
    std::swap(bar.b, bar.e);
    std::swap(l.NeighbourB, l.NeighbourE);
    std::swap(ends.JointKindB, ends.JointKindE);
    std::swap(ends.JointB, ends.JointE);
    std::swap(l.NbSideB, l.NbSideE);
    std::swap(l.StopB, l.StopE);
    ExchangeCorners(bar, CornerB1, CornerE2);
    ExchangeCorners(bar, CornerB2, CornerE1);
    l.CornerFlags = ExchangeBits(l.CornerFlags, CornerFlag::StopB, CornerFlag::StopE);
}

void ExchangeSides(TImpost &bar)
{
    ExchangeCorners(bar, CornerB1, CornerB2);
    ExchangeCorners(bar, CornerE2, CornerE1);
}

// The points both mirrors move; the handle point only with withHandlePoint.
void MirrorBarPoints(TImpost &bar, TGeoPoint direction, const TGeoLine &axis, bool withHandlePoint)
{
    for (TGeoPoint *p : {&bar.b, &bar.e, &bar.Mid, &bar.b1, &bar.b2, &bar.e1, &bar.e2, &bar.OverlapB2, &bar.OverlapE1,
                         &bar.OverlapB1, &bar.OverlapE2, &bar.DimPntB, &bar.DimPntE, &bar.ArcMid})
        MirrorPoint(*p, direction, axis);
    if (withHandlePoint)
        MirrorPoint(bar.HandlePnt, direction, axis);
    if (bar.IsArc())
        for (TGeoArc *arc : {bar.be.get(), bar.b1e2.get(), bar.e1b2.get()})
            if (arc) {
                MirrorPoint(arc->Middle, direction, axis);
                MirrorPoint(arc->Centre, direction, axis);
            }
    if (bar.ProfType == 6)
        for (TGeoPoint *p : {&bar.CoverB1, &bar.CoverB2, &bar.CoverE1, &bar.CoverE2})
            MirrorPoint(*p, direction, axis);
}

} // namespace

int TImpost::Mirror(TGeoPoint direction, const TGeoLine &axis)
{
    MirrorBarPoints(*this, direction, axis, true);
    Links.LinkB = Links.LinkE = nullptr;
    // A door-frame bar exchanges nothing; an impost standing upright keeps its ends.
    int mode = 2;
    if (Kind == TBarKind::DoorFrameBar)
        mode = 0;
    else if (Kind == TBarKind::Impost && (PosFlags & PosFlag::Vertical))
        mode = 1;
    if (mode == 2)
        ExchangeEnds(*this);
    else if (mode == 1)
        ExchangeSides(*this);
    if (Added && Aligned)
        Links.CornerFlags = 0;
    if (mode == 2)
        for (TImpostManualSettedOperation &op : ManualOps)
            if (op.Side == 0 || op.Side == 1)
                op.Side = 1 - op.Side;
    ClassifyOrientation();
    return mode;
}

void TImpost::MirrorPoints(TGeoPoint direction, const TGeoLine &axis)
{
    MirrorBarPoints(*this, direction, axis, false);
    for (TFittings *marker : Fittings)
        marker->Mirror(direction, axis);
}
