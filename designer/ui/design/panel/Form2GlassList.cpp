// The glass list of the position (ListView4): it shows the window's glass-unit list, whose
// designed rows the constructions make and whose unprojected rows the user types in.
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/panel/PositionLists.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <QTreeWidget>
#include <algorithm>

namespace {

// The cast gives null both for a null item, as when a menu point hits no row, and for a row of
// another class, so callers have one result to test.
TGlassListItem *EntryOf(QTreeWidgetItem *item)
{
    auto *row = dynamic_cast<TGlassViewItem *>(item);
    return row ? row->Entry : nullptr;
}

// True only for an entry that has a record, so a branch taken on this may read entry->Record
// without a further test.
bool IsDesigned(const TGlassListItem *entry) { return entry && entry->Record && !entry->Record->Own; }

// A null descriptor counts as not ordered, so callers need no null test first.
bool IsOrdered(const TUnprojGlassDescr *descr) { return descr && descr->Glass.Trans != 0; }

} // namespace

// The rows are made anew from GlassItems, which owns the entries, while a row holds only a pointer
// to its entry. Code that removes entries must call this before a row is read again.
void TForm2::GlassItemsChanged()
{
    // A window filled hidden shows the list when the list is made.
    if (m_destroyed || !ListView4.ifBuilt())
        return;
    // clear() destroys the rows, so the selection is carried over by the entry's address. That
    // address is only compared and never followed, because after miUnGlsDelClick the entry it
    // names is already freed.
    const TGlassListItem *selected = EntryOf(FirstSelectedItem(ListView4));
    ListView4->clear();
    for (const std::unique_ptr<TGlassListItem> &entry : GlassItems) {
        auto *row = new TGlassViewItem(ListView4, entry.get());
        row->setSelected(entry.get() == selected);
    }
}

// The units are added to the entries already held, each with its own copy of the descriptor and a
// count of 1. To replace the list, call ClearAllGlassItems first.
void TForm2::AddUnprojGlassItems(const QList<TUnprojGlassItem> &items)
{
    for (const TUnprojGlassItem &item : items) {
        auto record = std::make_unique<TGlassItemDescr>(item.Descr);
        record->Area = item.Area;
        AddGlassItem(GetUnprojGlassCaption(&item.Descr.Glass), item.Descr.Square, 1, std::move(record));
    }
}

void TForm2::ClearAllGlassItems()
{
    GlassItems.clear();
    GlassItemsChanged();
}

// Adds to Selection without emptying it, so both callers clear it first. The entry must have a
// record, which IsDesigned has checked for them.
void TForm2::SelectGlassEntryPlanes(const TGlassListItem &entry)
{
    for (TPlane *plane : entry.Record->Planes) {
        Selection.append(plane);
        plane->Selected = 1;
    }
}

void TForm2::ListView4Click()
{
    TGlassListItem *entry = EntryOf(FirstSelectedItem(ListView4));
    if (IsDesigned(entry)) {
        Selection.clear();
        if (BlockManager)
            BlockManager->SelectPlaneAll(nullptr);
        SelectGlassEntryPlanes(*entry);
        HideAttachedViewers();
        RedrawConstruction();
    } else if (const TUnprojGlassDescr *descr = UnprojGlassDescrOf(entry); descr && Unprojected && ShowFileDescr) {
        ShowFileDescr(descr->Drawing);
    }
}

// Unlike a single click, this needs EditEnabled. For a designed row GlassCommand runs last, when
// the planes are selected and the drawing is renewed; the position is marked modified even if no
// command is set.
void TForm2::ListView4DblClick()
{
    TGlassListItem *entry = EntryOf(FirstSelectedItem(ListView4));
    if (!EditEnabled || !entry)
        return;
    if (IsDesigned(entry)) {
        Selection.clear();
        if (CurrentFrame)
            CurrentFrame->SelectPlane(nullptr, true);
        SelectGlassEntryPlanes(*entry);
        SetModified(true);
        HideAttachedViewers();
        RedrawConstruction();
        if (GlassCommand)
            GlassCommand();
    } else if (UnprojGlassDescrOf(entry) && Unprojected) {
        EditUnprojGlassEntry(entry);
    }
}

void TForm2::EditUnprojGlassEntry(TGlassListItem *entry)
{
    TUnprojGlassDescr *stored = UnprojGlassDescrOf(entry);
    if (IsOrdered(stored))
        ShowMsg(QStringLiteral("Данный пакет уже заказан! Измения не возможны!"), vh::ui::MbOk | vh::ui::MbIconWarning);
    // An ordered unit is still shown, for viewing only.
    TUnprojGlassDescr descr = *stored;
    // The order of the tests matters: the dialog opens first, and only then is its result dropped
    // if the unit is ordered or editing is off. It works on a copy, so a cancelled dialog leaves
    // the entry as it was.
    if (!Dialogs || !Dialogs->EditUnprojGlass(descr, false) || IsOrdered(stored) || !EditEnabled)
        return;
    *stored = std::move(descr);
    // Caption and totals are derived from the descriptor, so they are renewed after it is replaced
    // and before the rows are built from them. The entry outlives its old row, as GlassItems owns
    // it.
    entry->Caption = GetUnprojGlassCaption(&stored->Glass);
    entry->ShowTotals(stored->Square, 1);
    GlassItemsChanged();
    SetModified(true);
}

// The point is kept because the menu's handlers run later and find their row from it, not from the
// selection. Off any row the entry is null, which counts as not designed, so the whole menu is
// shown.
void TForm2::pmLstGlsPopup(const QPoint &point)
{
    m_glsMenuPoint = point;
    ShowListMenuItems(pmLstGls, IsDesigned(EntryOf(ListView4->itemAt(point))));
}

void TForm2::miUnGlsShowClick()
{
    const TUnprojGlassDescr *descr = UnprojGlassDescrOf(EntryOf(ListView4->itemAt(m_glsMenuPoint)));
    if (descr && Unprojected && ShowFileDescr)
        ShowFileDescr(descr->Drawing);
}

void TForm2::miUnGlsAddClick()
{
    TUnprojGlassDescr descr;
    if (!Dialogs || !Dialogs->EditUnprojGlass(descr, true))
        return;
    // Caption and area are read before the descriptor is moved into the record. Inside one call
    // the order of the arguments is not fixed, and they could be read from an emptied descriptor.
    const QString caption = GetUnprojGlassCaption(&descr.Glass);
    const double area = descr.Square;
    AddGlassItem(caption, area, 1, std::make_unique<TGlassItemDescr>(std::move(descr)));
    SetModified(true);
}

void TForm2::miUnGlsEditClick()
{
    TGlassListItem *entry = EntryOf(ListView4->itemAt(m_glsMenuPoint));
    if (UnprojGlassDescrOf(entry) && Unprojected)
        EditUnprojGlassEntry(entry);
}

void TForm2::miUnGlsDelClick()
{
    TGlassListItem *entry = EntryOf(ListView4->itemAt(m_glsMenuPoint));
    if (!entry)
        return;
    const TUnprojGlassDescr *descr = UnprojGlassDescrOf(entry);
    // This comes before the test for a missing descriptor, so with editing off the message appears
    // for a designed row too.
    if (IsOrdered(descr) || !EditEnabled) {
        ShowMsg(QStringLiteral("Удаление невозможно, заказ в производстве!"), vh::ui::MbOk | vh::ui::MbIconWarning);
        return;
    }
    if (!descr || !Unprojected)
        return;
    // Erasing frees the entry, so neither entry nor descr may be used after this line. The rows
    // are rebuilt straight away because one of them still points at it.
    std::erase_if(GlassItems, [entry](const std::unique_ptr<TGlassListItem> &item) { return item.get() == entry; });
    GlassItemsChanged();
}
