// Removing the attached bars that lie along a bar, keeping the glass of the openings they bound,
// and the extension bars along an opening's sides.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include <memory>
#include <optional>
#include <vector>

void TMainFrame::RemoveAttachedImposts(TImpost *bar)
{
    for (qsizetype i = 0; i < Bars.size();) {
        TImpost *x = Bars[i];
        if (!x->Added || !x->IsOnSameLine(bar)) {
            ++i;
            continue;
        }
        if (KeepsAttachedBar(x)) {
            x->Added = 0;
            ++i;
            continue;
        }
        // The openings at its pinned corners keep the glass it carries.
        x->SyncGlassDescr();
        RemoveImpost(x, false);
    }
}

TPlane *TMainFrame::RemoveBarsInPlane(TPlane *plane)
{
    std::optional<vh::gdi::Region> light;
    if (plane->Selected)
        light = plane->GetInnerRegion();
    // The opening's corners lie on the bars: every bar is judged before any goes.
    std::vector<TImpost *> doomed;
    for (TImpost *bar : Bars) {
        double length = 0;
        if (bar->ExtensionBar && bar->Added && plane->EdgeLengthOnBar(bar, length))
            doomed.push_back(bar);
    }
    std::vector<std::unique_ptr<TImpost>> removed;
    for (TImpost *bar : doomed)
        removed.push_back(RemoveImpost(bar, false));
    // The old openings keep corners on the removed bars until they are laid out again.
    RebuildPlanes();
    removed.clear();
    if (!light)
        return nullptr;
    for (TPlane *replacement : Planes)
        if (replacement->OverlapsRegion(*light)) {
            replacement->Selected = 1;
            return replacement;
        }
    return nullptr;
}
