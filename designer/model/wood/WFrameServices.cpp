// The wooden frame's bar order, the bars its extension bars lie along and the sash backset.
#include "designer/core/ProfileLookup.h"
#include "designer/core/ProfileRecord.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"

#include <cmath>

namespace {

bool IsImpost(const TImpost *bar) { return bar && bar->Kind == TBarKind::Impost; }

// What bar weighs against other in the frame model's order.
int OrderWeight(const TImpost &bar, const TImpost &other)
{
    int weight = bar.Links.Abutting.isEmpty() ? 0 : 1;
    if (!IsImpost(&bar)) {
        weight += 3;
        weight += (bar.Ends.JointB.Flags & 2) ? 1 : 0;
        weight += (bar.Ends.JointE.Flags & 2) ? 1 : 0;
    } else {
        for (const TImpost *nb : {bar.Links.NeighbourB, bar.Links.NeighbourE})
            weight += (nb && !IsImpost(nb)) ? 1 : 0;
    }
    if (other.Links.NeighbourB == &bar || other.Links.NeighbourE == &bar)
        ++weight;
    return weight;
}

bool Heavier(const TImpost *x, const TImpost *y) { return OrderWeight(*x, *y) > OrderWeight(*y, *x); }

} // namespace

void TWFrame::SortImposts()
{
    // The pairwise weights need not be transitive, which a library sort requires; an insertion
    // sort over them is defined for any weights and keeps equal bars in list order.
    SortedBars.clear();
    for (TImpost *bar : Bars)
        SortedBars.append(bar);
    for (qsizetype i = 1; i < SortedBars.size(); ++i) {
        TImpost *bar = SortedBars[i];
        qsizetype j = i;
        while (j > 0 && Heavier(bar, SortedBars[j - 1])) {
            SortedBars[j] = SortedBars[j - 1];
            --j;
        }
        SortedBars[j] = bar;
    }
}

bool TWFrame::IsExtensionSource(const TImpost *bar) const
{
    for (const TImpost *x : Bars)
        if (const TWImpost *w = AsWooden(x); w && w->LinkedBar == bar)
            return true;
    return false;
}

int32_t TWFrame::SashBackset() const
{
    for (const TImpost *bar : Bars) {
        const TWImpost *w = AsWooden(bar);
        if (!w || w->Kind != TBarKind::SashBar)
            continue;
        bool handle = false;
        for (const TFittings *marker : w->Fittings)
            handle = handle || marker->MarkerKind == TFittings::Handle;
        if (!handle)
            continue;
        int32_t backset = w->Prof.DORM;
        if (w->SizeFixed && w->OVBase) {
            TProfileRecord stored;
            w->OVBase->GetProfDescr(w->Prof.ID, stored);
            backset = static_cast<int32_t>(std::trunc(stored.DORM - stored.GABAR + w->BaseSize));
        }
        if (backset != 0)
            return backset;
    }
    return 0;
}
