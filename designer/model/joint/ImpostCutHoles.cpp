// The holes of a bar's cutting record: one for every bar that abuts on it, where its joint has
// to be drilled or milled, with the width of that bar and the sides of the bar it serves.
#include "designer/core/CutRecord.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/joint/ImpostCutPass.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/joint/PointPair.h"

#include <algorithm>
#include <cmath>

namespace {

// The side pieces of the b1 side, each turned to run toward greater x·s (H) or y (V) and sorted.
std::vector<TPointPair> SidePieces(TImpost &bar, int32_t s, bool byX)
{
    std::vector<TPointPair> pieces;
    for (const TSideSeg &seg : bar.GetFirstSidePieces()) {
        TPointPair pair{seg.PStart, seg.PEnd};
        if (!pair.First || !pair.Second)
            continue;
        const bool turn = byX ? pair.Second->X * s < pair.First->X * s : pair.Second->Y < pair.First->Y;
        if (turn)
            std::swap(pair.First, pair.Second);
        pieces.push_back(pair);
    }
    std::stable_sort(pieces.begin(), pieces.end(), [byX](const TPointPair &l, const TPointPair &r) {
        return (byX ? ComparePairsByX(l, r) : ComparePairsByY(l, r)) < 0;
    });
    return pieces;
}

} // namespace

// Cover strips and profiles of type 19 leave no hole.
bool LeavesHole(const TImpost *bar) { return bar->ProfType != 6 && bar->ProfType != 12 && bar->ProfType != 19; }

// An end neighbour gets a hole on an impost, and on a frame bar only at a butt joint on an impost.
bool EndHoleCounted(const TImpost &bar, bool atBegin)
{
    const TImpost *nb = atBegin ? bar.Links.NeighbourB : bar.Links.NeighbourE;
    if (!nb)
        return false;
    if (bar.Kind == TBarKind::Impost)
        return true;
    const bool frameSide = bar.Kind == TBarKind::FrameBar || bar.Kind == TBarKind::DoorFrameBar;
    const TJointKind kind = atBegin ? bar.Ends.JointKindB : bar.Ends.JointKindE;
    return frameSide && kind == TJointKind::Mechanical && nb->Kind == TBarKind::Impost;
}

// The crossing of the measuring line with nb's axis, nearer to near for an arc neighbour.
TGeoPoint AxisCrossing(const TCutPass &pass, const TImpost &nb, TGeoPoint near)
{
    TGeoPoint x;
    if (nb.IsArc() && nb.be)
        LineCircleCrossNear(nb.be.get(), pass.P1, pass.P2, near, x);
    else
        LinesCross(LineByPoints(pass.P1, pass.P2), LineByPoints(nb.b, nb.e), x);
    return x;
}

double HoleWidth(const TImpost &nb, int k) { return k * nb.Prof.W2 + nb.Prof.GABAR; }

// The width of a bar at the first end and along the bar: a type 2 profile counts its overall
// size only, an L section one overlap.
int FirstWidthFactor(const TImpost &nb)
{
    if (nb.ProfType == 2)
        return 0;
    return nb.Prof.ZT == 'L' ? 1 : 2;
}

// The end of an abutting bar that touches the bar: b or e.
TGeoPoint TouchingEnd(TImpost &bar, TImpost *abutting)
{
    const TGeoPoint *end = abutting->EndAtNeighbour(&bar);
    return end ? *end : abutting->b;
}

QList<TImpost *> AbuttingHoleBars(const TImpost &bar)
{
    QList<TImpost *> along;
    for (TImpost *a : bar.Links.Abutting)
        if (a != bar.Links.NeighbourB && a != bar.Links.NeighbourE && LeavesHole(a))
            along.append(a);
    return along;
}

TCutHole AbuttingHole(const TCutPass &pass, const TImpost &a)
{
    TCutHole hole;
    TGeoPoint x;
    LinesCross(LineByPoints(a.b, a.e), LineByPoints(pass.P1, pass.P2), x);
    hole.Pos = pass.Distance(x) + pass.PositionAllowance();
    hole.Width = HoleWidth(a, FirstWidthFactor(a));
    return hole;
}

void FillCutHoles(const TCutPass &pass, TCutRecord &record)
{
    TImpost &bar = *pass.Bar;
    const int32_t s = pass.Sign;
    const bool impost = bar.Kind == TBarKind::Impost;
    TImpost *firstNb = pass.ScanAtB ? bar.Links.NeighbourB : bar.Links.NeighbourE;
    TImpost *lastNb = pass.ScanAtB ? bar.Links.NeighbourE : bar.Links.NeighbourB;
    const std::vector<TPointPair> piecesH = SidePieces(bar, s, true);
    const std::vector<TPointPair> piecesV = SidePieces(bar, s, false);

    auto finishHole = [&bar](TCutHole &hole, TImpost *nb) {
        hole.Connector = bar.ConnectorAtJoint(nb);
        hole.Angle = TImpost::EndCutAngle(*nb, &bar);
    };

    if (EndHoleCounted(bar, pass.ScanAtB)) {
        TCutHole hole;
        const double d = pass.Distance(AxisCrossing(pass, *firstNb, pass.P1));
        hole.Pos = (impost ? -d : d) + pass.PositionAllowance();
        hole.Width = HoleWidth(*firstNb, FirstWidthFactor(*firstNb));
        finishHole(hole, firstNb);
        record.Holes.append(hole);
    }

    QList<TImpost *> along = AbuttingHoleBars(bar);
    if (!pass.ScanAtB)
        std::reverse(along.begin(), along.end());

    for (TImpost *a : along) {
        TCutHole hole = AbuttingHole(pass, *a);

        const TGeoPoint *touching = a->EndAtNeighbour(&bar);
        const bool atB = touching == &a->b;
        const TGeoPoint c1 = atB ? a->b1 : a->e1, c2 = atB ? a->b2 : a->e2;
        TPlane *plane = nullptr;
        if (pass.Horizontal) {
            const TGeoPoint c = c2.X * s <= c1.X * s ? c2 : c1;
            if (!bar.HoleSideAtPiece(piecesH, c, hole.Sides, plane, 1, a))
                plane = bar.MarkHoleSideH(c, hole, true);
            bar.RefineHoleSideH(plane, c, hole, piecesH);
        } else {
            const TGeoPoint c = c2.Y <= c1.Y ? c2 : c1;
            if (!bar.HoleSideAtPiece(piecesV, c, hole.Sides, plane, 0, a))
                plane = bar.MarkHoleSideV(c, hole);
            bar.RefineHoleSideV(plane, c, hole, piecesV, true);
        }

        const TGeoPoint *away = a->EndAwayFromNeighbour(&bar);
        if (away && (pass.Horizontal ? away->Y < bar.b.Y : bar.b.X * s < away->X * s))
            hole.Sides |= 4;
        const TGeoPoint here = TouchingEnd(bar, a);
        for (TImpost *other : along) {
            if (other == a)
                continue;
            const TGeoPoint there = TouchingEnd(bar, other);
            if (std::fabs(pass.Horizontal ? there.X - here.X : there.Y - here.Y) < 0.000001) {
                hole.Sides |= 8;
                break;
            }
        }
        finishHole(hole, a);
        record.Holes.append(hole);
    }

    if (EndHoleCounted(bar, !pass.ScanAtB)) {
        TCutHole hole;
        hole.Pos = pass.Distance(AxisCrossing(pass, *lastNb, pass.P2)) + pass.PositionAllowance();
        hole.Width = HoleWidth(*lastNb, lastNb->ProfType == 1 ? 1 : 2);
        const TGeoPoint corners[2] = {pass.ScanAtB ? bar.e1 : bar.b1, pass.ScanAtB ? bar.e2 : bar.b2};
        for (const TGeoPoint &c : corners) {
            TPlane *plane = nullptr;
            if (pass.Horizontal) {
                if (!bar.HoleSideAtPiece(piecesH, c, hole.Sides, plane, 1, lastNb))
                    bar.MarkHoleSideH(c, hole, true);
            } else if (!bar.HoleSideAtPiece(piecesV, c, hole.Sides, plane, 0, lastNb)) {
                bar.MarkHoleSideV(c, hole);
            }
        }
        finishHole(hole, lastNb);
        record.Holes.append(hole);
    }
}
