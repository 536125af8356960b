// Giving glass to a frame's openings, replacing it with the bead chosen again, collecting the
// distinct glass of a frame, and the owning window's glass-unit list.
#include "designer/geometry/FloatFault.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include <algorithm>
#include <optional>

// Writes the glass to all four descriptors of every bar in this frame, whether or not the opening
// beside them is occupied, and marks them as set. The frames in Sashes are left alone.
void TMainFrame::SetGlassForAll(const TGlassDescr &glass)
{
    CommonGlass.Assign(glass);
    for (TImpost *bar : Bars) {
        for (TGlassDescr *corner : {&bar->GlassB1, &bar->GlassB2, &bar->GlassE1, &bar->GlassE2}) {
            corner->Assign(glass);
            corner->IsSet = 1;
        }
    }
}

// The old glass is taken by value, so a caller may pass one of the frame's own descriptors:
// rewriting an opening then cannot change what the remaining openings are compared with.
void TMainFrame::ReplaceGlass(TGlassReplace kind, TGlassDescr oldGlass, const TGlassDescr &newGlass)
{
    TGlassDescr glass = newGlass;
    std::optional<TBeadChoice> bead;
    // The bead depends on the new glass's thickness and on this frame's own style, wood kind and
    // system. Without the lookup, or when it finds no bead, bead stays empty.
    if (FurDM)
        bead = FurDM->SelectShtapik(glass.GetThickness(), BeadStyleId, WoodKind() == TWoodKind::None, ProfSysId,
                                    glass.IdShtpClr);
    if (bead) {
        glass.IdShtp = bead->ShtapId;
        glass.IdShtpRes = bead->RezId;
    }
    // An opening without a descriptor qualifies only under All. Units takes a PckTp of 0 or more
    // and Fillings exactly -1, so a value such as -2 belongs to neither.
    const auto wanted = [&](const TPlane *plane) {
        const TGlassDescr *current = plane->GetGlassDescr();
        switch (kind) {
        case TGlassReplace::All:
            return true;
        case TGlassReplace::Units:
            return current && current->PckTp >= 0;
        case TGlassReplace::Fillings:
            return current && current->PckTp == -1;
        case TGlassReplace::Matching:
            return current && TGlassDescr::Equals(*current, oldGlass);
        }
        return false;
    };
    // Without a bead this frame's openings keep their present glass, since the new one could not
    // be held with a matching bead.
    if (bead)
        for (TPlane *plane : Planes)
            if (!IsPlaneOccupied(plane) && wanted(plane))
                plane->SetGlassDescr(glass);
    // When no bead was found, only a Matching replacement still goes on to the sashes. They are
    // given newGlass and not the adjusted copy, so each sash chooses a bead by its own settings.
    if (bead || kind == TGlassReplace::Matching)
        for (TMainFrame *sash : Sashes)
            sash->ReplaceGlass(kind, oldGlass, newGlass);
}

void TMainFrame::CollectGlassDescrs(QList<TGlassDescr *> &list, QList<TGlassDescr *> *all, bool distinct) const
{
    for (const TPlane *plane : Planes) {
        if (IsPlaneOccupied(plane))
            continue;
        TGlassDescr *glass = plane->GetGlassDescr();
        if (!glass)
            continue;
        // The comparison runs over the whole list, including what the caller or an outer frame put
        // there. For glass A, B, A the distinct list gets A, B while all gets A, B, A. The entries
        // are pointers and not copies.
        const bool known = distinct && std::any_of(list.cbegin(), list.cend(), [glass](const TGlassDescr *other) {
                               return TGlassDescr::Equals(*other, *glass);
                           });
        if (!known)
            list.append(glass);
        if (all)
            all->append(glass);
    }
    for (const TMainFrame *sash : Sashes)
        sash->CollectGlassDescrs(list, all, distinct);
}

void TMainFrame::ListGlassUnits(TDesignWindow *window) const
{
    for (TPlane *plane : Planes) {
        if (plane->IsExcluded() || !IsPlaneFreeOfSashes(plane))
            continue;
        const TGlassDescr *glass = plane->GetGlassDescr();
        const QString text = glass && OVBase ? TPlane::GlassText(*OVBase, *glass) : QString();
        const double area = static_cast<double>(plane->GlassArea());
        TGlassListItem *item = window->FindEmptyGlassItem(text);
        // An opening whose glass text already has an item joins it, unless that item already lists
        // the opening; otherwise a new item is started below.
        if (item && !item->Record->Planes.contains(plane)) {
            TGlassItemRecord &record = *item->Record;
            record.Area += area;
            record.Planes.append(plane);
            // The number of units is kept only as the item's displayed text, so it is read back
            // from there; missing text counts as 0. An item at 1.2 with 1 unit that gains 0.8
            // shows 2.0 and 2.
            item->ShowTotals(record.Area, item->SubItems.value(1).toInt() + 1);
            window->GlassItemsChanged();
            continue;
        }
        // The opening and area are entered before the call because ownership of the record then
        // passes to the window.
        auto record = std::make_unique<TGlassItemRecord>();
        record->Planes.append(plane);
        record->Area = area;
        window->AddGlassItem(text, area, 1, std::move(record));
    }
    for (const TMainFrame *sash : Sashes)
        sash->ListGlassUnits(window);
}

void TMainFrame::RefreshOwnerWindow()
{
    if (!OwnerForm)
        return;
    const FloatFlagsHold heldFlags;
    // The old items must go before the frames are listed again, or the areas would be added to the
    // previous totals. All frames of the window are listed, not just this one, because they share
    // the items.
    OwnerForm->ClearEmptyGlassItems();
    for (const TMainFrame *frame : OwnerForm->BlockFrames())
        frame->ListGlassUnits(OwnerForm);
}
