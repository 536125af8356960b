// Whether a moved bar's ends crowd the ends of other bars: the hit regions around the ends must
// stay apart where bars meet on one neighbour.
#include "designer/model/bar/Impost.h"

#include "designer/model/frame/MainFrame.h"

namespace {

using Rgn = std::optional<vh::gdi::Region>;

bool Overlap(const Rgn &r1, const Rgn &r2)
{
    return r1 && r2 && !r1->intersected(*r2).isEmpty();
}

// The bar's end region at its neighbour nb.
const Rgn &RegionAt(TImpost *bar, const TImpost *nb)
{
    return bar->EndAtNeighbour(nb) == &bar->b ? bar->Ends.RgnB : bar->Ends.RgnE;
}

// The end region at nb of the nearest bar before (step -1) or after (step +1) the given one along
// nb whose b1 lies on the same side of nb's axis as the given one's; nb's own region at b
// (before) or e (after) when there is none. The order is taken from the ends where they are
// now: a moved bar changes its place along nb, not its place in nb's list.
const Rgn &NextRegionOnSide(TImpost *bar, TImpost *nb, int step)
{
    const int side = nb->SideOfAxis(bar->b1);
    const QList<TImpost *> along = nb->AbuttingInOrder();
    const int at = along.indexOf(bar);
    if (at != -1)
        for (int i = at + step; i >= 0 && i < along.size(); i += step) {
            TImpost *x = along[i];
            if (nb->SideOfAxis(x->b1) == side)
                return RegionAt(x, nb);
        }
    return step < 0 ? nb->Ends.RgnB : nb->Ends.RgnE;
}

} // namespace

bool TImpost::EndRegionsOverlap()
{
    if (Kind != TBarKind::Impost) {
        // A contour side meets the side next to it at each end.
        const auto neighbourRegion = [](TImpost *nb, bool atBegin) -> const Rgn & {
            const QList<TImpost *> list = nb->AbuttingInOrder();
            if (list.size() < 3)
                return atBegin ? nb->Ends.RgnB : nb->Ends.RgnE;
            return RegionAt(atBegin ? list[list.size() - 2] : list[1], nb);
        };
        return (Links.NeighbourB && Overlap(Ends.RgnB, neighbourRegion(Links.NeighbourB, true))) ||
               (Links.NeighbourE && Overlap(Ends.RgnE, neighbourRegion(Links.NeighbourE, false)));
    }
    if (IsCoverStrip())
        return false;
    const auto crowded = [this](TImpost *nb, const Rgn &own) {
        return nb && (Overlap(own, NextRegionOnSide(this, nb, -1)) || Overlap(own, NextRegionOnSide(this, nb, +1)));
    };
    if (!(Links.CornerFlags & CornerFlag::CornersAtB) && crowded(Links.NeighbourB, Ends.RgnB))
        return true;
    return !(Links.CornerFlags & CornerFlag::CornersAtE) && crowded(Links.NeighbourE, Ends.RgnE);
}

bool TImpost::AbuttingRegionsOverlap()
{
    if (!Owner)
        return false;
    for (TImpost *a : Links.Abutting) {
        const Rgn &region = RegionAt(a, this);
        for (TImpost *other : Owner->Bars)
            if (other != this && !Links.Abutting.contains(other) &&
                (Overlap(region, other->Ends.RgnB) || Overlap(region, other->Ends.RgnE)))
                return true;
    }
    return false;
}
