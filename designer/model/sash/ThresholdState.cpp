// What closes a door's opening at the bottom, as the sash dialog and the documents read it, and
// the paint sides of a position turned for an outward door.
#include "designer/model/bar/Impost.h"
#include "designer/model/sash/SashConstruction.h"

#include <QStringList>

bool GetThresholdState(const TMainFrame &sash, TThresholdState &state)
{
    state = {};
    const auto kind = sash.OpeningType;
    if (kind != TOpeningType::BalconyDoor && !IsDoorOpening(kind))
        return false;
    state.FrameIsThreshold = true;
    for (const TImpost *bar : sash.Bars) {
        if (bar->Kind != TBarKind::SashBar)
            continue;
        // value(0) yields null when the sash bar has no parent bar, so such a bar is passed over
        // and the search goes on.
        TImpost *parent = bar->ParentBars.value(0);
        if (!parent)
            continue;
        // The role is tested before the drawing style, so a role 2 parent counts as a threshold
        // even if it is drawn as a line only.
        if (parent->ProfType == 2) {
            state.Threshold = true;
        } else if (parent->DrawAsLineOnly()) {
            state.Gap = true;
            state.GapMm = parent->Width * parent->Scale;
        } else
            continue;
        state.FrameIsThreshold = false;
        state.Bar = parent;
        break;
    }
    return true;
}

TImpost *FindDoorThreshold(TMainFrame *frame, TThresholdState &state)
{
    state = {};
    TMainFrame *root = frame ? GetRootFrame(frame) : nullptr;
    if (!root)
        return nullptr;
    for (const TMainFrame *sash : root->Sashes) {
        // The call resets the state for each sash, so nothing found on an earlier sash carries
        // over.
        if (!GetThresholdState(*sash, state))
            continue;
        if (state.Bar)
            return state.Bar;
        // The door stands on the frame: the bar is returned while state.Bar stays null and
        // FrameIsThreshold stays true.
        for (TImpost *bar : root->Bars)
            if (bar->Kind == TBarKind::FrameBar || bar->Kind == TBarKind::DoorFrameBar)
                return bar;
        return nullptr;
    }
    state = {};
    return nullptr;
}

void SwapPaintSides(QString &text, int32_t &flags)
{
    if (flags == 0 || text.isEmpty() || text == QLatin1String("@@"))
        return;
    // Padding to three parts keeps the swap in range: "a" becomes "@a@", and parts past the third
    // are dropped.
    QStringList parts = text.split(QLatin1Char('@'));
    while (parts.size() < 3)
        parts.append(QString());
    parts.swapItemsAt(0, 1);
    text = parts.mid(0, 3).join(QLatin1Char('@'));
    // Flags 9 (1 and 8) give outer 1, shifted to 2, and inner 8, shifted to 4, so the result is 6.
    const int32_t outer = flags & (1 | 4), inner = flags & (2 | 8);
    flags = (flags & ~15) | (outer << 1) | (inner >> 1);
}
