// Where a bar rests on its corner neighbours: which end rests on a bar, which of the neighbours'
// corners lie on its axis and limit it, and the lengths of its sides by the openings beside them.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

namespace {

// A corner this far from the middle or farther is never chosen, so a search that finds nothing
// nearer ends with null.
constexpr Extended LimitSearchBound = 10000000; // drawing units

} // namespace

bool TImpost::HasCornerNeighbours() const { return HasCornerNeighboursAt(true) || HasCornerNeighboursAt(false); }

// The pointer refers to this bar's own b or e, so writing through it moves the bar. The end links
// are tested last: a bar linked at both ends gives e.
TGeoPoint *TImpost::EndRestingOn(const TImpost *other)
{
    // An empty link is null too and would otherwise match a null bar.
    if (!other)
        return nullptr;
    TGeoPoint *end = nullptr;
    if (Links.NeighbourB1 == other || Links.NeighbourB2 == other)
        end = &b;
    if (Links.NeighbourE1 == other || Links.NeighbourE2 == other)
        end = &e;
    return end;
}

// Adds to the list without clearing it, so that calls for two neighbours can share one. The
// pointers lead into nb and last only as long as it does.
void TImpost::CollectCornersOnAxis(TImpost *nb, TGeoPoint dir, int side, std::vector<TGeoPoint *> &corners) const
{
    if (!nb)
        return;
    const TGeoPoint across = PntAdd(Mid, dir);
    for (TGeoPoint *c : {&nb->b1, &nb->b2, &nb->e1, &nb->e2})
        if (PointOnAxis(*c) && SideOfLine(Mid, across, *c) == side)
            corners.push_back(c);
}

TGeoPoint *TImpost::NearestLimitPoint(bool atBegin) const
{
    const TGeoPoint k = VecTurnedCw(UnitVector(b, e));
    // The line across the bar through Mid splits the axis into two halves; only corners on the
    // half of the wanted end may limit it.
    const int side = SideOfLine(Mid, PntAdd(Mid, k), atBegin ? b : e);
    std::vector<TGeoPoint *> corners;
    CollectCornersOnAxis(atBegin ? Links.NeighbourB1 : Links.NeighbourE1, k, side, corners);
    CollectCornersOnAxis(atBegin ? Links.NeighbourB2 : Links.NeighbourE2, k, side, corners);
    TGeoPoint *nearest = nullptr;
    Extended best = LimitSearchBound;
    for (TGeoPoint *c : corners) {
        const Extended d = PntDistance(*c, Mid);
        // Of two corners equally far from Mid the first found stays, so NeighbourB1 or NeighbourE1
        // wins a tie.
        if (d < best) {
            best = d;
            nearest = c;
        }
    }
    return nearest;
}

// Bit 1 stands for b and bit 2 for e, so 3 means both. A corner 30 from b and 80 from e sets bit
// 1; one equally far from both counts for e.
int TImpost::EndsTouchedByCorners(const TImpost *other) const
{
    int touched = 0;
    for (const TGeoPoint c : {other->b1, other->b2, other->e1, other->e2})
        if (PointOnAxis(c))
            touched |= PntDistance(b, c) < PntDistance(e, c) ? 1 : 2;
    return touched;
}

void TImpost::SideLengthsBySash(double &noSash, double &withSash, double &noSashAbove)
{
    noSash = withSash = noSashAbove = 0;
    if (!Owner)
        return;
    for (const TSideSeg &seg : GetSideSegments()) {
        if (!seg.PStart || !seg.PEnd || PntEqual(seg.PStart, seg.PEnd))
            continue;
        const TPlane *plane = Owner->FindPlaneBySegment(*seg.PStart, *seg.PEnd);
        // A piece with no plane beside it enters no sum, so the sums can fall short of the whole
        // side.
        if (!plane)
            continue;
        const double length = static_cast<double>(PntDistance(*seg.PStart, *seg.PEnd) * Owner->Scale);
        if (plane->HasSash()) {
            withSash += length;
            continue;
        }
        // noSashAbove is a part of noSash, not an addition to it: 400 above and 300 below a
        // horizontal bar give 700 and 400.
        noSash += length;
        // Above the bar: the drawing's y grows downwards.
        if ((PosFlags & PosFlag::Horizontal) && seg.PStart->Y < b.Y)
            noSashAbove += length;
    }
}
