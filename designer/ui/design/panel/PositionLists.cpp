// The rows of a position's profile and glass lists and the texts they show.
#include "designer/ui/design/panel/PositionLists.h"

#include "designer/core/GlassDescr.h"
#include "designer/model/DataModules.h"
#include "designer/model/opening/Plane.h"
#include "platform/text/Numbers.h"

TImpListItem::TImpListItem(QTreeWidget *list) : QTreeWidgetItem(list) {}

void TImpListItem::SetCaption(const QString &caption) { setText(0, caption); }

void TImpListItem::SetSubItems(const QStringList &subItems)
{
    // The larger of the old and new counts: going from 4 sub-items to 2 writes columns 1 to 4, and
    // value(i) gives an empty text for the last two, which clears them.
    const int shown = int(std::max(subItems.size(), m_subItems.size()));
    m_subItems = subItems;
    for (int i = 0; i < shown; ++i)
        setText(i + 1, m_subItems.value(i));
}

void TImpListItem::Delete()
{
    // The row goes with its record; nothing may touch it afterwards.
    QTreeWidget *list = treeWidget();
    // The unique_ptr destroys the row on leaving the function. A row that is in no list is taken
    // by its own pointer, so it must have been made with new.
    std::unique_ptr<QTreeWidgetItem> self(list ? list->takeTopLevelItem(list->indexOfTopLevelItem(this)) : this);
}

TUnprojGlassDescr *UnprojGlassDescrOf(const TGlassListItem *item)
{
    // The record's dynamic type tells the entries apart: one without a record, or with a record of
    // another type, gives null.
    auto *record = item ? dynamic_cast<TGlassItemDescr *>(item->Record.get()) : nullptr;
    return record ? &record->Descr : nullptr;
}

TGlassViewItem::TGlassViewItem(QTreeWidget *list, TGlassListItem *entry)
    : QTreeWidgetItem(list, QStringList{entry->Caption} + entry->SubItems), Entry(entry)
{}

QString GetUnprojGlassCaption(const TGlassDescr *glass)
{
    if (!glass || !GlobalDataModules.OVBase)
        return {};
    return TPlane::GlassText(*GlobalDataModules.OVBase, *glass);
}

void SetListSubItem(TListItem &item, int index, const QString &text)
{
    QStringList subItems = item.SubItems();
    // Index 3 on a row with one sub-item: two "-" bring the size to 3, then the text is appended
    // as the fourth.
    while (subItems.size() < index)
        subItems.append(QStringLiteral("-"));
    if (subItems.size() == index)
        subItems.append(text);
    else
        subItems[index] = text;
    item.SetSubItems(subItems);
}

QString SizeText(double value) { return value == 0 ? QStringLiteral("-") : vh::text::floatToStr(value); }
