// The holes of the second cutting pass: the same holes as the first pass, always scanned from
// the bar's b end, their side marks taken by the distance from that end.
#include "designer/core/CutRecord.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/joint/ImpostCutPass.h"
#include "designer/model/joint/PointPair.h"
#include "designer/model/wood/WImpost.h"

#include <algorithm>

namespace {

constexpr Extended SameJoint = 0.001; // two bars touching this closer make one joint

// The pieces of the b1 side, each starting at its end nearer to p1, the nearest piece first.
std::vector<TPointPair> PiecesFrom(TImpost &bar, TGeoPoint p1)
{
    std::vector<TPointPair> pieces;
    for (const TSideSeg &seg : bar.GetFirstSidePieces()) {
        TPointPair pair{seg.PStart, seg.PEnd};
        if (!pair.First || !pair.Second)
            continue;
        if (PntDistance(*pair.Second, p1) < PntDistance(*pair.First, p1))
            std::swap(pair.First, pair.Second);
        pieces.push_back(pair);
    }
    std::stable_sort(pieces.begin(), pieces.end(), [p1](const TPointPair &l, const TPointPair &r) {
        return PntDistance(PntMidpoint(*l.First, *l.Second), p1) < PntDistance(PntMidpoint(*r.First, *r.Second), p1);
    });
    return pieces;
}

} // namespace

void FillCutHolesAlt(const TCutPass &pass, TCutRecord &record)
{
    TImpost &bar = *pass.Bar;
    TImpost *firstNb = bar.Links.NeighbourB;
    TImpost *lastNb = bar.Links.NeighbourE;
    // A wooden bar's ends are joined by its milling, not by connectors; the bars along it keep theirs.
    const bool wooden = AsWooden(&bar) != nullptr;
    auto finishHole = [&bar](TCutHole &hole, TImpost *nb) {
        hole.Connector = bar.ConnectorAtJoint(nb);
        hole.Angle = TImpost::EndCutAngle(*nb, &bar);
    };

    if (EndHoleCounted(bar, true)) {
        TCutHole hole;
        const double d = pass.Distance(AxisCrossing(pass, *firstNb, pass.P1));
        hole.Pos = (bar.Kind == TBarKind::Impost ? -d : d) + pass.PositionAllowance();
        hole.Width = HoleWidth(*firstNb, FirstWidthFactor(*firstNb));
        finishHole(hole, firstNb);
        if (wooden)
            hole.Connector = 0;
        record.Holes.append(hole);
    }

    const std::vector<TPointPair> pieces = PiecesFrom(bar, pass.P1);
    const QList<TImpost *> along = AbuttingHoleBars(bar);
    for (TImpost *a : along) {
        TCutHole hole = AbuttingHole(pass, *a);

        const bool atB = a->EndAtNeighbour(&bar) == &a->b;
        const TGeoPoint c1 = atB ? a->b1 : a->e1, c2 = atB ? a->b2 : a->e2;
        const TGeoPoint c = PntDistance(c2, pass.P1) <= PntDistance(c1, pass.P1) ? c2 : c1;
        TPlane *plane = bar.MarkHoleSideH(c, hole, false);
        bar.RefineHoleSideV(plane, c, hole, pieces, false);

        const TGeoPoint *away = a->EndAwayFromNeighbour(&bar);
        if (away && bar.SideOfAxis(*away) < 0)
            hole.Sides |= 4;
        const TGeoPoint here = TouchingEnd(bar, a);
        if (std::any_of(along.begin(), along.end(), [&](TImpost *other) {
                return other != a && PntDistance(TouchingEnd(bar, other), here) < SameJoint;
            }))
            hole.Sides |= 8;
        finishHole(hole, a);
        record.Holes.append(hole);
    }

    if (EndHoleCounted(bar, false)) {
        TCutHole hole;
        hole.Pos = pass.Distance(AxisCrossing(pass, *lastNb, pass.P2)) + pass.PositionAllowance();
        hole.Width = HoleWidth(*lastNb, lastNb->ProfType == 1 ? 1 : 2);
        finishHole(hole, lastNb);
        if (wooden)
            hole.Connector = 0;
        bar.MarkHoleSideH(bar.e1, hole, false);
        bar.MarkHoleSideH(bar.e2, hole, false);
        record.Holes.append(hole);
    }
}
