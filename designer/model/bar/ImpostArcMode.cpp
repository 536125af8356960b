// Turning a bar into an arc and back.
#include "designer/model/bar/ImpostEnds.h"

#include "designer/geometry/Arcs.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"

namespace {

// The crossing of the line with a bar's axis line; none without the bar.
bool CrossAxis(const TGeoLine &line, const TImpost *bar, TGeoPoint &out)
{
    return bar && LinesCross(line, LineByPoints(bar->b, bar->e), out);
}

// Sets the axes of the neighbours again, each with its own ends.
void ResetNeighbours(TImpost &bar)
{
    if (bar.Links.NeighbourB)
        bar.Links.NeighbourB->SetAxis(bar.Links.NeighbourB->b, bar.Links.NeighbourB->e);
    if (bar.Links.NeighbourE && bar.Links.NeighbourE != bar.Links.NeighbourB)
        bar.Links.NeighbourE->SetAxis(bar.Links.NeighbourE->b, bar.Links.NeighbourE->e);
}

} // namespace

void TImpost::SetArcMode(uint8_t mode)
{
    if (mode == 0) {
        // The straight axis whose e1-b2 side lies on the chord from b2 to e1.
        const TGeoPoint d = UnitVector(b2, e1);
        const TGeoPoint p0 = Along(PntMidpoint(b2, e1), VecTurnedCw(d), -Width / 2);
        const TGeoLine axis = LineAlong(p0, d);
        TGeoPoint x1, x2;
        if (CrossAxis(axis, Links.NeighbourB, x1) && CrossAxis(axis, Links.NeighbourE, x2)) {
            b = x1;
            e = x2;
            Links.NeighbourB->e = b;
            Links.NeighbourE->b = e;
        }
        be.reset();
        b1e2.reset();
        e1b2.reset();
        Shape = TBarShape::Straight;
        // A wooden bar that is straight again takes its corner kinds back, and so do the
        // neighbour ends the arc had machined.
        if (AsWooden(this) && Owner) {
            WoodFrameSetBarJoint(*Owner, this, true, true);
            TImpost *before = Links.NeighbourB, *after = Links.NeighbourE;
            if (before)
                WoodFrameSetBarJoint(*Owner, before, before->Links.NeighbourB == this, false);
            if (after && after != before)
                WoodFrameSetBarJoint(*Owner, after, after->Links.NeighbourB == this, false);
            WoodFrameInitBarJoints(*Owner);
        }
        ResetNeighbours(*this);
    } else if (mode == 1) {
        auto arc = std::make_unique<TGeoArc>();
        if (!ArcBy3Points(&b, &e, ArcMid, *arc))
            return; // no circle through the three points: the bar stays as it is
        be = std::move(arc);
        Shape = TBarShape::Arc;
        SetAxis(b, e);
        if (AsWooden(this) && Owner) {
            WoodFrameSetSashJoint(*Owner, this, true, true);
            WoodFrameInitBarJoints(*Owner);
        }
        ResetNeighbours(*this);
    }
}

void TImpost::RecalcArcChain()
{
    if (!IsArc())
        return;
    SetArcMode(1);
    for (TImpost *bar : Links.Abutting)
        bar->SetAxis(bar->b, bar->e);
}
