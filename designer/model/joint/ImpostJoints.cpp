// Joints of straight bars: the mitre of a welded corner, the mechanical corner where one bar
// runs through and the other abuts, the end of an impost, and an end where two bars meet.
#include "designer/model/bar/ImpostEnds.h"

#include "designer/geometry/LineCircle.h"

namespace {

// The crossing of the line p1-p2 with the circle of radius r about c that is nearer q.
bool LineCircleCrossNearAbout(Extended r, TGeoPoint c, TGeoPoint p1, TGeoPoint p2, TGeoPoint q, TGeoPoint &out)
{
    TGeoPoint x;
    if (!LineCircleCrossNearR(static_cast<double>(r), PntSub(p1, c), PntSub(p2, c), PntSub(q, c), x))
        return false;
    out = PntAdd(x, c);
    return true;
}

// Sets target to the crossing when there is one; a missing crossing leaves it as it was.
} // namespace

bool TImpost::JoinWelded(TImpost *neighbour)
{
    TImpost &q = *neighbour;
    const TGeoPoint *P = EndAtNeighbour(&q);
    if (!P)
        return false;
    const bool atB = P == &b;
    const TGeoPoint M = PntMidpoint(b, e), u = AxisDir(*this), m = VecTurnedCw(u);
    const TGeoPoint MQ = PntMidpoint(q.b, q.e), uQ = AxisDir(q), mQ = VecTurnedCw(uQ);
    const Extended h = Width / 2, hQ = q.Width / 2;
    // The +m side is the e1-b2 side: corner 2 at b, corner 1 at e.
    TGeoPoint &plusCorner = atB ? b2 : e1;
    TGeoPoint &minusCorner = atB ? b1 : e2;
    TGeoPoint &plusOverlap = atB ? OverlapB2 : OverlapE1;
    TGeoPoint &minusOverlap = atB ? OverlapB1 : OverlapE2;
    // A side line of this bar crossed with the neighbour's; when they are parallel the bars
    // continue each other and the end is cut square at P.
    auto mitre = [&](Extended offset, Extended offsetQ, TGeoPoint &target) {
        const TGeoLine own = LineAlong(Along(M, m, offset), u);
        return AssignCross(own, LineAlong(Along(MQ, mQ, offsetQ), uQ), target) ||
               AssignCross(own, LineAlong(*P, m), target);
    };
    bool all = mitre(h, hQ, plusCorner);
    all = mitre(-h, -hQ, minusCorner) && all;
    all = mitre(h + W2, hQ + q.W2, plusOverlap) && all;
    all = mitre(-(h + W2), -(hQ + q.W2), minusOverlap) && all;
    return all;
}

void TImpost::JoinWith(TImpost *neighbour)
{
    TImpost &q = *neighbour;
    TGeoPoint *end = EndAtNeighbour(&q);
    if (!end)
        return;
    const TGeoPoint P = *end;
    const TGeoPoint u1 = UnitVector(P, *OtherEnd(end));
    const TGeoPoint k1 = VecTurnedCw(u1);
    // A neighbour that does not end on this bar runs past it: only its direction counts.
    TGeoPoint *endQ = q.EndAtNeighbour(this);
    const TGeoPoint u2 = endQ ? UnitVector(*endQ, *q.OtherEnd(endQ)) : AxisDir(q);
    const Extended h = Width / 2, hQ = q.Width / 2;
    const bool atB = end == &b;
    const TEndCorners c = EndCornersOf(*this, atB);
    // Corner 1 lies on the b2-e1 side at e, corner 2 at b.
    const Extended w1 = OverlapWidth(!atB), w2 = OverlapWidth(atB);

    if (endQ && PntLength(PntAdd(u1, u2)) < 0.001L) {
        // The neighbour continues this bar in a straight line: a square cut.
        *c.Corner1 = Along(P, k1, -h);
        *c.Corner2 = Along(P, k1, h);
        *c.Overlap1 = Along(P, k1, -(h + w1));
        *c.Overlap2 = Along(P, k1, h + w2);
        return;
    }
    // The end is cut along the line K of the neighbour's edge: its normal k2 turned away from
    // this bar (reference P - u1) or towards it (P + u1).
    auto cutAlong = [&](TGeoPoint reference, Extended offset) {
        TGeoPoint k2 = VecTurnedCw(u2);
        const TGeoPoint ahead = PntAdd(P, u2);
        if (SideOfLine(P, ahead, reference) != SideOfLine(P, ahead, PntAdd(P, k2)))
            k2 = PntNeg(k2);
        const TGeoLine K = LineAlong(Along(P, k2, offset), u2);
        AssignCross(LineAlong(Along(P, k1, -h), u1), K, *c.Corner1);
        AssignCross(LineAlong(Along(P, k1, h), u1), K, *c.Corner2);
        AssignCross(LineAlong(Along(P, k1, -(h + w1)), u1), K, *c.Overlap1);
        AssignCross(LineAlong(Along(P, k1, h + w2), u1), K, *c.Overlap2);
    };
    const uint8_t flags = EndJoint(end).second->Flags;
    if (flags & 1) // runs through: out to the neighbour's far edge, past its overlap unless an L
        cutAlong(PntSub(P, u1), q.ZT == 'L' ? hQ : hQ + q.W2);
    if (flags & 2) // abuts: at the neighbour's near edge
        cutAlong(PntAdd(P, u1), hQ);
}

void TImpost::JoinEnd(const TGeoPoint *end, TImpost *neighbour)
{
    const bool atB = end == &b;
    if (JoinNeighbours(atB ? Links.NeighbourB1 : Links.NeighbourE1, atB ? Links.NeighbourB2 : Links.NeighbourE2))
        return;
    if (JoinEndAtCorner(end))
        return;
    JoinEndPlain(end, neighbour);
}

void TImpost::JoinEndPlain(const TGeoPoint *end, TImpost *neighbour)
{
    const bool atB = end == &b;
    (atB ? Ends.EndMarkB : Ends.EndMarkE) = 0;

    const TGeoPoint P = *end;
    const TGeoPoint dIn = UnitVector(P, atB ? e : b);
    const Extended h = Width / 2;
    const TEndCorners c = EndCornersOf(*this, atB);
    if (!neighbour) {
        const TGeoPoint n = VecTurnedCw(dIn);
        *c.Corner1 = Along(P, n, -h);
        *c.Corner2 = Along(P, n, h);
        return;
    }
    TImpost &q = *neighbour;
    const Extended hQ = q.Width / 2;
    const uint8_t flags = (atB ? Ends.JointB : Ends.JointE).Flags;
    if (!(flags & 1) || (flags & 2)) {
        // Stops at the neighbour's edge on this bar's side.
        const TGeoPoint uQ = AxisDir(q), mQ = VecTurnedCw(uQ);
        const TGeoLine K = LineAlong(Along(q.Mid, mQ, q.SideOfAxis(Mid) * hQ), uQ);
        const TGeoPoint u = AxisDir(*this), m = VecTurnedCw(u);
        const Extended side1 = atB ? -h : h;
        TGeoPoint x1, x2;
        if (LinesCross(K, LineAlong(Along(Mid, m, side1), u), x1) &&
            LinesCross(K, LineAlong(Along(Mid, m, -side1), u), x2)) {
            *c.Corner1 = x1;
            *c.Corner2 = x2;
        }
        return;
    }
    // Runs through the neighbour: out to its far side, along it whichever way it runs.
    TGeoPoint *endQ = q.EndAtNeighbour(this);
    const TGeoPoint u2 = endQ ? UnitVector(*endQ, *q.OtherEnd(endQ)) : AxisDir(q);
    const TGeoPoint C = Along(P, dIn, -hQ);
    const Extended s = atB ? -h : h;
    const TGeoPoint xPlus = Along(C, u2, s), xMinus = Along(C, u2, -s);
    switch (SideOfLine(P, PntAdd(P, dIn), xPlus)) {
    case 1:
        *c.Corner1 = xMinus;
        *c.Corner2 = xPlus;
        break;
    case -1:
        *c.Corner1 = xPlus;
        *c.Corner2 = xMinus;
        break;
    default:
        *c.Corner1 = *c.Corner2 = xPlus;
        break;
    }
}

bool TImpost::JoinNeighbours(TImpost *first, TImpost *second)
{
    if (!first || !second)
        return false;
    const bool atB = first == Links.NeighbourB1 && second == Links.NeighbourB2;
    const TGeoPoint P = atB ? b : e;
    const TGeoPoint u = AxisDir(*this);
    const TGeoPoint m = atB ? VecTurnedCw(u) : PntNeg(VecTurnedCw(u));
    const Extended h = Width / 2;
    auto cut = [&](const TImpost *bar, Extended offset, TGeoPoint &out) {
        const TGeoPoint from = Along(Mid, m, offset);
        if (!bar->IsArc())
            return LinesCross(EdgeLineFacing(bar), LineAlong(from, u), out);
        TGeoArc circle{};
        return EdgeCircleFacing(bar, circle) &&
               LineCircleCrossNearAbout(circle.Radius, circle.Centre, from, PntAdd(from, u), P, out);
    };
    // Both corners or neither: an end cut on one side only would keep a stale corner.
    TGeoPoint corner1, corner2;
    if (!cut(first, -h, corner1) || !cut(second, h, corner2))
        return false;
    const TEndCorners c = EndCornersOf(*this, atB);
    *c.Corner1 = corner1;
    *c.Corner2 = corner2;
    return true;
}

TGeoLine TImpost::EdgeLineFacing(const TImpost *other) const
{
    const TImpost &g = *other;
    const TGeoPoint uG = AxisDir(g);
    TGeoPoint normal = VecTurnedCw(uG);
    if (g.SideOfAxis(PntAdd(g.Mid, normal)) != g.SideOfAxis(Mid))
        normal = PntNeg(normal);
    return LineAlong(Along(g.Mid, normal, g.Width / 2), uG);
}

bool TImpost::EdgeCircleFacing(const TImpost *other, TGeoArc &out) const
{
    const TImpost &g = *other;
    if (!g.IsArc() || !g.be)
        return false;
    const TGeoPoint P0 = other == Links.NeighbourB1 || other == Links.NeighbourB2 ? b : e;
    const TGeoPoint centre = g.be->Centre;
    const TGeoPoint middle = PntMidpoint(b, e);
    out.Centre = centre;
    out.Radius = 0;
    Extended best = 1e9L;
    TGeoPoint x;
    const Extended outer = g.be->Radius + g.Width / 2;
    if (LineCircleCrossNearAbout(outer, centre, b, e, P0, x)) {
        out.Radius = outer;
        best = PntDistance(x, middle);
    }
    const Extended inner = g.be->Radius - g.Width / 2;
    if (LineCircleCrossNearAbout(inner, centre, b, e, P0, x) && PntDistance(x, middle) < best)
        out.Radius = inner;
    return out.Radius != 0;
}
