// Whether a moved bar's ends crowd the ends of other bars: the hit regions around the ends must
// stay apart where bars meet on one neighbour.
#include "designer/model/Impost.h"

#include "designer/model/MainFrame.h"

namespace {

using Rgn = std::optional<vh::gdi::Region>;

bool Overlap(const Rgn &r1, const Rgn &r2)
{
    return r1 && r2 && !r1->intersected(*r2).isEmpty();
}

// The bar's end region at its neighbour nb.
const Rgn &RegionAt(TImpost *bar, const TImpost *nb)
{
    return bar->EndAtNeighbour(nb) == &bar->b ? bar->RgnB : bar->RgnE;
}

// The end region at nb of the nearest bar in nb's abutting list before (step -1) or after
// (step +1) the given one whose b1 lies on the same side of nb's axis as the given one's; nb's
// own region at b (before) or e (after) when there is none.
const Rgn &NextRegionOnSide(TImpost *bar, TImpost *nb, int step)
{
    const int side = nb->SideOfAxis(bar->b1);
    const int at = nb->Abutting.indexOf(bar);
    if (at != -1)
        for (int i = at + step; i >= 0 && i < nb->Abutting.size(); i += step) {
            TImpost *x = nb->Abutting[i];
            if (nb->SideOfAxis(x->b1) == side)
                return RegionAt(x, nb);
        }
    return step < 0 ? nb->RgnB : nb->RgnE;
}

} // namespace

bool TImpost::EndRegionsOverlap()
{
    if (Kind != TBarKind::Impost) {
        // A contour side meets the side next to it at each end.
        const auto neighbourRegion = [](TImpost *nb, bool atBegin) -> const Rgn & {
            const QList<TImpost *> &list = nb->Abutting;
            if (list.size() < 3)
                return atBegin ? nb->RgnB : nb->RgnE;
            return RegionAt(atBegin ? list[list.size() - 2] : list[1], nb);
        };
        return (NeighbourB && Overlap(RgnB, neighbourRegion(NeighbourB, true))) ||
               (NeighbourE && Overlap(RgnE, neighbourRegion(NeighbourE, false)));
    }
    if (IsCoverStrip())
        return false;
    const auto crowded = [this](TImpost *nb, const Rgn &own) {
        return nb && (Overlap(own, NextRegionOnSide(this, nb, -1)) || Overlap(own, NextRegionOnSide(this, nb, +1)));
    };
    if (!(CornerFlags & CornerFlag::CornersAtB) && crowded(NeighbourB, RgnB))
        return true;
    return !(CornerFlags & CornerFlag::CornersAtE) && crowded(NeighbourE, RgnE);
}

bool TImpost::AbuttingRegionsOverlap()
{
    if (!Owner)
        return false;
    for (TImpost *a : Abutting) {
        const Rgn &region = RegionAt(a, this);
        for (TImpost *other : Owner->Bars)
            if (other != this && !Abutting.contains(other) &&
                (Overlap(region, other->RgnB) || Overlap(region, other->RgnE)))
                return true;
    }
    return false;
}
