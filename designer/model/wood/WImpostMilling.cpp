// The lines a wooden bar's millings define along it, the milling of a side, and the chains of
// extension bars laid along a bar.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WImpost.h"

namespace {

// The axis frame of a bar: unit direction d from b to e, normal n = (d.y, -d.x), midpoint m.
struct TAxisFrame {
    TGeoPoint D, N, M;
};

// A bar from (0,0) to (10,0) gives D (1,0), N (0,-1) and M (5,0), so its side 2 lies towards
// smaller y. For an arched bar the frame is that of the chord, not of the arc.
TAxisFrame AxisOf(const TImpost &bar)
{
    const TGeoPoint d = UnitVector(bar.b, bar.e);
    return {d, VecTurnedCw(d), PntMidpoint(bar.b, bar.e)};
}

// The line parallel to the axis at that distance on side 1 (towards minus n) or side 2.
TGeoLine ParallelAt(const TAxisFrame &a, bool side2, double distance)
{
    const TGeoPoint p = side2 ? PntAdd(a.M, PntScale(a.N, distance)) : PntSub(a.M, PntScale(a.N, distance));
    return LineByPoints(p, PntAdd(p, a.D));
}

// Extension bars are few; a chain longer than the frame's bars is a loop.
constexpr int32_t MaxChainLinks = 10000;

} // namespace

// Distance from the axis to a milling line of one side. With Width 60, DepthTrans 12, DepthImpost
// 5 and Units one to one, kind 0 gives 30 + 12 - 5 = 37 and another kind 42.
double TWImpost::MillingOffset(int kind, const TBarFrez &side) const
{
    if (kind == 0)
        return Width / 2 + Units(side.DepthTrans) - Units(side.DepthImpost);
    // These frame profiles take W2 on both sides, whatever milling the side carries; kind 0 has
    // already returned and keeps its milling depths.
    if (Kind == TBarKind::FrameBar && (Prof.ZT == 'T' || Prof.ZT == 'Z'))
        return Width / 2 + W2;
    return Width / 2 + Units(side.DepthTrans);
}

void TWImpost::GetMillingPoints(int kind, TGeoPoint &p2, TGeoPoint &p1, TGeoPoint &p2d, TGeoPoint &p1d)
{
    if (kind == 1 && Kind == TBarKind::DoorFrameBar)
        return;
    const TAxisFrame a = AxisOf(*this);
    p2 = PntAdd(a.M, PntScale(a.N, MillingOffset(kind, MillSide2)));
    p1 = PntSub(a.M, PntScale(a.N, MillingOffset(kind, MillSide1)));
    p2d = PntAdd(p2, a.D);
    p1d = PntAdd(p1, a.D);
}

void TWImpost::GetMillingLines(int kind, TGeoLine &side2, TGeoLine &side1)
{
    TGeoPoint p2, p1, p2d, p1d;
    GetMillingPoints(kind, p2, p1, p2d, p1d);
    side2 = LineByPoints(p2, p2d);
    side1 = LineByPoints(p1, p1d);
}

// The centre runs midway between the two milling lines, so it leaves the axis when the sides
// differ: offsets of 42 on side 2 and 36 on side 1 move it 3 towards side 2.
void TWImpost::GetMillingCentreLine(int kind, TGeoLine &side2, TGeoLine &side1, TGeoLine &centre)
{
    TGeoPoint p2, p1, p2d, p1d;
    GetMillingPoints(kind, p2, p1, p2d, p1d);
    side2 = LineByPoints(p2, p2d);
    side1 = LineByPoints(p1, p1d);
    const TGeoPoint m = PntMidpoint(p1, p2);
    centre = LineByPoints(m, PntAdd(m, UnitVector(b, e)));
}

// Without another bar the line is that of side 1.
bool TWImpost::GetFarMillingLine(const TImpost *other, TGeoLine &line)
{
    TGeoLine side2, side1;
    GetMillingLines(1, side2, side1);
    // Away from other's begin: side 2 when that begin lies on side 1's half.
    line = other && SideOfAxis(other->b) == SideOfAxis(b1) ? side2 : side1;
    return true;
}

// Side 1 comes first here, while GetMillingLines hands out side 2 first; swapped arguments would
// still compile. The W2 rule of MillingOffset does not apply either. An arched bar leaves both
// lines untouched and needs GetMillingArcs.
bool TWImpost::GetMillingEdgeLines(TGeoLine &side1, TGeoLine &side2) const
{
    if (IsArc())
        return false;
    const TAxisFrame a = AxisOf(*this);
    side1 = ParallelAt(a, false, Width / 2 + Units(MillSide1.DepthTrans));
    side2 = ParallelAt(a, true, Width / 2 + Units(MillSide2.DepthTrans));
    return true;
}

bool TWImpost::GetMillingBottomLines(TGeoLine &side1, TGeoLine &side2) const
{
    if (IsArc())
        return false;
    const TAxisFrame a = AxisOf(*this);
    side1 = ParallelAt(a, false, Width / 2 + Units(MillSide1.DepthTrans - MillSide1.DepthGlass));
    side2 = ParallelAt(a, true, Width / 2 + Units(MillSide2.DepthTrans - MillSide2.DepthGlass));
    return true;
}

bool TWImpost::GetMillingArcs(TGeoArc &side1, TGeoArc &side2) const
{
    if (!IsArc() || !be)
        return false;
    const TGeoPoint n = AxisOf(*this).N;
    const TGeoPoint toCentre = UnitVector(PntMidpoint(b, e), be->Centre);
    const double w1 = Width / 2 + Units(MillSide1.DepthTrans);
    const double w2 = Width / 2 + Units(MillSide2.DepthTrans);
    // n points towards the centre: side 1, towards minus n, lies outside the axis arc.
    const bool side1Outside = PntLength(PntAdd(toCentre, n)) > 1;
    side1.Centre = side2.Centre = be->Centre;
    // The sides move the radius in opposite directions: with radius 1000, w1 40 and w2 50 the arcs
    // get 1040 and 950 when side 1 is outside, otherwise 960 and 1050.
    side1.Radius = side1Outside ? be->Radius + w1 : be->Radius - w1;
    side2.Radius = side1Outside ? be->Radius - w2 : be->Radius + w2;
    return true;
}

// Here 0 is side 1, 1 is side 2 and 2 the axis, for which offsetKind has no effect. The offset
// numbering is not that of MillingOffset: the impost depth is 1 here and 0 there.
TGeoLine TWImpost::GetSideLine(int which, int offsetKind) const
{
    const TAxisFrame a = AxisOf(*this);
    if (which == 2)
        return LineByPoints(b, e);
    const TBarFrez &side = which == 0 ? MillSide1 : MillSide2;
    const double depth = offsetKind == 0   ? side.DepthTrans - side.DepthGlass
                         : offsetKind == 1 ? side.DepthTrans - side.DepthImpost
                                           : side.DepthTrans;
    return ParallelAt(a, which == 1, Width / 2 + Units(depth));
}

// Both lines run parallel to the axis, so their crossings with the normal through the midpoint
// give the perpendicular distance. It has no sign and is not multiplied by Scale as in
// ExtensionWidth.
double TWImpost::SideLinesDistance(int which1, int offsetKind1, int which2, int offsetKind2) const
{
    const TAxisFrame a = AxisOf(*this);
    const TGeoLine across = LineByPoints(a.M, PntAdd(a.M, a.N));
    TGeoPoint x1, x2;
    if (!LinesCross(across, GetSideLine(which1, offsetKind1), x1) ||
        !LinesCross(across, GetSideLine(which2, offsetKind2), x2))
        return 0;
    return static_cast<double>(PntDistance(x1, x2));
}

// Picks the neighbour's milling facing the bar, or with nearSide false the one turned away. A bar
// on side 2 with nearSide false makes both flags false, hence equal, and yields side 1. An arched
// neighbour counts side 1 as near without looking at the bar.
int32_t TWImpost::FrezOnSide(const TWImpost &neighbour, const TImpost *bar, bool nearSide)
{
    if (neighbour.IsArc())
        return nearSide ? neighbour.MillSide1.Id : neighbour.MillSide2.Id;
    const bool barOnSide1 = neighbour.SideOfBarEnd(bar) == neighbour.SideOfAxis(neighbour.b1);
    return barOnSide1 == nearSide ? neighbour.MillSide1.Id : neighbour.MillSide2.Id;
}

TBarFrez TWImpost::MillingOfSideAt(TGeoPoint p) const
{
    return SideOfAxis(p) == SideOfAxis(b1) ? MillSide1 : MillSide2;
}

// Follows LinkedBar down to the bar that is linked to nothing. On nullptr the count stays as the
// caller set it.
TWImpost *TWImpost::GetExtensionRoot(int32_t &count) const
{
    if (!ExtensionBar || !LinkedBar)
        return nullptr;
    const TWImpost *x = this;
    int32_t links = 0;
    while (x->LinkedBar && links < MaxChainLinks) {
        x = x->LinkedBar;
        ++links;
    }
    // A link still left here means the limit stopped the walk, so there is no root to give.
    if (x->LinkedBar)
        return nullptr;
    // Counts the bars strictly between this one and the root: 0 for a bar laid directly on the
    // root, 1 for one laid on that bar.
    count = links - 1;
    return const_cast<TWImpost *>(x);
}

bool TWImpost::GetBaseEdgeLine(TGeoLine &line)
{
    int32_t count = 0;
    TWImpost *root = GetExtensionRoot(count);
    if (!root)
        return false;
    // The root's outline edge on the side where this bar begins; b1 pairs with e2 along side 1,
    // and e1 with b2 along side 2.
    line = root->SideOfAxis(b) == root->SideOfAxis(root->b1) ? LineByPoints(root->b1, root->e2)
                                                             : LineByPoints(root->e1, root->b2);
    return true;
}

void TWImpost::CollectExtensionChains(std::vector<QList<TWImpost *>> &chains) const
{
    if (!Owner)
        return;
    // Chains the caller already had in the vector are kept and not extended; only those from this
    // index on belong to this bar.
    const size_t first = chains.size();
    for (TImpost *bar : Owner->Bars)
        if (TWImpost *x = AsWooden(bar); x && x->ExtensionBar && x->LinkedBar == this)
            chains.push_back({x});
    // A second pass is needed because a farther bar may stand in Bars before the one that heads
    // its chain. Behind the head, a chain therefore follows the order of Bars, not that of the
    // links.
    for (TImpost *bar : Owner->Bars) {
        TWImpost *x = AsWooden(bar);
        if (!x || !x->ExtensionBar || x->LinkedBar == this)
            continue;
        // The bar of x's chain that lies directly on this bar names the chain.
        const TWImpost *head = x;
        int32_t links = 0;
        while (head->LinkedBar && head->LinkedBar != this && links++ < MaxChainLinks)
            head = head->LinkedBar;
        // Drops bars whose links end elsewhere as well as those where the walk ran into the limit.
        if (head->LinkedBar != this)
            continue;
        for (size_t i = first; i < chains.size(); ++i)
            if (chains[i].first() == head)
                chains[i].append(x);
    }
}
