// The neighbour search of a bar: which points of other bars its outline corners lie on, and the
// points at which its ends stop where it rests on corner neighbours.
#include "designer/model/Impost.h"

#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/MainFrame.h"

#include <vector>

namespace {

constexpr Extended LimitSearchBound = 10000000; // drawing units

bool HasCornerNeighbours(const TImpost &bar)
{
    return bar.HasCornerNeighboursAt(true) || bar.HasCornerNeighboursAt(false);
}

// Bit 1 when a corner of other lies on the bar's axis segment nearer to b, bit 2 nearer to e.
int EndsTouchedByCorners(const TImpost &bar, const TImpost &other)
{
    int touched = 0;
    for (const TGeoPoint c : {other.b1, other.b2, other.e1, other.e2})
        if (bar.PointOnAxis(c))
            touched |= PntDistance(bar.b, c) < PntDistance(bar.e, c) ? 1 : 2;
    return touched;
}

// The corner of the corner neighbours of that end that lies on the bar's axis segment, on the
// end's half, nearest to the middle; none when there is none.
TGeoPoint *NearestLimitPoint(TImpost &bar, bool atBegin)
{
    const TGeoPoint k = VecTurnedCw(UnitVector(bar.b, bar.e));
    const TGeoPoint across = PntAdd(bar.Mid, k);
    const int side = SideOfLine(bar.Mid, across, atBegin ? bar.b : bar.e);
    TGeoPoint *nearest = nullptr;
    Extended best = LimitSearchBound;
    const TBarLinks &links = bar.Links;
    for (TImpost *nb :
         {atBegin ? links.NeighbourB1 : links.NeighbourE1, atBegin ? links.NeighbourB2 : links.NeighbourE2}) {
        if (!nb)
            continue;
        for (TGeoPoint *c : {&nb->b1, &nb->b2, &nb->e1, &nb->e2}) {
            if (!bar.PointOnAxis(*c) || SideOfLine(bar.Mid, across, *c) != side)
                continue;
            const Extended d = PntDistance(*c, bar.Mid);
            if (d < best) {
                best = d;
                nearest = c;
            }
        }
    }
    return nearest;
}

} // namespace

void TImpost::FindNeighbours()
{
    Links.CornerFlags = 0;
    Links.StopB = Links.StopE = nullptr;
    if (!Owner)
        return;
    TGeoPoint *const corners[] = {&b1, &b2, &e1, &e2};
    const uint8_t cornerBits[] = {CornerFlag::PinB1, CornerFlag::PinB2, CornerFlag::PinE1, CornerFlag::PinE2};
    for (TImpost *other : Owner->Bars) {
        if (other == this || other->Added != 0)
            continue;
        for (int i = 0; i < 4; ++i)
            if (TGeoPoint *p = other->FindPoint(*corners[i], false)) {
                Links.CornerPnt[i] = p;
                Links.CornerFlags |= cornerBits[i];
            }
        if (HasCornerNeighbours(*this)) {
            const int touched = EndsTouchedByCorners(*this, *other);
            if (touched & 1) {
                Links.StopB = NearestLimitPoint(*this, true);
                Links.CornerFlags |= CornerFlag::StopB;
            }
            if (touched & 2) {
                Links.StopE = NearestLimitPoint(*this, false);
                Links.CornerFlags |= CornerFlag::StopE;
            }
        }
        if (HasCornerNeighbours(*other)) {
            // This bar's end rests on the other bar's axis: the corner nearer its middle stops it.
            const auto restingCorner = [other](TGeoPoint *c1, TGeoPoint *c2) {
                return PntDistance(*c1, other->Mid) < PntDistance(*c2, other->Mid) ? c1 : c2;
            };
            if (other->PointOnAxis(b1) || other->PointOnAxis(b2)) {
                Links.StopB = restingCorner(&b1, &b2);
                Links.CornerFlags |= CornerFlag::StopB;
            }
            if (other->PointOnAxis(e1) || other->PointOnAxis(e2)) {
                Links.StopE = restingCorner(&e1, &e2);
                Links.CornerFlags |= CornerFlag::StopE;
            }
        }
    }
}
