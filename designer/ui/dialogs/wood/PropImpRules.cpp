// The milling rows of a wooden bar's properties and what choosing one does to the bar.
#include "designer/ui/dialogs/wood/PropImpRules.h"

#include "designer/model/DesignWindow.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WAImpost.h"
#include "designer/model/wood/WImpost.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <optional>

namespace {

// The match is on the exact text, and of two entries with the same text the first wins. An empty
// result means not found, which keeps it apart from an id of 0.
std::optional<int32_t> IdOf(const TIdTextList &items, const QString &text)
{
    const auto it = std::find_if(items.begin(), items.end(), [&text](const TIdText &item) { return item.Text == text; });
    return it == items.end() ? std::nullopt : std::optional<int32_t>(it->Id);
}

// An impost's overlay must stay shallower than that of the bar it starts on (or ends on, when it
// starts on none); a neighbour that is not a wood-aluminium bar sets no limit.
double OverlayDepthLimit(const TWAImpost &bar)
{
    constexpr double NoLimit = 10000;
    if (bar.Kind != TBarKind::Impost)
        return NoLimit;
    // The end neighbour is looked at only when there is no start neighbour. An impost that starts
    // on a bar without an overlay depth gets no limit, even if it ends on a wood-aluminium bar.
    const TImpost *neighbour = bar.Links.NeighbourB ? bar.Links.NeighbourB : bar.Links.NeighbourE;
    const TWAImpost *wa = AsWoodAlu(neighbour);
    return wa ? wa->OverlayDepth : NoLimit;
}

} // namespace

TPropImpRules::TPropImpRules(TWImpost &bar) : Bar(bar), WoodAlu(AsWoodAlu(&bar)) {}

void TPropImpRules::LoadSide(TSide &side, bool side1)
{
    const TBarFrez &mill = side1 ? Bar.MillSide1 : Bar.MillSide2;
    side.Oper = Bar.GetSideOper(side1);
    side.Items.clear();
    // Without WoodDM the list stays empty and there is no choice. Choice is a separate answer from
    // Items, so a row that cannot be edited may still show a milling.
    side.Choice = Bar.WoodDM && Bar.WoodDM->ListFrezForOper(side.Oper, Bar.ProfSys, side.Items);
    side.Description = Bar.WoodDM ? Bar.WoodDM->GetOperDescr(side.Oper) : QString();
    side.Milling.clear();
    if (side.Items.isEmpty())
        return;
    // A milling chosen by hand shows itself; otherwise the list's first, the default.
    const auto kept = std::find_if(side.Items.begin(), side.Items.end(),
                                   [&mill](const TIdText &item) { return item.Id == mill.Id; });
    // With items 5, 7, 9 and mill.Id 7, the row shows 7 if Kept is set and 5 if it is not; an id
    // missing from the list also falls back to 5.
    side.Milling = mill.Kept && kept != side.Items.end() ? kept->Text : side.Items.front().Text;
}

void TPropImpRules::Load()
{
    LoadSide(Side1, true);
    LoadSide(Side2, false);
    LoadSizes();
    LoadOverlays();
}

void TPropImpRules::LoadSizes()
{
    Outer = vh::text::floatToStr(Bar.BaseSize);
    Inner = vh::text::floatToStr(Bar.Width * Bar.Scale);
}

void TPropImpRules::LoadOverlays()
{
    // Cleared before the early returns, so a bar with no overlays to list never shows those of an
    // earlier load.
    Overlays.clear();
    Overlay.clear();
    if (!WoodAlu || !Bar.WoodDM)
        return;
    TSizeRanges sizes;
    QString sizeText;
    if (!Bar.WoodDM->ListOverlays(WoodAlu->GetOverlayCase(), WoodAlu->GetElementType(), true,
                                  OverlayDepthLimit(*WoodAlu), WoodAlu->SideAlDepth2 + WoodAlu->SideAlDepth1, &sizes,
                                  &Overlays, sizeText))
        return;
    for (const TIdText &item : Overlays)
        if (item.Id == WoodAlu->OverlayId) {
            Overlay = item.Text;
            break;
        }
}

// Writes both sides and the overlay whichever row was changed, so a default that a row merely
// displays is also stored in the bar. A text not found in its list leaves that part of the bar
// untouched.
void TPropImpRules::Apply()
{
    for (const bool side1 : {true, false}) {
        const TSide &side = side1 ? Side1 : Side2;
        TBarFrez &mill = side1 ? Bar.MillSide1 : Bar.MillSide2;
        if (const std::optional<int32_t> id = IdOf(side.Items, side.Milling)) {
            // Choosing the default clears Kept, so LoadSide goes back to showing the first entry
            // of the list.
            mill.Kept = !(Bar.WoodDM && Bar.WoodDM->IsDefaultFrez(side.Oper, Bar.ProfSys, *id));
            mill.Id = *id;
        }
    }
    if (WoodAlu)
        if (const std::optional<int32_t> id = IdOf(Overlays, Overlay)) {
            WoodAlu->OverlayId = *id;
            WoodAlu->SelectOverlay();
            // SelectOverlay may change OverlayId. If 12 was asked for and 15 is set, the user is
            // told about 15; a result of 0 brings no message.
            if (WoodAlu->OverlayId != *id && WoodAlu->OverlayId != 0)
                ShowMsg(QStringLiteral("Выбранная накладка заменена из-за несовместимости на накладку с ID=") +
                            QString::number(WoodAlu->OverlayId),
                        vh::ui::MbOk | vh::ui::MbIconWarning);
        }
    TMainFrame *frame = Bar.Owner;
    // A bar without an owner keeps the written values, but nothing is recalculated or redrawn.
    if (!frame)
        return;
    // Has to follow the writes above, since the recalculation works on the bar's new millings; the
    // callers check afterwards which ids remain.
    frame->RunOwnRecalcHandler();
    if (TDesignWindow *window = GetRootFrame(frame)->GetOwnerForm()) {
        window->SetModified(true);
        window->RedrawConstruction();
    }
}

bool TPropImpRules::ChooseMilling(bool side1, const QString &text)
{
    TSide &side = side1 ? Side1 : Side2;
    const std::optional<int32_t> id = IdOf(side.Items, text);
    // An unknown text is refused before the bar is touched.
    if (!id)
        return false;
    const QString previous = side.Milling;
    side.Milling = text;
    Apply();
    // The bar's id is compared after the recalculation, the only sign of whether the choice was
    // kept: with 9 chosen and 7 found here, it is refused.
    if ((side1 ? Bar.MillSide1 : Bar.MillSide2).Id == *id) {
        LoadSizes();
        return true;
    }
    side.Milling = previous;
    // The first Apply has already changed the bar, so restoring the text alone is not enough; a
    // second one writes the old milling back and recalculates.
    Apply();
    return false;
}

// Works as ChooseMilling does, but judges the result by the overlay id that is left after
// SelectOverlay and the recalculation.
bool TPropImpRules::ChooseOverlay(const QString &text)
{
    const std::optional<int32_t> id = IdOf(Overlays, text);
    if (!WoodAlu || !id)
        return false;
    const QString previous = Overlay;
    Overlay = text;
    Apply();
    if (WoodAlu->OverlayId == *id)
        return true;
    // Replaced: the previous overlay is chosen again, with its own word if that too is replaced.
    Overlay = previous;
    Apply();
    return false;
}
