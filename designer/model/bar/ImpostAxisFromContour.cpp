// The axis of a frame bar from its frame's contour: from the contour vertices its edge points
// (DimPntB, DimPntE) hold, and from the outline corners of a contour just laid out.
#include "designer/model/bar/ImpostEnds.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/Circles.h"
#include "designer/geometry/LineCircle.h"

#include <cmath>

namespace {

// The line half the width inside an edge through q along u: on the -n(u) side, given by a
// point and the direction.
struct TInsideLine {
    TGeoPoint At, Dir;
};

TInsideLine InsideLine(TGeoPoint q, TGeoPoint u, Extended width) { return {Along(q, VecTurnedCw(u), -width / 2), u}; }

// The crossing of the line with the circle nearer to end, into end; end stays without one.
void CrossCircleNear(const TGeoArc &circle, const TInsideLine &line, TGeoPoint &end)
{
    TGeoPoint x;
    if (LineCircleCrossNear(&circle, line.At, PntAdd(line.At, line.Dir), end, x))
        end = x;
}

// The neighbour's axis line at one end, half its width inside its own edge: through its edge point
// at the shared corner along its edge. A wooden lug end's edge point lies beyond the pin bar's edge,
// so the pin bar's axis is not taken through the lug bar's point.
TInsideLine NeighbourAxisLine(const TImpost &nb, bool atBegin)
{
    return InsideLine(atBegin ? nb.DimPntE : nb.DimPntB, UnitVector(nb.DimPntB, nb.DimPntE), nb.Width);
}

// One end of a straight bar: its axis meets the neighbour's axis line, or the neighbour's axis
// circle nearer to the end as it is.
void StraightEndFromContour(TImpost &bar, bool atBegin)
{
    const TImpost *nb = atBegin ? bar.Links.NeighbourB : bar.Links.NeighbourE;
    if (!nb)
        return;
    TGeoPoint &end = atBegin ? bar.b : bar.e;
    const TGeoPoint q = atBegin ? bar.DimPntB : bar.DimPntE;
    const TInsideLine own = InsideLine(q, UnitVector(bar.DimPntB, bar.DimPntE), bar.Width);
    if (nb->IsArc()) {
        if (nb->be)
            CrossCircleNear(*nb->be, own, end);
        return;
    }
    const TInsideLine theirs = NeighbourAxisLine(*nb, atBegin);
    // Collinear bars have no crossing: their shared end stays.
    AssignCross(LineAlong(own.At, own.Dir), LineAlong(theirs.At, theirs.Dir), end);
}

// One end of an arc frame bar whose axis circle is set: on a straight neighbour's axis line, or
// where the axis circles fitted to both arcs' edge points cross (this bar then takes its fitted
// circle).
void ArcEndFromContour(TImpost &bar, bool atBegin)
{
    TImpost *nb = atBegin ? bar.Links.NeighbourB : bar.Links.NeighbourE;
    if (!nb)
        return;
    TGeoArc &axis = *bar.be;
    TGeoPoint &end = atBegin ? bar.b : bar.e;
    const TGeoPoint q = atBegin ? bar.DimPntB : bar.DimPntE;
    if (!nb->IsArc()) {
        CrossCircleNear(axis, NeighbourAxisLine(*nb, atBegin), end);
        return;
    }
    TGeoPoint ownCentre, nbCentre, x1, x2;
    double ownRadius = 0, nbRadius = 0;
    if (!bar.FitContourArc(bar.DimPntE, bar.DimPntB, ownCentre, ownRadius) ||
        !nb->FitContourArc(nb->DimPntE, nb->DimPntB, nbCentre, nbRadius) ||
        !CirclesCross(ownCentre, ownRadius, nbCentre, nbRadius, x1, x2))
        return;
    end = PntDistance(x1, q) <= PntDistance(x2, q) ? x1 : x2;
    axis.Centre = ownCentre;
    axis.Radius = ownRadius;
}

// An arc frame bar: the axis circle concentric with the contour circle through the edge points
// and the bulge of the outer (e1-b2) arc, half the width inside it.
void ArcAxisFromContour(TImpost &bar)
{
    const TGeoPoint e9 = bar.DimPntB, e10 = bar.DimPntE, bulge = bar.e1b2->Middle;
    TGeoPoint centre;
    Extended radius = 0;
    if (!CircleBy3Points(bulge, e9, e10, centre, radius))
        return;
    const TGeoPoint inward = PntNeg(VecTurnedCw(UnitVector(e9, e10)));
    const TGeoPoint chordMid = PntMidpoint(e9, e10);
    // The side the arc bulges to, seen from the centre. A chord through the centre (a half
    // circle) does not tell it: the outer arc's bulge does.
    const TGeoPoint outward =
        PntDistance(centre, chordMid) < 1
            ? UnitVector(centre, CircleCrossNearDir(static_cast<double>(radius), centre, inward, bulge))
            : UnitVector(centre, chordMid);
    TGeoArc &axis = *bar.be;
    axis.Centre = centre;
    axis.Radius = VecsNotOpposite(outward, inward) ? radius + bar.Width / 2 : radius - bar.Width / 2;
    ArcEndFromContour(bar, true);
    ArcEndFromContour(bar, false);
    // The polyline runs along the side of the chord's midpoint, or of the bulge for a chord
    // through the centre again.
    const TGeoPoint axisChordMid = PntMidpoint(bar.b, bar.e);
    const TGeoPoint side = PntDistance(axis.Centre, axisChordMid) < 1 ? outward : UnitVector(axis.Centre, axisChordMid);
    axis.Middle = Along(axis.Centre, side, axis.Radius);
    ArcMakePolyline(&bar.b, &bar.e, axis, true);
}

// The point of the welded corner's bisector half the width from both its sides, the sides
// running from the corner to along and to across. False when the corner has no angle (its
// cosine is not a number or out of range); out is set only when the point is finite.
bool CornerBisectorPoint(TGeoPoint corner, TGeoPoint along, TGeoPoint across, Extended width, TGeoPoint &out)
{
    const TGeoPoint s = PntSub(along, corner), t = PntSub(across, corner);
    const Extended c = PntDot(s, t) / PntLength(s) / PntLength(t);
    if (std::isnan(c) || c < -1 || c > 1)
        return false;
    TGeoPoint u = UnitVector(corner, along), v = UnitVector(corner, across);
    PntSnapSmall(u);
    PntSnapSmall(v);
    const TGeoPoint sum = PntAdd(u, v);
    const Extended length = PntLength(sum);
    const TGeoPoint bisector = length == 0 ? VecTurnedCw(u) : PntDiv(sum, length);
    const Extended reach = width / 2 / std::sin(std::acos(c) / 2);
    if (std::isfinite(reach))
        out = Along(corner, bisector, reach);
    return true;
}

} // namespace

void TImpost::AxisFromContour()
{
    if (!IsArc()) {
        StraightEndFromContour(*this, true);
        StraightEndFromContour(*this, false);
    } else if (Kind == TBarKind::FrameBar && be && e1b2) {
        ArcAxisFromContour(*this);
    }
}

bool TImpost::FitContourArc(TGeoPoint edgeE, TGeoPoint edgeB, TGeoPoint &centre, double &radius) const
{
    if (!e1b2 || !(ArcFlag1 || ArcFlag2))
        return false;
    const TGeoArc &old = *e1b2;
    // Of two crossings the first, unless the second lies on the side the old point lay on.
    const auto pick = [&](TGeoPoint x1, TGeoPoint x2, TGeoPoint oldPoint) {
        const bool first = PntCompare(x1, x2) || SideOfLine(edgeB, edgeE, x1) == SideOfLine(b1, e2, oldPoint);
        return first ? x1 : x2;
    };
    TGeoPoint x1, x2;
    if (ArcFlag2 && CirclesCross(edgeB, old.Radius, edgeE, old.Radius, x1, x2)) {
        centre = pick(x1, x2, old.Centre);
        radius = static_cast<double>(old.Radius - Width / 2);
        return true;
    }
    const Extended reach = PntDistance(old.Middle, edgeB);
    if (!CirclesCross(edgeB, reach, edgeE, reach, x1, x2))
        return false;
    Extended fitted = 0;
    if (!CircleBy3Points(pick(x1, x2, old.Middle), edgeB, edgeE, centre, fitted))
        return false;
    radius = static_cast<double>(fitted - Width / 2);
    return true;
}

void TImpost::AxisEndsFromCorners()
{
    if (Ends.JointKindB == TJointKind::Welded && Links.NeighbourB &&
        !CornerBisectorPoint(b1, e2, Links.NeighbourB->b1, Width, b))
        return; // a degenerate corner stops both ends
    if (Ends.JointKindE == TJointKind::Welded && Links.NeighbourE)
        CornerBisectorPoint(e2, b1, Links.NeighbourE->e2, Width, e);
}
