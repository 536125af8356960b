// Snapping a moved bar onto a nearby corner: its axis or one of its side lines is laid exactly
// through an outline corner of the bar it ends on, or through the end corner of an impost that
// abuts there from the same side.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WImpost.h"

#include <cmath>
#include <optional>

namespace {

constexpr Extended Third = 1.0L / 3;

// The distance from q to the line p1p2, or along the arc from where that line meets the arc's
// circle nearest r; no crossing puts q out of any reach.
Extended DistanceToLineOrArc(TGeoPoint p1, TGeoPoint p2, TGeoPoint q, const TGeoArc *arc, TGeoPoint r)
{
    if (!arc)
        return PntDistance(q, ProjectPntOnLine(LineByPoints(p1, p2), q));
    TGeoPoint x;
    if (!LineCircleCrossNear(arc, p1, p2, r, x))
        return INFINITY;
    return ArcLengthBetween(*arc, x, q);
}

// With t the point where a tangent from x touches the circle of radius r·w about c on side s
// (+1 or -1), the point c + (t - c) / w; false when x lies inside that circle.
bool TangentPointScaled(Extended r, TGeoPoint c, TGeoPoint x, Extended w, int s, TGeoPoint &out)
{
    const Extended rw = r * w;
    const Extended l = PntDistance(x, c);
    if (l < rw)
        return false;
    const TGeoPoint u = UnitVector(c, x);
    const TGeoPoint across{-u.Y, u.X};
    const TGeoPoint t = PntAdd(PntScale(u, rw * rw / l), PntScale(across, s * rw * std::sqrt(l * l - rw * rw) / l));
    out = PntAdd(c, PntScale(t, 1 / w));
    return true;
}

// An arc neighbour's outline arc on the side of p; none for a straight neighbour.
const TGeoArc *OutlineArcOnSide(const TImpost *nb, TGeoPoint p)
{
    if (!nb->IsArc())
        return nullptr;
    return nb->SideOfAxis(p) == nb->SideOfAxis(nb->b1) ? nb->b1e2.get() : nb->e1b2.get();
}

} // namespace

bool TImpost::SameSideOfAxis(TGeoPoint p1, TGeoPoint p2, TGeoPoint x) const
{
    return SideOfAxis(PntMidpoint(p1, p2)) == SideOfAxis(x);
}

bool TImpost::CornerWithinReach(TGeoPoint p1, TGeoPoint p2, TImpost *q, bool beginCorners, TGeoPoint &out,
                                Extended reach, const TGeoArc *arc, TGeoPoint r)
{
    for (const TGeoPoint c : {beginCorners ? q->b1 : q->e1, beginCorners ? q->b2 : q->e2}) {
        if (q->SameSideOfAxis(p1, p2, c) && DistanceToLineOrArc(p1, p2, c, arc, r) < reach) {
            out = c;
            return true;
        }
    }
    return false;
}

bool TImpost::SnapToNeighbourCorner(TGeoPoint p1, TGeoPoint p2, TImpost *nb, bool atBegin, TGeoPoint &out)
{
    if (!nb)
        return false;
    const TGeoPoint r = atBegin ? b : e;
    const TGeoArc *arc = OutlineArcOnSide(nb, Mid);
    const Extended reach = Width * Third;
    if (Links.NeighbourB == Links.NeighbourE) {
        // Both corner pairs of a bar around this one: the corner nearer the snapping end wins.
        TGeoPoint c1, c2;
        const bool has1 = CornerWithinReach(p1, p2, nb, true, c1, reach, arc, r);
        const bool has2 = CornerWithinReach(p1, p2, nb, false, c2, reach, arc, r);
        if (!has1 && !has2)
            return false;
        out = has1 && (!has2 || PntDistance(c1, r) < PntDistance(c2, r)) ? c1 : c2;
        return true;
    }
    return CornerWithinReach(p1, p2, nb, true, out, reach, arc, r) ||
           CornerWithinReach(p1, p2, nb, false, out, reach, arc, r);
}

bool TImpost::SnapToAbuttingCorner(TGeoPoint p1, TGeoPoint p2, TImpost *nb, bool atBegin, TGeoPoint &out)
{
    if (!nb)
        return false;
    const TGeoPoint r = atBegin ? b : e;
    const TGeoArc *arc = OutlineArcOnSide(nb, Mid);
    const int side = nb->SideOfAxis(PntMidpoint(p1, p2));
    for (TImpost *q : nb->Links.Abutting) {
        if (q == this || q->Kind != TBarKind::Impost || nb->SideOfAxis(q->Mid) != side)
            continue;
        if (CornerWithinReach(p1, p2, q, q->Links.NeighbourB == nb, out, Width * Third, arc, r))
            return true;
    }
    return false;
}

bool TImpost::SnapToCorners(TGeoPoint p, bool rebuild, bool bFree, bool eFree)
{
    const Extended hw = Width / 2;
    const TGeoPoint dB = UnitVector(Mid, b);
    const TGeoPoint dE = UnitVector(Mid, e);
    const TGeoPoint n = VecTurnedCw(dE);

    // The corner near the line through at, parallel to the bar, at one end.
    const auto find = [&](TGeoPoint at, bool atBegin) -> std::optional<TGeoPoint> {
        if ((atBegin ? Ends.JointB : Ends.JointE).Flags == 1)
            return std::nullopt; // the bar runs through there
        const TGeoPoint p1 = PntAdd(at, dB), p2 = PntAdd(at, dE);
        TImpost *nb = atBegin ? Links.NeighbourB : Links.NeighbourE;
        TGeoPoint c;
        if (SnapToNeighbourCorner(p1, p2, nb, atBegin, c) || SnapToAbuttingCorner(p1, p2, nb, atBegin, c))
            return c;
        return std::nullopt;
    };
    const TGeoPoint plusLine = PntAdd(p, PntScale(n, hw));
    const TGeoPoint minusLine = PntSub(p, PntScale(n, hw));
    const std::optional<TGeoPoint> va = find(p, true);
    const std::optional<TGeoPoint> ve = find(p, false);
    const std::optional<TGeoPoint> sbPlus = va ? std::nullopt : find(plusLine, true);
    const std::optional<TGeoPoint> sePlus = ve ? std::nullopt : find(plusLine, false);
    const std::optional<TGeoPoint> sbMinus = va ? std::nullopt : find(minusLine, true);
    const std::optional<TGeoPoint> seMinus = ve ? std::nullopt : find(minusLine, false);

    const bool foundAtB = va || sbPlus || sbMinus;
    const bool foundAtE = ve || sePlus || seMinus;
    if (!foundAtB && !foundAtE)
        return false; // nothing near: the bar and its corner links stay as they were
    // A wooden bar is not laid again: the snap is only reported.
    if (AsWooden(this)) {
        Links.NeighbourB1 = Links.NeighbourB2 = Links.NeighbourE1 = Links.NeighbourE2 = nullptr;
        return true;
    }

    // A side snap counts only when one side alone found a corner at that end.
    const bool snapBPlus = sbPlus && !sbMinus, snapBMinus = sbMinus && !sbPlus;
    const bool snapEPlus = sePlus && !seMinus, snapEMinus = seMinus && !sePlus;
    const bool bothFree = bFree && eFree;

    // The new axis is built on copies, so that a failed construction leaves the bar alone.
    TGeoPoint nb = b, ne = e;
    bool ok = true;
    const auto tangent = [&](TGeoPoint c, TGeoPoint x, int s) {
        TGeoPoint t;
        ok = ok && TangentPointScaled(hw, c, x, 1, s, t);
        return t;
    };
    const auto midTangent = [&](TGeoPoint c, TGeoPoint x, int s) {
        TGeoPoint t;
        ok = ok && TangentPointScaled(hw, c, x, 2, s, t);
        return t;
    };
    const auto shifted = [&](TGeoPoint c, int s) { return PntAdd(c, PntScale(n, s * hw)); };

    // Begin rules.
    if (va) {
        nb = *va;
        if (ve)
            ne = *ve;
        else if (snapEPlus)
            ne = tangent(*sePlus, *va, -1);
        else if (snapEMinus)
            ne = tangent(*seMinus, *va, +1);
    } else if (snapBMinus || snapBPlus) {
        const TGeoPoint s = snapBMinus ? *sbMinus : *sbPlus;
        const int sign = snapBMinus ? 1 : -1; // the axis lies toward +n of a minus-side point
        if (bothFree) {
            nb = shifted(s, sign);
        } else if (!foundAtE) {
            nb = tangent(s, ne, -sign);
        } else if (ve) {
            nb = tangent(s, *ve, -sign);
            ne = *ve;
        } else if (snapBMinus ? snapEMinus : snapEPlus) {
            nb = shifted(s, sign);
            ne = shifted(snapEMinus ? *seMinus : *sePlus, sign);
        } else if (snapBMinus ? snapEPlus : snapEMinus) {
            const TGeoPoint se = snapEPlus ? *sePlus : *seMinus;
            nb = midTangent(s, se, -sign);
            ne = midTangent(se, s, -sign);
        }
    }
    if (!foundAtE && bothFree)
        ne = PntAdd(nb, dE);
    // End rules.
    if (ve) {
        ne = *ve;
    } else if (snapEPlus || snapEMinus) {
        const TGeoPoint s = snapEMinus ? *seMinus : *sePlus;
        const int sign = snapEMinus ? 1 : -1;
        if (bothFree)
            ne = shifted(s, sign);
        else if (!foundAtB)
            ne = tangent(s, nb, sign);
    }
    if (!foundAtB && bothFree)
        nb = PntAdd(ne, dB);
    if (!ok)
        return false;

    b = nb;
    e = ne;
    Links.CornerFlags = 0;
    FitAlongAxis();
    // An axis snapped to a corner records the two bars that meet there, by this bar's sides.
    Links.NeighbourB1 = Links.NeighbourB2 = Links.NeighbourE1 = Links.NeighbourE2 = nullptr;
    if (va && Owner)
        Owner->GetBarsAroundEnd(this, true, *va, Links.NeighbourB2, Links.NeighbourB1);
    if (ve && Owner)
        Owner->GetBarsAroundEnd(this, false, *ve, Links.NeighbourE2, Links.NeighbourE1);
    SetAxis(b, e);
    for (TImpost *q : Links.Abutting)
        if (q->IsArc())
            q->Move();
    for (TImpost *q : Links.Abutting)
        q->SetAxis(q->b, q->e);
    FindNeighbours();
    if (rebuild && Owner)
        Owner->RebuildPlanes();
    return true;
}
