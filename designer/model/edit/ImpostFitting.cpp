// Bringing a bar's ends back onto its neighbours after its geometry changed: the crossing search
// along the axis line, the fit to the present neighbours and the arc bar's fit.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"

namespace {

// The search segment between the passes of the crossing search; main thread only.
TGeoPoint SearchFrom;
TGeoPoint SearchTo;

constexpr Extended SearchBound = 10000; // drawing units
constexpr Extended SameDirectionTolerance = 1e-5L;

// The crossing of the line p1p2 with bar's axis: its segment for a straight bar, the circle of
// its axis arc nearer to near for an arc.
bool CrossAxis(TGeoPoint p1, TGeoPoint p2, const TImpost *bar, TGeoPoint near, TGeoPoint &out)
{
    if (bar->IsArc())
        return LineCircleCrossNear(bar->be.get(), p1, p2, near, out);
    return SegCrossLineByPoints(p1, p2, bar->b, bar->e, out);
}

} // namespace

// True when both ends of a straight bar landed on a bar; any other shape gives true whatever
// happened. SetAxis follows the fit because the fit writes b and e directly.
bool TImpost::Move()
{
    bool landed = true;
    if (Shape == TBarShape::Straight) {
        landed = FitAlongAxis();
        SetAxis(b, e);
    } else if (Shape == TBarShape::Arc) {
        MoveArc();
    }
    return landed;
}

// Searches against the other bars' axes, then their b1-e2 lines, then their b2-e1 lines, each
// later pass starting from the points found before. A pass that finds nothing leaves the earlier
// bar in place. The ends then move along the line through b and e.
bool TImpost::FitAlongAxis()
{
    Extended distB = SearchBound, distE = SearchBound;
    int idxB = -1, idxE = -1;
    TGeoPoint foundB = b, foundE = e;
    SearchFrom = b;
    SearchTo = e;
    SearchCrossingBars(0, distB, distE, foundB, foundE, idxB, idxE);
    SearchFrom = foundB;
    SearchTo = foundE;
    // The reset lets the second pass override the first. The third has no reset, so it needs a
    // shorter distance than the second found.
    distB = distE = SearchBound;
    SearchCrossingBars(1, distB, distE, foundB, foundE, idxB, idxE);
    SearchFrom = foundB;
    SearchTo = foundE;
    SearchCrossingBars(2, distB, distE, foundB, foundE, idxB, idxE);

    // Each end onto the bar found toward it; a through joint is re-crossed with its neighbour.
    // False when the end lands on no bar.
    const auto fitEnd = [this](int idx, TGeoPoint found, TGeoPoint &end, TImpost *&neighbour, const TEndJoint &joint) {
        TGeoPoint x;
        bool landed = false;
        if (idx != -1) {
            TImpost *p = Owner->Bars[idx];
            p->AddAbutting(this);
            landed = CrossAxis(b, e, p, found, x);
            if (landed)
                end = x;
            // p becomes the neighbour even when its axis is not crossed; the end then stays put
            // and counts as not landed.
            neighbour = p;
        } else if (joint.Flags == 1 && neighbour && SegCrossLineByPoints(b, e, neighbour->b, neighbour->e, x)) {
            end = x;
            landed = true;
        }
        return landed;
    };
    const bool landedB = fitEnd(idxB, foundB, b, Links.NeighbourB, Ends.JointB);
    const bool landedE = fitEnd(idxE, foundE, e, Links.NeighbourE, Ends.JointE);

    // A pinned corner must stay at its own end.
    const auto swapEnds = [this] {
        std::swap(b, e);
        std::swap(Links.NeighbourB, Links.NeighbourE);
    };
    // The fit has not touched b1, b2, e1 and e2, so they still show how the bar lay before. With b
    // 120 and e 5 away from b1, the ends are reversed and change places.
    if ((Links.CornerFlags & CornerFlag::PinB1) && PntDistance(b, b1) > PntDistance(e, b1))
        swapEnds();
    if ((Links.CornerFlags & CornerFlag::PinB2) && PntDistance(b, b2) > PntDistance(e, b2))
        swapEnds();
    if ((Links.CornerFlags & CornerFlag::PinE1) && PntDistance(b, e1) < PntDistance(e, e1))
        swapEnds();
    if ((Links.CornerFlags & CornerFlag::PinE2) && PntDistance(b, e2) < PntDistance(e, e2))
        swapEnds();

    if (idxB != -1)
        Links.NbSideB = Owner->Bars[idxB]->SideOfAxis(e);
    if (idxE != -1)
        Links.NbSideE = Owner->Bars[idxE]->SideOfAxis(b);
    return landedB && landedE;
}

void TImpost::SearchCrossingBars(int type, Extended &distB, Extended &distE, TGeoPoint &foundB,
                                 TGeoPoint &foundE, int &idxB, int &idxE)
{
    if (!Owner)
        return;
    for (int index = 0; index < Owner->Bars.size(); ++index) {
        TImpost *r = Owner->Bars[index];
        // An impost must not land on bars that rest on it.
        if (r == this || (Kind == TBarKind::Impost && Links.Abutting.contains(r)) ||
            (r->Added == 1 && Added == 0 && IsDecor == 0 && Inserted == 1))
            continue;
        // Each bar not skipped drops this one before any crossing is known; FitAlongAxis adds it
        // back to the bar chosen for each end.
        r->Links.Abutting.removeAll(this);

        TGeoPoint crossings[2];
        int count = 0;
        if (r->IsArc()) {
            const TGeoArc *arc = type == 0 ? r->be.get() : type == 1 ? r->b1e2.get() : r->e1b2.get();
            if (!arc || !LineArcCrossAll(SearchFrom, SearchTo, arc, crossings, nullptr, count))
                continue;
        } else {
            const TGeoPoint s1 = type == 0 ? r->b : type == 1 ? r->b1 : r->b2;
            const TGeoPoint s2 = type == 0 ? r->e : type == 1 ? r->e2 : r->e1;
            if (!SegCrossLineByPoints(SearchFrom, SearchTo, s1, s2, crossings[0]))
                continue;
            count = 1;
        }
        for (int i = 0; i < count; ++i) {
            const TGeoPoint x = crossings[i];
            const Extended d1 = PntDistance(SearchFrom, x);
            const Extended d2 = PntDistance(SearchTo, x);
            // The point kept for a straight bar is where this axis meets its axis.
            const auto keep = [&](TGeoPoint &found) {
                TGeoPoint onAxis;
                if (r->IsArc())
                    found = x;
                else if (SegCrossLineByPoints(b, e, r->b, r->e, onAxis))
                    found = onAxis;
            };
            // A crossing belongs to the nearer end, but crossings compete by distance from the
            // opposite end, so the innermost wins. With b at 0 and e at 100, crossings at -20 and
            // 10 lie 120 and 90 from e, and 10 is taken. One exactly halfway serves neither end.
            if (d1 < d2 && d2 < distB) {
                distB = d2;
                idxB = index;
                keep(foundB);
            } else if (d1 > d2 && d1 < distE) {
                distE = d1;
                idxE = index;
                keep(foundE);
            }
        }
    }
}

// Works from the present neighbours without a search. Two straight bars are crossed as whole
// lines, so an end can be lengthened as well as cut back.
void TImpost::ExtendToNeighbours()
{
    // The new end point on neighbour n at the end b (atBegin) or e.
    const auto endOn = [this](const TImpost *n, bool atBegin, TGeoPoint &x) {
        if (!n)
            return false;
        // Sides run in a chain: this bar's b meets n's e, and its e meets n's b.
        const TGeoPoint farEnd = atBegin ? n->b : n->e;
        const TGeoPoint nearEnd = atBegin ? n->e : n->b;
        if (Shape == TBarShape::Straight && n->Shape == TBarShape::Straight) {
            const TGeoPoint u1 = UnitVector(nearEnd, farEnd);
            const TGeoPoint u2 = atBegin ? UnitVector(b, e) : UnitVector(e, b);
            // Bars in one line have no single crossing. With n from 0 to 100 and this bar from 100
            // to 200, the unit vectors cancel and the joint goes midway between the middles 50 and
            // 150, at 100.
            if (PntLength(PntAdd(u1, u2)) < SameDirectionTolerance) {
                x = PntMidpoint(PntMidpoint(n->b, n->e), PntMidpoint(b, e));
                return true;
            }
            return LinesCross(LineByPoints(n->b, n->e), LineByPoints(b, e), x);
        }
        if (IsArc() && n->Shape == TBarShape::Straight)
            return LineCircleCrossDir(be.get(), n->b, n->e, UnitVector(farEnd, nearEnd), x, true);
        if (Shape == TBarShape::Straight && n->IsArc())
            return LineCircleCrossDir(n->be.get(), b, e, atBegin ? UnitVector(e, b) : UnitVector(b, e), x, true);
        // Two arcs are not fitted; the end stays.
        return false;
    };
    const auto fit = [&](TImpost *n, bool atBegin) {
        TGeoPoint x;
        if (!endOn(n, atBegin, x))
            return;
        (atBegin ? b : e) = x;
        if (Kind == TBarKind::Impost)
            return;
        // A frame or sash side takes its neighbour's end along.
        if (Links.NeighbourB == Links.NeighbourE) {
            (atBegin ? n->e : n->b) = x;
        } else if (n->Kind != TBarKind::Impost) {
            if (TGeoPoint *end = n->EndAtNeighbour(this))
                *end = x;
        } else {
            TImpost *o = n->NeighbourTowards(x);
            TImpost *inner = nullptr;
            // The impost's end is handed over unless x lies nearer its middle than that end: on an
            // impost from 0 to 100, x at 70 changes nothing, while x at 80 becomes the new end.
            if (o && !n->NeighbourTowardsInner(inner, x))
                n->ReplaceNeighbour(o, this, x);
        }
    };
    fit(Links.NeighbourB, true);
    fit(Links.NeighbourE, false);
    Mid = PntMidpoint(b, e);
}

// Gives the neighbour at the end that p points to from the middle; null when p lies off the axis
// direction or that end has no neighbour.
TImpost *TImpost::NeighbourTowards(TGeoPoint p)
{
    const TGeoPoint dB = UnitVector(e, b);
    const TGeoPoint dE = UnitVector(b, e);
    const TGeoPoint dP = UnitVector(PntMidpoint(b, e), p);
    if (!UnitVecsParallel(dB, dP))
        return nullptr;
    if (VecsNotOpposite(dB, dP))
        return Links.NeighbourB;
    if (VecsNotOpposite(dE, dP))
        return Links.NeighbourE;
    return nullptr;
}

TImpost *TImpost::NeighbourTowardsInner(TImpost *&nb, TGeoPoint p)
{
    nb = NeighbourTowards(p);
    if (!nb)
        return nullptr;
    // A non-null result means p is nearer the middle than the end; nb is filled either way.
    const TGeoPoint *end = EndAtNeighbour(nb);
    return end && PntDistance(p, PntMidpoint(b, e)) < PntDistance(p, *end) ? nb : nullptr;
}

// When both ends rest on oldNb the begin is replaced; when neither does, nothing changes.
void TImpost::ReplaceNeighbour(TImpost *oldNb, TImpost *newNb, TGeoPoint p)
{
    const auto hand = [&](TGeoPoint &end, TImpost *&neighbour) {
        oldNb->Links.Abutting.removeAll(this);
        newNb->AddAbutting(this);
        end = p;
        neighbour = newNb;
    };
    if (Links.NeighbourB == oldNb)
        hand(b, Links.NeighbourB);
    else if (Links.NeighbourE == oldNb)
        hand(e, Links.NeighbourE);
}

// Keeps the circle of be and moves each end to where a straight neighbour crosses it; an arc
// neighbour or a line that misses the circle leaves the end as it was.
void TImpost::MoveArc()
{
    if (!be)
        return;
    bool moved = false;
    const auto fit = [&](TImpost *n, TGeoPoint &end, TGeoPoint &neighbourEnd) {
        if (!n || n->Shape != TBarShape::Straight)
            return;
        const bool onSide = ProfType == 19;
        TGeoPoint x0, x1;
        if (!LineCircleCross2(be.get(), onSide ? n->OverlapB1 : n->b, onSide ? n->OverlapE2 : n->e, x0, x1))
            return;
        end = PntDistance(x0, end) < PntDistance(x1, end) ? x0 : x1;
        // The neighbour's end follows so that the corner stays closed, except for the profile type
        // that meets the overlap line instead of the axis.
        if (!onSide)
            neighbourEnd = end;
        moved = true;
    };
    if (Links.NeighbourB)
        fit(Links.NeighbourB, b, Links.NeighbourB->e);
    if (Links.NeighbourE)
        fit(Links.NeighbourE, e, Links.NeighbourE->b);
    if (moved)
        ArcMakePolyline(&b, &e, *be, false);
}
