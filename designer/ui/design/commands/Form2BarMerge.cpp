// The context-menu commands that merge imposts, cut a frame side in half, join two sides and
// split a wooden impost lengthwise or join it again.
#include "designer/model/edit/BarMerge.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"
#include "designer/model/wood/WSepImpost.h"
#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace {

const QString MergeValveText = QStringLiteral("Невозможно объединить импосты, т.к. присутствует вентиляционный клапан");
const QString SplitValveText = QStringLiteral("Невозможно разделить пополам т.к. присутствует вентиляционный клапан");
const QString InnerBarsText =
    QStringLiteral("Выделенные элементы не могут быть объединены!Сначала необходимо удалить все внутренние элементы");

} // namespace

void TForm2::N22Click()
{
    if (Selection.size() < 2)
        return;
    // A selection with openings or bars of several constructions is no merge.
    const QList<TImpost *> bars = SelectedBars();
    TMainFrame *frame = bars.isEmpty() ? nullptr : bars.front()->Owner;
    if (!frame || std::any_of(bars.begin(), bars.end(), [frame](const TImpost *bar) { return bar->Owner != frame; }))
        return;
    // A wooden merge asks nothing about vent valves.
    if (!AsWooden(bars.front()) && !frame->VentValves.isEmpty()) {
        ShowMsg(MergeValveText, vh::ui::MbOk | vh::ui::MbIconInformation);
        return;
    }
    // The merged bars go: the selection lets go of them first.
    QList<TSelectedElement> kept = std::exchange(Selection, {});
    if (!MergeImposts(bars)) {
        Selection = std::move(kept);
        return;
    }
    frame->SetModified(true);
    SetModified(true);
    RedrawConstruction();
}

void TForm2::N53Click()
{
    TImpost *side = TagOf<TImpost>(PopupMenu1().Tag);
    if (!side)
        return;
    if (side->Owner && side->Owner->CarriesVentValve(side)) {
        ShowMsg(SplitValveText, vh::ui::MbOk | vh::ui::MbIconInformation);
        return;
    }
    if (!CanSplitFrameSide(*side))
        return;
    SaveUndoState();
    SplitFrameSide(*side);
    side->Owner->SetModified(true);
    SetModified(true);
    RedrawConstruction();
}

void TForm2::N54Click()
{
    if (Selection.size() < 2)
        return;
    const QList<TImpost *> bars = SelectedBars(2);
    if (bars.isEmpty())
        return;
    TMainFrame *frame = bars[0]->Owner;
    TImpost *kept = nullptr;
    switch (JoinFrameSides(*bars[0], *bars[1], kept)) {
    case TJoinSides::InnerBars:
        ShowMsg(InnerBarsText, vh::ui::MbOk);
        return;
    case TJoinSides::NotSides:
    case TJoinSides::NotNeighbours:
        return;
    case TJoinSides::Joined:
        break;
    }
    // The side that went leaves the selection; the rest stays as it was.
    const TImpost *removed = kept == bars[0] ? bars[1] : bars[0];
    Selection.removeIf([removed](const TSelectedElement &element) {
        const auto *bar = std::get_if<TImpost *>(&element);
        return bar && *bar == removed;
    });
    frame->SetModified(true);
    SetModified(true);
    RedrawConstruction();
}

TImpost *TForm2::ReplaceTaggedWoodenBar(bool split)
{
    TImpost *bar = TagOf<TImpost>(PopupMenu1().Tag);
    auto *frame = bar ? dynamic_cast<TWFrame *>(bar->Owner) : nullptr;
    TImpost *made = !frame ? nullptr : split ? static_cast<TImpost *>(frame->SplitImpost(bar)) : frame->JoinSplitImpost(bar);
    if (!made)
        return nullptr;
    // The openings were made again: the selection would keep the old ones.
    Selection.clear();
    frame->SetModified(true);
    SetModified(true);
    RedrawConstruction();
    return made;
}

void TForm2::N2Click()
{
    if (TImpost *split = ReplaceTaggedWoodenBar(true)) {
        PopupMenu1().Tag = split;
        N66Click();
    }
}

void TForm2::N70Click()
{
    if (ReplaceTaggedWoodenBar(false))
        PopupMenu1().Tag = std::monostate{};
}

bool TForm2::EditWoodenBarProperties()
{
    TImpost *bar = TagOf<TImpost>(PopupMenu1().Tag);
    TWImpost *wooden = AsWooden(bar);
    if (!wooden || !Dialogs)
        return false;
    if (TWSepImpost *split = AsSplit(wooden)) {
        Dialogs->EditSplitImpost(this, *split);
        // Closing took the hatching of the edited part away.
        RedrawConstruction();
        if (MainWindow)
            MainWindow->BringPricePanelToTop();
    } else {
        Dialogs->EditWoodenBar(this, *wooden);
    }
    return true;
}
