// The axis of a bar half its width away from its edge line, the line between its edge points
// (DimPntB, DimPntE): for a straight bar a line, for an arc bar a circle about the edge arc's
// centre.
#include "designer/model/bar/ImpostEnds.h"

#include "designer/geometry/ArcParts.h"
#include "designer/geometry/CircleCross.h"

namespace {

// An arc neighbour about the same centre shares the end with the bar: the end goes half the
// width in from the edge point, and the neighbour's end and both polylines follow.
void ShareConcentricEnd(TImpost &bar, bool atBegin, bool edgeOutside)
{
    TImpost *nb = atBegin ? bar.Links.NeighbourB : bar.Links.NeighbourE;
    if (!nb || !nb->IsArc() || !nb->be || PntDistance(nb->be->Centre, bar.be->Centre) >= 0.001L)
        return;
    TGeoPoint &end = atBegin ? bar.b : bar.e;
    const TGeoPoint edge = atBegin ? bar.DimPntB : bar.DimPntE;
    end = Along(edge, UnitVector(end, bar.be->Centre), (edgeOutside ? 1 : -1) * bar.Width / 2);
    (atBegin ? nb->e : nb->b) = end;
    *TImpost::NearerArcEnd(*bar.be, end) = end;
    *TImpost::NearerArcEnd(*nb->be, end) = end;
}

void ArcAxisFromEdge(TImpost &bar)
{
    const TGeoArc *found = bar.ArcAtPoint(bar.DimPntB);
    if (!found || !bar.be)
        return;
    const TGeoArc edge = *found; // it may be the axis arc itself
    TGeoArc &axis = *bar.be;
    TGeoPoint top, x;
    if (!ArcRadialPoint(&edge, ArcPointCount, edge.Centre, edge.Middle, top) ||
        !ArcRadialPoint(&axis, ArcPointCount, edge.Centre, top, x))
        return;
    // Seen from the axis, the edge lies away from the centre or towards it.
    const bool edgeOutside = !VecsNotOpposite(UnitVector(x, edge.Centre), UnitVector(x, top));
    axis.Radius = edgeOutside ? edge.Radius - bar.Width / 2 : edge.Radius + bar.Width / 2;
    TGeoPoint middle;
    if (ArcRadialPoint(&axis, ArcPointCount, edge.Centre, top, middle)) {
        bar.ArcMid = middle;
        axis.Middle = middle;
    }
    ShareConcentricEnd(bar, true, edgeOutside);
    ShareConcentricEnd(bar, false, edgeOutside);
}

} // namespace

void TImpost::AxisFromEdge()
{
    if (IsArc()) {
        ArcAxisFromEdge(*this);
        return;
    }
    const TGeoPoint d = UnitVector(b, e);
    // Towards the axis as it lies now.
    TGeoPoint k = VecTurnedCw(d);
    if (SideOfLine(DimPntB, DimPntE, PntAdd(DimPntE, k)) != SideOfLine(DimPntB, DimPntE, Mid))
        k = PntNeg(k);
    Mid = Along(PntMidpoint(DimPntB, DimPntE), k, Width / 2);
    b = PntSub(Mid, d);
    e = PntAdd(Mid, d);
}

TGeoPoint *TImpost::NearerArcEnd(TGeoArc &arc, TGeoPoint p)
{
    TGeoPoint &first = arc.Points[0];
    TGeoPoint &last = arc.Points[ArcPointCount - 1];
    return PntDistance(first, p) < PntDistance(last, p) ? &first : &last;
}

TGeoArc *TImpost::ArcAtPoint(TGeoPoint p) const
{
    for (const std::unique_ptr<TGeoArc> *arc : {&b1e2, &e1b2, &be})
        if (*arc && ArcCircleHasPnt(arc->get(), p))
            return arc->get();
    return nullptr;
}
