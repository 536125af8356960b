#pragma once
#include "designer/orders/items/PositionList.h"
#include "platform/ui/DeferredList.h"

#include <QListWidget>
#include <QPointer>

// A design window's list of its position's lines as the item store echoes into it, the LOC_ID
// of each line as its entry's item data; a list that is gone takes nothing. A window's deferred
// list keeps the lines until its widget is made.
class TListWidgetPositionList final : public TPositionList {
public:
    static constexpr int LocIdRole = Qt::UserRole;

    explicit TListWidgetPositionList(QListWidget *list) : FList(list), FOwner(list) {}
    // owner: the window that holds the list.
    TListWidgetPositionList(vh::ui::DeferredList &list, QObject *owner) : FDeferred(&list), FOwner(owner) {}
    void AddEntry(const QString &text, int32_t locId) override
    {
        if (!FOwner)
            return;
        auto *item = new QListWidgetItem(text);
        item->setData(LocIdRole, locId);
        if (FDeferred)
            FDeferred->addItem(item);
        else
            FList->addItem(item);
    }
    std::optional<int32_t> SelectedLocId() const override
    {
        const QListWidgetItem *item = CurrentItem();
        return item && item->isSelected() ? std::optional<int32_t>(item->data(LocIdRole).toInt()) : std::nullopt;
    }
    void SetSelectedText(const QString &text) override
    {
        if (QListWidgetItem *item = CurrentItem())
            item->setText(text);
    }

private:
    QListWidgetItem *CurrentItem() const
    {
        if (!FOwner)
            return nullptr;
        return FDeferred ? FDeferred->currentItem() : FList->currentItem();
    }

    QListWidget *FList = nullptr;
    vh::ui::DeferredList *FDeferred = nullptr;
    QPointer<QObject> FOwner;
};
