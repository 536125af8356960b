// A bar whose outline corners are pinned by hand to points of other bars: the lines that the
// pinned corners imply, its ends cut along them against the neighbours, and the bar placed again
// when the points it is pinned to have moved.
#include "designer/model/bar/ImpostEnds.h"

#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Measure.h"

#include <cmath>

namespace {

using namespace CornerFlag;

// The lines of a strip of width w along d with one side through the corner: the b1-e2 side, or
// the b2-e1 side when onSecond.
void StripLines(TGeoPoint corner, TGeoPoint d, Extended w, bool onSecond, TCornerLines &lines)
{
    const TGeoPoint n = VecTurnedCw(d);
    const TGeoPoint side1 = onSecond ? Along(corner, n, -w) : corner;
    const TGeoPoint side2 = onSecond ? corner : Along(corner, n, w);
    const TGeoPoint axis = Along(corner, n, onSecond ? -w / 2 : w / 2);
    lines.Side1[0] = side1;
    lines.Side1[1] = PntAdd(side1, d);
    lines.Side2[0] = side2;
    lines.Side2[1] = PntAdd(side2, d);
    lines.Axis[0] = axis;
    lines.Axis[1] = PntAdd(axis, d);
    lines.Dir = d;
}

// The lines implied by the pinned corners in flags, which must name one of the handled sets
// exactly; the case number, 0 for any other set.
int CornerLinesOf(const TImpost &bar, uint8_t flags, TCornerLines &lines)
{
    const Extended w = bar.Width;
    const TGeoPoint axisDir = UnitVector(bar.b, bar.e);
    TGeoPoint d;
    switch (flags) {
    case PinB1:
        StripLines(bar.b1, axisDir, w, false, lines);
        return 1;
    case PinB2:
        StripLines(bar.b2, axisDir, w, true, lines);
        return 1;
    case PinE1:
        StripLines(bar.e1, axisDir, w, true, lines);
        return 1;
    case PinE2:
        StripLines(bar.e2, axisDir, w, false, lines);
        return 1;
    case PinB1 | PinE2:
        StripLines(bar.b1, UnitVector(bar.b1, bar.e2), w, false, lines);
        return 2;
    case PinB2 | PinE1:
        StripLines(bar.b2, UnitVector(bar.b2, bar.e1), w, true, lines);
        return 2;
    case PinB1 | PinE1:
        if (!DiagonalStripDir(bar.b1, bar.e1, w, 1, d))
            return 0;
        StripLines(bar.b1, d, w, false, lines);
        return 3;
    case PinB2 | PinE2:
        if (!DiagonalStripDir(bar.b2, bar.e2, w, -1, d))
            return 0;
        StripLines(bar.b2, d, w, true, lines);
        return 3;
    default:
        return 0;
    }
}

} // namespace

bool DiagonalStripDir(TGeoPoint reference, TGeoPoint other, Extended w, int turn, TGeoPoint &d)
{
    const Extended L = PntDistance(reference, other);
    if (!(L > w))
        return false;
    const TGeoPoint u = UnitVector(reference, other);
    const Extended s = w / L, c = std::sqrt(1 - s * s);
    // The foot of the other corner on the reference corner's side.
    const TGeoPoint foot = Along(Along(reference, u, L - w * s), TGeoPoint{-u.Y, u.X}, turn * w * c);
    d = UnitVector(reference, foot);
    return true;
}

int TImpost::ManualCornerLines(TCornerLines &lines) const { return CornerLinesOf(*this, Links.CornerFlags, lines); }

bool TImpost::AxisFromCorners(TGeoPoint &pb, TGeoPoint &pe) const
{
    TCornerLines lines;
    if (CornerLinesOf(*this, Links.CornerFlags & PinAny, lines) == 0)
        return false;
    const TGeoLine axis = LineByPoints(lines.Axis[0], lines.Axis[1]);
    pb = ProjectPntOnLine(axis, b);
    pe = ProjectPntOnLine(axis, e);
    return true;
}

bool TImpost::RestoreManualCorners()
{
    TGeoPoint *const corners[4] = {&b1, &b2, &e1, &e2};
    for (int i = 0; i < 4; ++i)
        if ((Links.CornerFlags & (PinB1 << i)) && Links.CornerPnt[i])
            *corners[i] = *Links.CornerPnt[i];
    TGeoPoint pb, pe;
    if (!AxisFromCorners(pb, pe))
        return false;
    b = pb;
    e = pe;
    ExtendToNeighbours();
    return true;
}

bool TImpost::JoinEndAtCorner(const TGeoPoint *end)
{
    if (Links.CornerFlags == 0)
        return false;
    TCornerLines lines;
    if (ManualCornerLines(lines) == 0)
        return false;
    const TImpost *q = NeighbourAtEnd(end);
    if (!q)
        return true; // nothing to cut against: the corners stay
    const bool atB = end == &b;
    const TGeoPoint P = *end;
    // The direction into the bar, and the corners on its first and its second side.
    const TGeoPoint r = atB ? lines.Dir : PntNeg(lines.Dir);
    TGeoPoint &corner1 = atB ? b1 : e2;
    TGeoPoint &corner2 = atB ? b2 : e1;

    if (!q->IsArc()) {
        const TGeoPoint dQ = AxisDir(*q), nQ = VecTurnedCw(dQ);
        const Extended hQ = q->Width / 2;
        const TGeoLine own = LineByPoints(lines.Axis[0], lines.Axis[1]);
        const TGeoLine minus = LineAlong(Along(q->b, nQ, -hQ), dQ), plus = LineAlong(Along(q->b, nQ, hQ), dQ);
        TGeoPoint x0, xMinus, xPlus;
        if (!LinesCross(own, LineAlong(q->b, dQ), x0) || !LinesCross(own, minus, xMinus) ||
            !LinesCross(own, plus, xPlus))
            return true;
        // The neighbour's edge on this bar's side.
        const TGeoLine &cut = VecsNotOpposite(UnitVector(x0, xMinus), r) ? minus : plus;
        AssignCross(LineByPoints(lines.Side1[0], lines.Side1[1]), cut, corner1);
        AssignCross(LineByPoints(lines.Side2[0], lines.Side2[1]), cut, corner2);
        return true;
    }
    if (!q->be || !q->b1e2 || !q->e1b2)
        return true;
    TGeoPoint x0, x1, x2;
    if (!LineCircleCrossNear(q->be.get(), lines.Axis[0], lines.Axis[1], P, x0) ||
        !LineCircleCrossNear(q->b1e2.get(), lines.Side1[0], lines.Side1[1], P, x1) ||
        !LineCircleCrossNear(q->e1b2.get(), lines.Side2[0], lines.Side2[1], P, x2))
        return true;
    // The outline circle on this bar's side: its crossing lies ahead of the axis crossing, into
    // the bar. (The two crossings lie on different lines, so only the component along the bar
    // tells.)
    const TGeoArc *cut = PntDot(PntSub(x1, x0), r) > 0 ? q->b1e2.get() : q->e1b2.get();
    LineCircleCrossNear(cut, lines.Side1[0], lines.Side1[1], P, corner1);
    LineCircleCrossNear(cut, lines.Side2[0], lines.Side2[1], P, corner2);
    return true;
}
