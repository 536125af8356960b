// Removing the attached bars that lie along a bar, keeping the glass of the openings they bound.
#include "designer/model/Impost.h"
#include "designer/model/MainFrame.h"

void TMainFrame::RemoveAttachedImposts(TImpost *bar)
{
    for (qsizetype i = 0; i < Bars.size();) {
        TImpost *x = Bars[i];
        if (!x->Added || !x->IsOnSameLine(bar)) {
            ++i;
            continue;
        }
        // The openings at its pinned corners keep the glass it carries.
        x->SyncGlassDescr();
        RemoveImpost(x, false);
    }
}
