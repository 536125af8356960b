// Moving a bar parallel to itself: its ends found again on its neighbours, the bars that depend
// on it following, and the edit refused, everything put back, when the construction would break.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/model/edit/ImpostTrial.h"
#include "designer/model/frame/MainFrame.h"

namespace {

// Of two crossings the one nearer to q; the second when both are as near.
TGeoPoint Nearer(TGeoPoint q, TGeoPoint x0, TGeoPoint x1)
{
    return PntDistance(q, x0) < PntDistance(q, x1) ? x0 : x1;
}

bool HoldsBoth(const TEndJoint &joint)
{
    return (joint.Flags & 3) == 3;
}

// The new end on the neighbour nb for the axis line p1p2: on its axis line, or on its axis circle
// nearer to the present end.
bool CrossNeighbour(TGeoPoint p1, TGeoPoint p2, const TImpost *nb, TGeoPoint end, TGeoPoint &out)
{
    if (!nb)
        return false;
    if (!nb->IsArc())
        return CrossNeighbourAxisLine(p1, p2, nb, out);
    TGeoPoint x0, x1;
    if (!LineCircleCross2(nb->be.get(), p1, p2, x0, x1))
        return false;
    out = Nearer(end, x0, x1);
    return true;
}

// The new end of an arc bar on the neighbour nb for its trial arc, nearer to the present end.
bool CrossTrialArc(const TGeoArc &arc, const TImpost *nb, TGeoPoint end, TGeoPoint &out)
{
    if (!nb)
        return false;
    TGeoPoint x0, x1;
    const bool found = nb->IsArc() ? ArcCirclesCross(&arc, nb->be.get(), x0, x1)
                                   : LineCircleCross2(&arc, nb->b, nb->e, x0, x1);
    if (found)
        out = Nearer(end, x0, x1);
    return found;
}

} // namespace

bool TImpost::MoveTo(TGeoPoint p, bool keepNeighbours, bool rebuild)
{
    if (Bound == 0)
        return false;
    if (Shape != TBarShape::Straight && !IsArc())
        return true;
    TBarTrial trial(*this, rebuild, !keepNeighbours);

    if (!SashBars.isEmpty()) {
        const TGeoPoint shift = PntScale(UnitVector(Mid, p), PntDistance(p, Mid));
        if (rebuild)
            trial.RebuildSashFramesOnRefusal();
        for (TImpost *s : SashBars)
            if (!s->MoveTo(PntAdd(s->Mid, shift), true, rebuild))
                return trial.Refuse();
    }
    if (!keepNeighbours && SnapToCorners(p, rebuild, true, true))
        return trial.VerifySnap(false);

    const TGeoPoint pB = PntAdd(p, UnitVector(Mid, b));
    const TGeoPoint pE = PntAdd(p, UnitVector(Mid, e));
    SavePoints();
    TGeoPoint newB, newE;

    if (IsArc()) {
        if (!be)
            return trial.Refuse();
        // An arc moves along its symmetry line only.
        const TGeoPoint f = ProjectPntOnLine(LineByPoints(be->Centre, be->Middle), p);
        TGeoArc arc = *be;
        arc.Centre = PntAdd(be->Centre, PntSub(f, be->Middle));
        arc.Middle = f;
        const bool freeEnds = !keepNeighbours && !(HoldsBoth(Ends.JointB) && HoldsBoth(Ends.JointE));
        const auto endOn = [&](const TImpost *nb, const TEndJoint &joint, TGeoPoint end, TGeoPoint &out) {
            if (freeEnds && RunsThrough(joint))
                return CrossNeighbourAxisLine(pB, pE, nb, out);
            return CrossTrialArc(arc, nb, end, out);
        };
        if (!endOn(Links.NeighbourB, Ends.JointB, b, newB) || !endOn(Links.NeighbourE, Ends.JointE, e, newE))
            return trial.Refuse();
        const uint8_t f0 = Links.CornerFlags;
        Links.CornerFlags = 0;
        trial.ResetArcOnRefusal();
        b = newB;
        e = newE;
        be->Centre = arc.Centre;
        be->Middle = arc.Middle;
        // The axis polyline goes with its circle.
        ArcMakePolyline(&b, &e, *be, true);
        SetAxis(b, e);
        return trial.Verify(f0, false) && trial.CheckRules();
    }

    bool found;
    if (keepNeighbours) {
        found = CrossNeighbour(pB, pE, Links.NeighbourB, b, newB) && CrossNeighbour(pB, pE, Links.NeighbourE, e, newE);
    } else {
        // The bars the new axis line crosses become the neighbours; the points stay for now.
        b = pB;
        e = pE;
        Move();
        RestorePoints();
        if (HoldsBoth(Ends.JointB) && HoldsBoth(Ends.JointE)) {
            found =
                CrossNeighbour(pB, pE, Links.NeighbourB, b, newB) && CrossNeighbour(pB, pE, Links.NeighbourE, e, newE);
        } else {
            const auto endOn = [&](const TImpost *nb, const TEndJoint &joint, TGeoPoint end, TGeoPoint &out) {
                if (!nb)
                    return false;
                if (RunsThrough(joint))
                    return CrossNeighbourAxisLine(pB, pE, nb, out);
                if (nb->IsArc())
                    return CrossNeighbour(pB, pE, nb, end, out);
                return SegCrossLineByPoints(pB, pE, nb->b, nb->e, out);
            };
            found = endOn(Links.NeighbourB, Ends.JointB, b, newB) && endOn(Links.NeighbourE, Ends.JointE, e, newE);
        }
    }
    // An impost that would leave the bars it ends on is not moved.
    if (!found)
        return trial.Refuse();

    b = newB;
    e = newE;
    Mid = PntMidpoint(b, e);
    const uint8_t f0 = Links.CornerFlags;
    Links.CornerFlags = 0;
    CheckGeometry();
    FindNeighbours();
    return trial.Verify(f0, false) && trial.CheckRules();
}

bool TImpost::MoveSashBarParallel(TImpost *s, TGeoPoint q, TGeoPoint d)
{
    // A missing crossing counts as the origin.
    TGeoPoint x1, x2;
    CrossNeighbourAxisLine(q, PntAdd(q, d), s->Links.NeighbourB, x1);
    CrossNeighbourAxisLine(q, PntAdd(q, d), s->Links.NeighbourE, x2);
    return s->MoveTo(PntMidpoint(x1, x2), true, false);
}

void TImpost::MoveThroughPoint(TGeoPoint p)
{
    const Extended length = PntDistance(b, Mid);
    if (length == 0)
        return;
    const TGeoPoint v = PntDiv(PntSub(b, Mid), length);
    TGeoPoint x1, x2;
    const TGeoPoint along = PntAdd(p, v);
    if (!CrossNeighbourAxisLine(p, along, Links.NeighbourB, x1) ||
        !CrossNeighbourAxisLine(p, along, Links.NeighbourE, x2))
        return;
    if (!ParentBars.isEmpty()) {
        TImpost *parent = ParentBars.first();
        const TGeoPoint shift = PntScale(UnitVector(Mid, p), PntDistance(Mid, p));
        if (!parent->MoveTo(PntAdd(parent->Mid, shift), false, true))
            return;
    }
    b = x1;
    e = x2;
    if (Shape != TBarShape::Straight)
        return;
    // The neighbours' ends at this bar follow.
    for (TImpost *nb : {Links.NeighbourB, Links.NeighbourE}) {
        TGeoPoint *end = nb->EndAtNeighbour(this);
        if (!end)
            continue;
        *end = nb == Links.NeighbourB ? b : e;
        nb->Mid = PntMidpoint(nb->b, nb->e);
    }
}
