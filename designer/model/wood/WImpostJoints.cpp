// Where two wooden bars meet, one carries a pin and the other a lug: the pin end stops at the face
// of the other bar, the lug end runs through to its far face. The outline follows these rules
// through the base's joint operations; after each joint the end's milling corners, where the
// milling contour ends, follow.
#include "designer/geometry/LineCircle.h"
#include "designer/model/bar/ImpostEnds.h"
#include "designer/model/wood/WImpost.h"
#include "designer/model/wood/WoodGeometry.h"

#include <algorithm>
#include <vector>

namespace {

// Bit 0 without bit 1: the end runs through its neighbour.
bool IsLugEnd(uint8_t jointKind) { return (jointKind & WoodJoint::Lug) && !(jointKind & WoodJoint::Pin); }

// A circle for the crossing routines.
TGeoArc Circle(TGeoPoint centre, Extended radius) { return CircleAbout(centre, radius); }

} // namespace

Extended TWImpost::OverlapWidth(bool side2) const { return Units(MillingOfSide(side2).DepthTrans); }

uint8_t TWImpost::JointKindAt(const TImpost *neighbour) const
{
    if (neighbour && neighbour == Links.NeighbourB)
        return Ends.JointB.Flags;
    if (neighbour && neighbour == Links.NeighbourE)
        return Ends.JointE.Flags;
    return 0;
}

void TWImpost::MillingEdgePoints(bool side2, TGeoPoint &p, TGeoPoint &q) const
{
    const TAxisFrame a = AxisOf(*this);
    p = ParallelPoint(a, side2, Width / 2 + Units(MillingOfSide(side2).DepthTrans));
    q = PntAdd(p, a.D);
}

void TWImpost::JoinWith(TImpost *neighbour)
{
    TImpost::JoinWith(neighbour);
    // A neighbour continuing the bar in a straight line leaves the milling corners alone.
    TGeoPoint *end = EndAtNeighbour(neighbour);
    if (!end)
        return;
    TGeoPoint *endQ = neighbour->EndAtNeighbour(this);
    const TGeoPoint u1 = UnitVector(*end, *OtherEnd(end));
    if (endQ && PntLength(PntAdd(u1, UnitVector(*endQ, *neighbour->OtherEnd(endQ)))) < 0.001L)
        return;
    UpdateMillCorners(neighbour);
}

void TWImpost::JoinEndPlain(const TGeoPoint *end, TImpost *neighbour)
{
    TImpost::JoinEndPlain(end, neighbour);
    if (neighbour)
        UpdateMillCorners(neighbour);
}

void TWImpost::JoinEndOutline(TImpost *neighbour, const TGeoPoint *end)
{
    TImpost::JoinEndOutline(neighbour, end);
    UpdateMillCorners(neighbour);
}

void TWImpost::JoinEndArc(TImpost *neighbour, const TGeoPoint *end, TJointKind jointKind)
{
    TImpost::JoinEndArc(neighbour, end, jointKind);
    UpdateMillCorners(neighbour);
}

bool TWImpost::JoinEndAtCorner(const TGeoPoint *end)
{
    if ((Links.CornerFlags & CornerFlag::PinAny) == 0)
        return false;
    TCornerLines lines;
    if (ManualCornerLines(lines) == 0)
        return false;
    const TImpost *q = NeighbourAtEnd(end);
    if (!q)
        return true;
    const bool atB = end == &b;
    const TGeoPoint P = *end;
    const TGeoPoint r = atB ? lines.Dir : PntNeg(lines.Dir);
    TGeoPoint &corner1 = atB ? b1 : e2; // on side 1
    TGeoPoint &corner2 = atB ? b2 : e1;
    const TGeoLine side1 = LineByPoints(lines.Side1[0], lines.Side1[1]);
    const TGeoLine side2 = LineByPoints(lines.Side2[0], lines.Side2[1]);
    // The neighbour's face on the far side from the bar: the crossing of the nearer face lies
    // from the axis crossing in the direction into the bar.
    const auto farFirst = [&r](TGeoPoint x1, TGeoPoint x2) { return PntLength(PntSub(UnitVector(x1, x2), r)) > 0.01L; };

    if (!q->IsArc()) {
        const TAxisFrame aq = AxisOf(*q);
        const TGeoLine minus = ParallelAt(aq, false, q->Width / 2), plus = ParallelAt(aq, true, q->Width / 2);
        const TGeoLine own = LineByPoints(lines.Axis[0], lines.Axis[1]);
        TGeoPoint x1, x2, x3;
        if (!LinesCross(LineByPoints(q->b, q->e), own, x1) || !LinesCross(minus, own, x2) || !LinesCross(plus, own, x3))
            return true;
        const TGeoLine &face = farFirst(x1, x2) ? minus : plus;
        AssignCross(face, side1, corner1);
        AssignCross(face, side2, corner2);
        return true;
    }
    if (!q->be || !q->b1e2 || !q->e1b2)
        return true;
    const TGeoArc axisCircle = Circle(q->be->Centre, q->be->Radius);
    const TGeoArc first = Circle(q->b1e2->Centre, q->b1e2->Radius);
    const TGeoArc second = Circle(q->e1b2->Centre, q->e1b2->Radius);
    TGeoPoint x1, x2, x3;
    if (!LineCircleCrossNear(&axisCircle, lines.Axis[0], lines.Axis[1], P, x1) ||
        !LineCircleCrossNear(&first, lines.Side1[0], lines.Side1[1], P, x2) ||
        !LineCircleCrossNear(&second, lines.Side2[0], lines.Side2[1], P, x3))
        return true;
    const TGeoArc &face = farFirst(x1, x2) ? first : second;
    TGeoPoint x;
    if (LineCircleCrossNear(&face, lines.Side1[0], lines.Side1[1], P, x))
        corner1 = x;
    if (LineCircleCrossNear(&face, lines.Side2[0], lines.Side2[1], P, x))
        corner2 = x;
    return true;
}

bool TWImpost::NeighbourJointLine(const TWImpost &neighbour, const TWImpost &bar, TGeoLine &line)
{
    if (neighbour.IsArc() || bar.IsArc())
        return false;
    const TAxisFrame a = AxisOf(neighbour);
    // Side 2 of the neighbour lies towards its normal.
    const bool barOnSide2 = SideOfLine(neighbour.b, neighbour.e, PntMidpoint(bar.b, bar.e)) == 1;
    const bool side2 = IsLugEnd(bar.JointKindAt(&neighbour)) ? !barOnSide2 : barOnSide2;
    line = ParallelAt(a, side2, neighbour.Width / 2 + neighbour.Units(neighbour.MillingOfSide(side2).DepthTrans));
    return true;
}

void TWImpost::UpdateMillCorners(TImpost *neighbour)
{
    const TWImpost *q = AsWooden(neighbour);
    if (!q)
        return;
    const bool atB = neighbour == Links.NeighbourB;
    TGeoPoint &side1 = atB ? MillCorners[0] : MillCorners[3];
    TGeoPoint &side2 = atB ? MillCorners[1] : MillCorners[2];
    if (IsArc() && q->IsArc())
        return;
    TGeoPoint p1, q1, p2, q2;
    if (!IsArc() && !q->IsArc()) {
        TGeoLine joint;
        NeighbourJointLine(*q, *this, joint);
        MillingEdgePoints(false, p1, q1);
        MillingEdgePoints(true, p2, q2);
        AssignCross(joint, LineByPoints(p1, q1), side1);
        AssignCross(joint, LineByPoints(p2, q2), side2);
        return;
    }
    // One straight bar, one arched: the straight one's milled edges against the arched one's.
    const TWImpost &straight = IsArc() ? *q : *this;
    const TWImpost &arched = IsArc() ? *this : *q;
    TGeoArc c1{}, c2{};
    if (!arched.GetMillingArcs(c1, c2))
        return;
    straight.MillingEdgePoints(false, p1, q1);
    straight.MillingEdgePoints(true, p2, q2);
    const TGeoPoint E = atB ? b : e;
    const bool jointSet = (atB ? Ends.JointKindB : Ends.JointKindE) == TJointKind::Mechanical;
    TGeoPoint x;
    if (!jointSet) {
        if (LineCircleCrossNear(&c1, p1, q1, E, x))
            side1 = x;
        if (LineCircleCrossNear(&c2, p2, q2, E, x))
            side2 = x;
        return;
    }
    std::vector<TGeoPoint> found;
    for (const auto &[p, d] : {std::pair{p1, q1}, std::pair{p2, q2}})
        for (const TGeoArc *c : {&c1, &c2})
            if (LineCircleCrossNear(c, p, d, E, x))
                found.push_back(x);
    if (found.size() < 3)
        return;
    const TGeoPoint m = PntMidpoint(b, e);
    std::stable_sort(found.begin(), found.end(),
                     [&m](TGeoPoint u, TGeoPoint v) { return PntDistance(u, m) < PntDistance(v, m); });
    // A lug end takes the two farthest and tests the last; any other end the two nearest and
    // tests the first.
    const bool lug = IsLugEnd(atB ? Ends.JointB.Flags : Ends.JointE.Flags);
    const TGeoPoint tested = lug ? found.back() : found[0];
    const TGeoPoint other = lug ? found[found.size() - 2] : found[1];
    bool onOwnSide2 = false;
    if (IsArc()) {
        TGeoArc own1{}, own2{};
        GetMillingArcs(own1, own2);
        onOwnSide2 = GeoAbs(PntDistance(tested, own2.Centre) - own2.Radius) < 1;
    } else {
        MillingEdgePoints(true, p2, q2);
        onOwnSide2 = GeoAbs(LineValueAt(tested, LineByPoints(p2, q2))) < 1e-7L;
    }
    side2 = onOwnSide2 ? tested : other;
    side1 = onOwnSide2 ? other : tested;
}
