// Removing what the user laid into a frame's openings: glazing-bar sets and decorative bars; and
// binding the glazing-bar sets to their openings again after the bars moved.
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/Shpros.h"

#include <algorithm>

namespace {

// More bars ending on a's sides than on b's.
bool CompareByAttachedCount(const TImpost *a, const TImpost *b)
{
    return a->Links.Abutting.size() > b->Links.Abutting.size();
}

} // namespace

void TMainFrame::ReattachShpros()
{
    for (TShpros *set : Shpros)
        set->Attach(set->Plane);
}

bool TMainFrame::DeleteShpros(TShpros *set)
{
    std::unique_ptr<TShpros> taken = Shpros.take(set);
    if (!taken)
        return false;
    if (OwnerForm)
        OwnerForm->ShprosSets.removeAll(set);
    return true;
}

void TMainFrame::DeleteAllShpros()
{
    for (TPlane *plane : Planes) {
        if (TShpros *set = plane->FindMuntinSet()) {
            DeleteShpros(set);
            SetModified(true);
        }
    }
    for (TMainFrame *sash : Sashes)
        sash->DeleteAllShpros();
}

void TMainFrame::DeleteInnerBars()
{
    for (TPlane *plane : Planes)
        if (plane->HasInnerBars())
            plane->DeleteInnerBars();
    SetModified(true);
    for (TMainFrame *sash : Sashes)
        sash->DeleteInnerBars();
}

void TPlane::DeleteInnerBars()
{
    if (!Owner)
        return;
    QList<TImpost *> bars;
    CollectInnerBars(nullptr, bars);
    // The bars that others end on first.
    std::stable_sort(bars.begin(), bars.end(), CompareByAttachedCount);
    for (TImpost *bar : bars)
        Owner->RemoveImpost(bar, false).reset();
    Owner->SortImposts();
    if (DecorBars)
        DecorBars->clear();
}
