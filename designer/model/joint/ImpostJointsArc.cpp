// Joints where arcs are involved: an impost end between an arc and a straight bar, a frame or
// sash corner of an arc and a straight side, and the bisector cut of two arcs.
#include "designer/model/bar/ImpostEnds.h"

#include "designer/geometry/ArcCorner.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Bisectors.h"
#include "designer/geometry/LineCircle.h"

namespace {

// Of the crossings of the line p1-p2 with the arc's polyline, the only one or, of two, the one
// nearer q (the second on a tie).
bool LineArcCrossNear(TGeoPoint p1, TGeoPoint p2, const TGeoArc *arc, TGeoPoint q, TGeoPoint &out)
{
    TGeoPoint found[2];
    int count = 0;
    if (!LineArcCrossAll(p1, p2, arc, found, nullptr, count))
        return false;
    const bool firstNearer = count == 1 || PntDistance(found[0], q) < PntDistance(found[1], q);
    out = firstNearer ? found[0] : found[1];
    return true;
}

// Of two candidates the one nearer (or farther from) m; a tie takes the tie winner.
TGeoPoint PickByDistance(TGeoPoint a, TGeoPoint b, TGeoPoint m, bool nearer, bool tieTakesA)
{
    const Extended da = PntDistance(a, m), db = PntDistance(b, m);
    if (da == db)
        return tieTakesA ? a : b;
    return (da < db) == nearer ? a : b;
}

// A corner candidate of one circle from its crossings with the lines A and B: with both, the
// one nearer the bar's middle for an abutting end (A on a tie), else the farther one (B on a
// tie); with one, that one.
bool PickCircleCandidate(const CandPoints &points, const CandFlags &flags, TGeoPoint middle, bool abuts,
                         TGeoPoint &out)
{
    if (flags[0] != CandNone && flags[1] != CandNone)
        out = PickByDistance(points[0], points[1], middle, abuts, abuts);
    else if (flags[0] != CandNone)
        out = points[0];
    else if (flags[1] != CandNone)
        out = points[1];
    else
        return false;
    return true;
}

} // namespace

void TImpost::JoinEndOutline(TImpost *neighbour, const TGeoPoint *end)
{
    const bool atB = end == &b;
    if (JoinNeighbours(atB ? Links.NeighbourB1 : Links.NeighbourE1, atB ? Links.NeighbourB2 : Links.NeighbourE2))
        return;
    if (!IsArc() && JoinEndAtCorner(end))
        return;
    TImpost &q = *neighbour;
    const TEndCorners c = EndCornersOf(*this, atB);
    const Extended h = Width / 2, hQ = q.Width / 2;

    if (IsArc() && !q.IsArc() && be) {
        // This arc against a straight bar: the outline circles crossed with the bar's facing edge.
        if (Kind != TBarKind::Impost && q.Links.NeighbourB == q.Links.NeighbourE)
            return;
        const TGeoPoint *endQ = Kind == TBarKind::Impost ? end : q.EndAtNeighbour(this);
        const TGeoPoint R = endQ ? *endQ : *end;
        const TGeoPoint T = PntCompare(R, be->Points[0]) ? be->Points[2] : be->Points[ArcPointCount - 3];
        const TGeoPoint MQ = PntMidpoint(q.b, q.e), uQ = AxisDir(q), mQ = VecTurnedCw(uQ);
        const Extended edge = q.SideOfAxis(T) == q.SideOfAxis(q.b1) ? -hQ : hQ;
        const TGeoPoint k1 = Along(MQ, mQ, edge), k2 = PntAdd(k1, uQ);
        const TGeoArc outer = CircleAbout(be->Centre, be->Radius + h);
        const TGeoArc inner = CircleAbout(be->Centre, be->Radius - h);
        TGeoPoint gOut, gIn;
        if (!LineCircleCrossNear(&outer, k1, k2, R, gOut) || !LineCircleCrossNear(&inner, k1, k2, R, gIn))
            return; // the circles miss the edge: the corners stay
        const bool outerFirst = SideOfLine(R, T, gOut) == -1;
        *c.Corner1 = outerFirst ? gOut : gIn;
        *c.Corner2 = outerFirst ? gIn : gOut;
        return;
    }
    if (!IsArc() && q.IsArc()) {
        // This straight bar against an arc: the side lines crossed with the arc's facing side.
        Mid = PntMidpoint(b, e);
        const TGeoPoint u = AxisDir(*this), m = VecTurnedCw(u);
        const TGeoPoint P = *end;
        const TGeoPoint dIn = UnitVector(P, *OtherEnd(end));
        TGeoPoint g1, g2;
        const bool has1 = LineArcCrossNear(b, PntAdd(b, u), q.b1e2.get(), P, g1);
        const bool has2 = LineArcCrossNear(b, PntAdd(b, u), q.e1b2.get(), P, g2);
        const TGeoArc *facing = nullptr;
        if (has1 && has2)
            facing = VecsNotOpposite(dIn, UnitVector(g2, g1)) ? q.b1e2.get() : q.e1b2.get();
        else if (has1)
            facing = q.b1e2.get();
        else if (has2)
            facing = q.e1b2.get();
        else
            return;
        const TGeoPoint lo = Along(Mid, m, -h), hi = Along(Mid, m, h);
        TGeoPoint xMinus, xPlus;
        if (!LineArcCrossNear(lo, PntAdd(lo, u), facing, P, xMinus) ||
            !LineArcCrossNear(hi, PntAdd(hi, u), facing, P, xPlus))
            return;
        const int s = atB ? 1 : -1;
        const bool minusFirst = SideOfAxis(xMinus) * s == -1;
        *c.Corner1 = minusFirst ? xMinus : xPlus;
        *c.Corner2 = minusFirst ? xPlus : xMinus;
    }
}

void TImpost::JoinEndArc(TImpost *neighbour, const TGeoPoint *end, TJointKind jointKind)
{
    TImpost &q = *neighbour;
    const bool atB = end == &b;
    const TGeoPoint P = *end;
    const int s = atB ? 1 : -1;
    const uint8_t flags = (atB ? Ends.JointB : Ends.JointE).Flags;
    const bool thisArc = IsArc();
    TImpost &arcBar = thisArc ? *this : q;
    TImpost &straight = thisArc ? q : *this;
    if (!arcBar.be)
        return;

    // d runs along the straight bar away from the joint.
    TGeoPoint d;
    if (thisArc) {
        const TGeoPoint &from = atB ? q.e : q.b;
        d = UnitVector(from, atB ? q.b : q.e);
    } else {
        d = UnitVector(P, *OtherEnd(end));
    }
    const Extended h = Width / 2;
    Extended hQ = q.Width / 2;
    if (jointKind == TJointKind::Mechanical && (flags & 1)) // runs through: past the neighbour's overlap unless an L
        hQ = q.ZT == 'L' ? q.Width / 2 : q.Width / 2 + q.W2;
    const TGeoPoint F = *EndAwayFromNeighbour(&q);
    const TGeoPoint FQ = *q.EndAwayFromNeighbour(this);

    TGeoArc &AC = *arcBar.be;
    const Extended RC = AC.Radius;
    const Extended hC = thisArc ? h : hQ;
    const Extended hS = thisArc ? hQ : h;
    const TGeoPoint FS = thisArc ? FQ : F;
    const TGeoPoint mS = VecTurnedCw(AxisDir(straight));
    const TGeoPoint X = AC.IsMajor ? AC.Middle : (thisArc ? F : FQ);
    const bool flip = VecsNotOpposite(UnitVector(AC.Centre, X), PntNeg(VecTurnedCw(AxisDir(arcBar))));
    // A polyline whose ends drifted from the bar's ends is filled again first.
    const Extended tolerance = thisArc ? 1e-6L : 1e-5L;
    if (PntDistance(AC.Points[0], arcBar.b) > tolerance || PntDistance(AC.Points[ArcPointCount - 1], arcBar.e) > tolerance)
        ArcMakePolyline(&arcBar.b, &arcBar.e, AC, AC.IsMajor != 0);

    const TGeoArc CP = CircleAbout(AC.Centre, flip ? RC - hC : RC + hC, AC.IsMajor);
    const TGeoArc CQ = CircleAbout(AC.Centre, flip ? RC + hC : RC - hC, AC.IsMajor);
    const TGeoPoint la1 = Along(FS, mS, -hS), la2 = PntAdd(la1, d);
    const TGeoPoint lb1 = Along(FS, mS, hS), lb2 = PntAdd(lb1, d);
    const TGeoPoint ref = AC.IsMajor ? P : PntMidpoint(AC.Middle, P);

    TGeoPoint W, W2nd;
    bool hasW = false, hasW2nd = false;
    if (jointKind == TJointKind::Mechanical) {
        TArcCornerCands cands;
        ArcCornerCandidates(ref, la1, la2, lb1, lb2, &CP, &CQ, cands);
        const bool abuts = flags & 2;
        if (thisArc) {
            // The arc's corners lie on its two circles, both at one edge of the straight bar.
            const TGeoPoint M = PntMidpoint(b, e);
            hasW = PickCircleCandidate(cands.CircleP, cands.CirclePFlags, M, abuts, W);
            hasW2nd = PickCircleCandidate(cands.CircleQ, cands.CircleQFlags, M, abuts, W2nd);
        } else {
            // A straight bar's corners lie on its two side lines, both on one circle of the arc:
            // the near edge when it abuts, the far one when it runs through.
            const CandPoints &points = abuts ? cands.CircleP : cands.CircleQ;
            const CandFlags &found = abuts ? cands.CirclePFlags : cands.CircleQFlags;
            hasW = found[0] != CandNone;
            hasW2nd = found[1] != CandNone;
            W = points[0];
            W2nd = points[1];
        }
    } else {
        hasW = hasW2nd = ArcCornerPoints(ref, la1, la2, lb1, lb2, &CP, &CQ, &AC, W, W2nd);
    }
    // A circle that crosses neither edge gives no corner: that corner stays as it was.
    if (!hasW)
        return;
    const TEndCorners c = EndCornersOf(*this, atB);
    const int sigma = SideOfAxisEnd(W, atB);
    if (sigma * s == -1) {
        *c.Corner1 = W;
        if (hasW2nd)
            *c.Corner2 = W2nd;
    } else if (sigma * s == 1) {
        *c.Corner2 = W;
        if (hasW2nd)
            *c.Corner1 = W2nd;
    } else if (hasW2nd) {
        *c.Corner1 = *c.Corner2 = W2nd;
    }

    // Overlap corners: the b1-e2 side is overlap 1 at b and overlap 2 at e.
    TGeoPoint &overlapB1E2 = atB ? *c.Overlap1 : *c.Overlap2;
    TGeoPoint &overlapB2E1 = atB ? *c.Overlap2 : *c.Overlap1;
    auto crossCut = [&](TGeoPoint from, TGeoPoint &target) {
        TGeoPoint x;
        if (hasW2nd && LinesCross(LineByPoints(W, W2nd), LineAlong(from, d), x))
            target = x;
    };
    if (thisArc) {
        const Extended overlapQ = q.Width / 2 + q.W2;
        if (jointKind == TJointKind::Welded) {
            const TGeoPoint mQ = VecTurnedCw(AxisDir(q));
            crossCut(Along(FQ, mQ, -overlapQ), overlapB1E2);
            crossCut(Along(FQ, mQ, overlapQ), overlapB2E1);
        } else {
            const TGeoArc wideP = CircleAbout(AC.Centre, flip ? RC - hC - q.W2 : RC + hC + q.W2, AC.IsMajor);
            const TGeoArc wideQ = CircleAbout(AC.Centre, flip ? RC + hC + q.W2 : RC - hC - q.W2, AC.IsMajor);
            const TGeoPoint l1 = (flags & 2) ? la1 : lb1;
            LineCircleCrossNear(&wideP, l1, PntAdd(l1, d), P, overlapB1E2);
            LineCircleCrossNear(&wideQ, l1, PntAdd(l1, d), P, overlapB2E1);
        }
    } else {
        const TGeoPoint m = VecTurnedCw(AxisDir(*this));
        const TGeoPoint oa = Along(F, m, -(h + W2)), ob = Along(F, m, h + W2);
        if (jointKind == TJointKind::Welded) {
            crossCut(oa, overlapB1E2);
            crossCut(ob, overlapB2E1);
        } else {
            const TGeoArc &circle = (flags & 2) ? CP : CQ;
            LineCircleCrossNear(&circle, oa, PntAdd(oa, d), P, overlapB1E2);
            LineCircleCrossNear(&circle, ob, PntAdd(ob, d), P, overlapB2E1);
        }
    }
}

void TImpost::JoinArcs(TImpost *neighbour, bool atBegin)
{
    TImpost &q = *neighbour;
    if ((neighbour != Links.NeighbourB && neighbour != Links.NeighbourE) || !be || !q.be)
        return;
    const TGeoPoint *P = atBegin ? &b : &e;
    TGeoPoint T, TQ;
    if (!ArcEndTangentPoint(be.get(), P, &T) || !ArcEndTangentPoint(q.be.get(), P, &TQ))
        return;
    const TGeoPoint D = CornerBisector(T, *P, TQ);
    const TGeoPoint P2 = PntAdd(*P, D);
    const Extended R = be->Radius, h = Width / 2;
    TGeoPoint out, in, overOut, overIn;
    auto cross = [&](Extended radius, TGeoPoint &x) {
        const TGeoArc circle = CircleAbout(be->Centre, radius);
        return LineCircleCrossNear(&circle, *P, P2, *P, x);
    };
    if (!cross(R + h, out) || !cross(R - h, in) || !cross(R + h + W2, overOut) || !cross(R - h - W2, overIn))
        return;
    const bool plus = SideOfLine(*P, T, out) == 1;
    if (atBegin) {
        b1 = plus ? in : out;
        b2 = plus ? out : in;
        OverlapB2 = plus ? overOut : overIn;
        OverlapB1 = plus ? overIn : overOut;
    } else {
        e1 = plus ? in : out;
        e2 = plus ? out : in;
        OverlapE1 = plus ? overIn : overOut;
        OverlapE2 = plus ? overOut : overIn;
    }
}
