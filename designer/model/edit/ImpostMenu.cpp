// Which items of the design window's element menu a right press on a bar offers: for the bar
// alone, or for the window's multiple selection.
#include "designer/model/edit/ImpostMenu.h"

#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/edit/ImpostGrips.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MouseButton.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/wood/WFrame.h"

#include <QAction>
#include <algorithm>

namespace {

constexpr Extended OnLineTolerance = 0.1L;
constexpr Extended ParallelTolerance = 0.1L;

void Show(TPopupMenu &menu, const char *name, bool shown)
{
    // A menu without an item of this name is left as it is, so the rules need not check for each
    // item.
    if (QAction *item = menu.Item(QString::fromLatin1(name)))
        item->setVisible(shown);
}

void Enable(TPopupMenu &menu, const char *name, bool enabled)
{
    if (QAction *item = menu.Item(QString::fromLatin1(name)))
        item->setEnabled(enabled);
}

void HideAllItems(TPopupMenu &menu)
{
    // Every rule below starts from hidden items and only has to show what applies. The enabled
    // state is not reset here, so a rule that greys an item must set it both ways.
    for (QAction *item : menu.Items())
        if (!item->isSeparator())
            item->setVisible(false);
}

// A bar of a sash of the bar's frame rests on it: it cannot go.
bool CarriesSash(TImpost &bar)
{
    // Only the direct sashes of the bar's frame are searched, and the bar must have an owner,
    // which ShowElementMenu ensures.
    for (const TMainFrame *sash : bar.Owner->Sashes)
        for (const TImpost *sashBar : sash->Bars)
            if (sashBar->ParentBars.contains(&bar))
                return true;
    return false;
}

bool DeleteOffered(TImpost &bar, const TDesignWindow &window)
{
    bool offered = false;
    // An impost must also have no bars abutting it, while a sash bar only has to carry no sash.
    if (!CarriesSash(bar))
        offered = (bar.Kind == TBarKind::Impost && bar.Links.Abutting.isEmpty()) || bar.Kind == TBarKind::SashBar;
    // In block layout a frame bar can go even when a sash rests on it, so this stands outside the
    // check above.
    if (window.GetEditMode() == TEditMode::BlockLayout && bar.Kind == TBarKind::FrameBar)
        offered = true;
    return offered;
}

void ApplyWorkRules(TPopupMenu &menu, const TDesignWindow &window, const std::vector<TImpost *> &bars)
{
    // Null entries count for neither side. A mixed selection sets both flags, so both items can
    // appear together.
    const bool anyExcluded = std::any_of(bars.begin(), bars.end(), [](TImpost *b) { return b && b->IsExcluded(); });
    const bool anyIncluded = std::any_of(bars.begin(), bars.end(), [](TImpost *b) { return b && !b->IsExcluded(); });
    Show(menu, "miNotWrk", window.Unprojected && anyIncluded);
    Show(menu, "miInWrk", window.Unprojected && anyExcluded);
}

// The alignment sub-items that fit the clicked bar's direction.
void EnableAlignItems(TPopupMenu &menu, const TImpost &bar)
{
    // The enabled state survives from the last time the menu was shown, so all sub-items are
    // disabled before the fitting ones are enabled.
    for (QAction *item : menu.SubItems(QStringLiteral("N21")))
        item->setEnabled(false);
    Enable(menu, "N23", true);
    // A bar with neither direction flag keeps only N23 enabled.
    const bool vertical = bar.PosFlags & PosFlag::Vertical;
    const bool horizontal = bar.PosFlags & PosFlag::Horizontal;
    Enable(menu, "N24", vertical);
    Enable(menu, "N25", vertical);
    Enable(menu, "N31", horizontal);
    Enable(menu, "N32", horizontal);
}

bool AreEndNeighbours(const TImpost *a, const TImpost *b)
{
    // It is enough that one of the two bars names the other, at either end.
    return a->Links.NeighbourB == b || a->Links.NeighbourE == b || b->Links.NeighbourB == a || b->Links.NeighbourE == a;
}

void ApplySelectionRules(TImpost &bar, TPopupMenu &menu, const TDesignWindow &window,
                         const std::vector<TImpost *> &selected)
{
    // The first selected bar is the reference for the line and parallel tests. If it is null, no
    // item is shown by these rules, not even deletion.
    TImpost *first = selected.front();
    if (!first)
        return;
    const TGeoLine axis = LineByPoints(first->b, first->e);
    // The reference itself is skipped, and a null entry fails the condition. With no other bars
    // the result would be true, but the caller only comes here with more than one selected.
    const auto others = [&](auto condition) {
        return std::all_of(selected.begin() + 1, selected.end(), [&](TImpost *other) { return other && condition(other); });
    };
    Show(menu, "N22", others([&](TImpost *other) {
             // Both ends are tested, because a bar that merely crosses the reference axis could
             // have one end on it. The bars must also belong to the same frame.
             return GeoAbs(LineValueAt(other->b, axis)) <= OnLineTolerance &&
                    GeoAbs(LineValueAt(other->e, axis)) <= OnLineTolerance && first->Owner &&
                    first->Owner->Bars.contains(other);
         }));
    const bool parallel = others([&](TImpost *other) {
        // This is the cross product of the two line normals, which is zero for parallel lines
        // whichever way they run: normals (0, 1) and (0, -1) give 0 * -1 - 0 * 1 = 0.
        const TGeoLine line = LineByPoints(other->b, other->e);
        return GeoAbs(axis.A * line.B - line.A * axis.B) <= ParallelTolerance;
    });
    Show(menu, "N21", parallel);
    if (parallel)
        EnableAlignItems(menu, bar);
    ApplyWorkRules(menu, window, selected);

    const bool pair = selected.size() == 2 && selected[1];
    if (pair) {
        TImpost *a = selected[0];
        TImpost *b = selected[1];
        const auto hasKind = [&](TBarKind kind) { return a->Kind == kind || b->Kind == kind; };
        // Either bar may hold the other in its abutting list, so the order of selection does not
        // matter.
        const bool abut = a->Links.Abutting.contains(b) || b->Links.Abutting.contains(a);
        Show(menu, "N52", (hasKind(TBarKind::FrameBar) || hasKind(TBarKind::Impost)) && abut);
        Show(menu, "N54", hasKind(TBarKind::FrameBar) && AreEndNeighbours(a, b));
    }
    // Deletion is judged by the pressed bar alone, not by the rest of the selection.
    Show(menu, "N3", DeleteOffered(bar, window));
}

// Whether "Вентиляционный клапан" is offered for a bar that can carry a valve at all.
bool VentValveOffered(const TImpost &bar)
{
    if (bar.Kind == TBarKind::Impost) {
        const bool horizontal = bar.PosFlags & PosFlag::Horizontal;
        // One sash bar without a hinge marker is enough. On a horizontal impost it must also have
        // the greater Mid.Y: with the impost at 500, a sash bar at 520 counts and one at 480 does
        // not.
        return std::any_of(bar.SashBars.begin(), bar.SashBars.end(), [&](const TImpost *s) {
            return s && !s->HasHingeMarker() && (!horizontal || s->Mid.Y > bar.Mid.Y);
        });
    }
    if (bar.Kind == TBarKind::SashBar)
        return !bar.HasHingeMarker();
    return true;
}

bool CanCarryVentValve(const TImpost &bar)
{
    // A horizontal bar other than an impost needs the Top flag as well, while a vertical bar of
    // any kind passes the direction test.
    const bool horizontalFit =
        (bar.PosFlags & PosFlag::Horizontal) && (bar.Kind == TBarKind::Impost || (bar.PosFlags & PosFlag::Top));
    return (horizontalFit || (bar.PosFlags & PosFlag::Vertical)) && !HasAxisArc(bar) && !bar.IsCoverStrip() &&
           (bar.ParentBars.isEmpty() || !bar.ParentBars.front()->IsCoverStrip());
}

// The valve item, and the deletion of a valve the press hit; the hit valve's index is kept in
// the valve item's data.
void ApplyVentValveRule(TImpost &bar, TPopupMenu &menu, int32_t x, int32_t y)
{
    QAction *valveItem = menu.Item(QStringLiteral("VentValveMI"));
    // The item keeps its data between presses, so -1 clears the index of a valve hit earlier.
    if (valveItem)
        valveItem->setData(-1);
    if (CanCarryVentValve(bar))
        Show(menu, "VentValveMI", VentValveOffered(bar));

    // A sash bar's valves belong to the frame of the bar it rests on.
    const TMainFrame *frame = bar.Owner;
    if (frame->KindCode != TFrameKind::Outer && !bar.ParentBars.isEmpty())
        frame = bar.ParentBars.front()->Owner;
    // The bar's own owner is known to exist, but the bar it rests on may have none.
    if (!frame)
        return;
    for (int i = 0; i < frame->VentValves.size(); ++i)
        if (frame->VentValves[i]->HitTest(x, y, MouseButton::Right)) {
            // The index counts within the frame chosen above, which for a sash bar can be its
            // parent's, so whoever reads it must choose the frame the same way. The first valve
            // hit wins.
            if (valveItem)
                valveItem->setData(i);
            Show(menu, "DeleteVentValveMI", true);
            return;
        }
}

// A wooden impost between two sides of the frame can be split lengthwise, a split one joined again.
void ApplySplitRules(const TImpost &bar, TPopupMenu &menu)
{
    Show(menu, "N2", TWFrame::CanSplitImpost(&bar));
    Show(menu, "N70", TWFrame::CanJoinSplitImpost(&bar));
}

void ApplySingleBarRules(TImpost &bar, TPopupMenu &menu, const TDesignWindow &window, int32_t x, int32_t y)
{
    // An arc bar whose axis arc is missing is treated as straight by the rules below.
    const bool arc = HasAxisArc(bar);
    ApplySplitRules(bar, menu);
    Show(menu, "N53", bar.Kind == TBarKind::FrameBar && !arc && bar.Links.Abutting.size() == 2);
    Show(menu, "miGoToPos", GetRootFrame(bar.Owner)->GetOwnerForm() != nullptr);
    ApplyWorkRules(menu, window, {&bar});
    if (bar.Kind == TBarKind::Impost) {
        Show(menu, "N56", true);
        // An impost always sees this item, greyed when it rests on other bars, carries abutting
        // ones or is decor. It is set on each call, so an earlier greying does not linger.
        Enable(menu, "N56", bar.ParentBars.isEmpty() && bar.Links.Abutting.isEmpty() && !bar.IsDecor);
    }
    Show(menu, "N1", !bar.IsDecor);
    Show(menu, "miSetOperation", !arc && bar.Kind == TBarKind::FrameBar && !bar.IsDecor);
    Show(menu, "N50", arc && bar.Kind == TBarKind::FrameBar);
    const bool handleBar = !arc && bar.Kind == TBarKind::SashBar && bar.Owner->OpeningShape == 0;
    Show(menu, "miSetHandle", handleBar);
    Show(menu, "miSetHinge", handleBar);
    Show(menu, "N46", bar.Owner->KindCode != TFrameKind::Outer);
    ApplyVentValveRule(bar, menu, x, y);
    Show(menu, "N3", DeleteOffered(bar, window));
}

} // namespace

void ShowElementMenu(TImpost &bar, int32_t x, int32_t y)
{
    if (!bar.Owner)
        return;
    if (bar.OVBase) {
        // Type 12 is looked up among the profiles of type 6; the bar's own ProfType stays
        // unchanged.
        const int32_t profType = bar.ProfType == 12 ? 6 : bar.ProfType;
        bar.OVBase->OpenCompatProfiles(bar.ProfSys, profType, true, false, bar.ProfId, bar.ProfColor,
                                       static_cast<int32_t>(bar.Owner->OpeningType));
    }
    // The profiles are already open by now, so they are available even when no window is active
    // and no menu appears.
    TDesignWindow *window = GetRootFrame(bar.Owner)->GetActiveForm();
    if (!window)
        return;
    TPopupMenu &menu = window->PopupMenu1();
    // This must come before the rules, which leave an item alone when it does not apply and rely
    // on it being hidden.
    HideAllItems(menu);
    const std::vector<TImpost *> selected = window->SelectedElements();
    // A selection of one bar is treated like none: the rules go by the pressed bar, even if a
    // different one is selected. The tag holds that bar only in this case and is emptied for a
    // multiple selection.
    if (selected.size() > 1) {
        ApplySelectionRules(bar, menu, *window, selected);
        menu.Tag = std::monostate{};
    } else {
        ApplySingleBarRules(bar, menu, *window, x, y);
        menu.Tag = &bar;
    }
    // The bar adjusts the menu after all the rules have run, and a false result keeps it closed.
    // The press is in client coordinates, so it is converted for the popup.
    if (bar.AdjustElementMenu(menu, x, y))
        menu.Popup(window->ClientToScreen({x, y}));
}
