// The profile list of the position (ListView1): the bars' own rows and the unprojected elements
// the user types in.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/panel/PositionLists.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/DescrUtils.h"

#include <QTreeWidget>

namespace {

TImpListItem *ImpItemOf(QTreeWidgetItem *item) { return dynamic_cast<TImpListItem *>(item); }

// Takes the row out of its list and frees it with its record; a designed row's bar lets go of it.
void FreeImpItem(QTreeWidget *list, int index)
{
    // Taking the row hands its ownership to this pointer, which frees it on return. The bar's link
    // is cleared only if it still names this row, so a bar that has since been given another row
    // keeps that one.
    std::unique_ptr<QTreeWidgetItem> row(list->takeTopLevelItem(index));
    if (TImpListItem *item = ImpItemOf(row.get()); item && item->Record.Bar && item->Record.Bar->ListItem == item)
        item->Record.Bar->ListItem = nullptr;
}

} // namespace

// Only the row's link to the bar is set here; the bar's own ListItem is not touched. The result is
// null while the list is not made, so callers must expect that.
TListItem *TForm2::AddElementItem(TImpost *bar)
{
    // A window filled hidden gives its bars their rows when its list is made.
    QTreeWidget *list = ListView1.ifBuilt();
    if (!list)
        return nullptr;
    auto *item = new TImpListItem(list);
    item->Record.Bar = bar;
    return item;
}

void TForm2::ShowUnprojImpostItem(TImpListItem *item)
{
    if (!item || !item->Record.Descr)
        return;
    const TUnprojImpostDescr &d = *item->Record.Descr;
    // The last argument only says whether there is a radius: any R other than 0 passes 1.
    item->SetCaption(ElemDisplayName(d.PType, d.PosType, d.R != 0 ? 1 : 0));
    // Sub-items are counted from the column after the caption: 0 is the profile, and 1 to 3 are L,
    // R and H.
    SetListSubItem(*item, 0, d.ProfText.isEmpty() ? QStringLiteral("-") : d.ProfText);
    SetListSubItem(*item, 1, SizeText(d.L));
    SetListSubItem(*item, 2, SizeText(d.R));
    SetListSubItem(*item, 3, SizeText(d.H));
}

// This replaces the whole content: the bars' rows go too, and they are not put back here.
void TForm2::AddUnprojImpostItems(const QList<TUnprojImpostDescr> &items)
{
    ClearAllImpostItems();
    for (const TUnprojImpostDescr &descr : items) {
        auto *item = new TImpListItem(ListView1);
        item->Record.Descr = std::make_unique<TUnprojImpostDescr>(descr);
        ShowUnprojImpostItem(item);
    }
}

void TForm2::ClearImpostItems()
{
    if (!ListView1.ifBuilt())
        return;
    // Going from the bottom up, freeing a row shifts only rows that have already been looked at.
    // Rows without a bar, the user's own, stay.
    for (int i = ListView1->topLevelItemCount() - 1; i >= 0; --i)
        if (TImpListItem *item = ImpItemOf(ListView1->topLevelItem(i)); item && item->Record.Bar)
            FreeImpItem(ListView1, i);
}

// The old rows must go before the frames refresh their bars, so that no bar is still linked to a
// row about to be freed.
void TForm2::ResetImpostMarks()
{
    ClearImpostItems();
    for (TMainFrame *frame : BlockFrames())
        frame->RefreshBarItems();
}

void TForm2::ClearAllImpostItems()
{
    if (!ListView1.ifBuilt())
        return;
    // Each row goes through FreeImpItem instead of one clear(), because the bars must drop their
    // pointers to the rows.
    while (ListView1->topLevelItemCount() > 0)
        FreeImpItem(ListView1, ListView1->topLevelItemCount() - 1);
}

void TForm2::ListView1DblClick()
{
    TImpListItem *item = ImpItemOf(FirstSelectedItem(ListView1));
    if (!EditEnabled || !item)
        return;
    if (item->Record.Descr) {
        EditUnprojImpostItem(item);
        return;
    }
    // A row whose bar has left the block stands for nothing.
    TImpost *bar = BlockManager ? BlockManager->FindBarByItem(item) : nullptr;
    if (!bar)
        return;
    // Selection and menu tag both name the bar before the replace command runs last.
    Selection = {bar};
    RedrawConstruction();
    PopupMenu1().Tag = bar;
    HideAttachedViewers();
    if (ProfileReplaceCommand)
        ProfileReplaceCommand();
}

// The item must have a descriptor. EditEnabled is tested after the dialog, so from the menu a
// closed position can still be looked at, but what was entered is dropped.
void TForm2::EditUnprojImpostItem(TImpListItem *item)
{
    TUnprojImpostDescr descr = *item->Record.Descr;
    if (!Dialogs || !Dialogs->EditUnprojImpost(descr, IdProfSys, IdClr) || !EditEnabled)
        return;
    *item->Record.Descr = std::move(descr);
    ShowUnprojImpostItem(item);
    SetModified(true);
}

// The point is kept for the edit and delete handlers, which find their row by it after the menu
// has closed.
void TForm2::pmLstImpPopup(const QPoint &point)
{
    m_impMenuPoint = point;
    const TImpListItem *item = ImpItemOf(ListView1->itemAt(point));
    ShowListMenuItems(pmLstImp, item && item->Record.Bar);
}

void TForm2::miUnImpAddClick()
{
    TUnprojImpostDescr descr;
    // Starting values for the dialog; the wood colours are taken from the window.
    descr.Ang1 = descr.Ang2 = 90;
    descr.PType = 3;
    descr.ConstrTp = 1;
    descr.WoodColors = WoodColors;
    if (!Dialogs || !Dialogs->EditUnprojImpost(descr, IdProfSys, IdClr))
        return;
    // The row is made only after the dialog is accepted, so cancelling leaves no empty row. The
    // descriptor must be in place before ShowUnprojImpostItem, which does nothing without one.
    auto *item = new TImpListItem(ListView1);
    item->Record.Descr = std::make_unique<TUnprojImpostDescr>(std::move(descr));
    ShowUnprojImpostItem(item);
    SetModified(true);
}

void TForm2::miUnImpEditClick()
{
    if (TImpListItem *item = ImpItemOf(ListView1->itemAt(m_impMenuPoint)); item && item->Record.Descr)
        EditUnprojImpostItem(item);
}

void TForm2::miUnImpDelClick()
{
    // Bars' rows are passed over, since only a row with a descriptor is the user's to delete.
    if (TImpListItem *item = ImpItemOf(ListView1->itemAt(m_impMenuPoint)); item && item->Record.Descr)
        FreeImpItem(ListView1, ListView1->indexOfTopLevelItem(item));
}
