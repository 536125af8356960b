// The work elements the user switched off: look-up and switch of the frame's override list, and
// whether an opening changed its contour since the last plane rebuild.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include <algorithm>

const TWorkElem *TMainFrame::WorkElemOverride(const TWorkElem &key) const
{
    const auto found =
        std::find_if(Overrides.begin(), Overrides.end(), [&key](const TWorkElem &e) { return e.SameKey(key); });
    return found == Overrides.end() ? nullptr : &*found;
}

namespace {

// A bar switched off has no row in the window's element list; switched on it gets it back.
void SyncBarListItem(const TWorkElem &key)
{
    if (key.Kind != WorkElemKind::Bar || !key.Owner)
        return;
    auto *bar = const_cast<TImpost *>(static_cast<const TImpost *>(key.Owner));
    if (key.Excluded)
        bar->RemoveListItem();
    else if (!bar->ListItem)
        bar->AddListItem();
}

} // namespace

TWorkElem *TMainFrame::WorkElemOverride(TWorkElem *key, TOverrideMode mode)
{
    if (!key)
        return nullptr;
    auto found =
        std::find_if(Overrides.begin(), Overrides.end(), [key](const TWorkElem &e) { return e.SameKey(*key); });
    TWorkElem *stored = found == Overrides.end() ? nullptr : &*found;
    switch (mode) {
    case TOverrideMode::Look:
        break;
    case TOverrideMode::Read:
        key->Excluded = stored ? stored->Excluded : 0;
        break;
    case TOverrideMode::Store:
        if (key->Excluded && stored) {
            stored->Excluded = key->Excluded;
        } else if (key->Excluded) {
            Overrides.push_back(*key);
            stored = &Overrides.back();
        } else if (stored) {
            Overrides.erase(found);
            stored = nullptr;
        }
        SyncBarListItem(*key);
        break;
    }
    return stored;
}

bool TMainFrame::HasPlaneFlag()
{
    return std::any_of(Planes.begin(), Planes.end(), [](TPlane *plane) { return plane->SideLengthsChanged(); });
}
