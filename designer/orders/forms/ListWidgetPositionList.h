#pragma once
#include "designer/orders/items/PositionList.h"

#include <QListWidget>
#include <QPointer>

// A design window's list of its position's lines as the item store echoes into it, the LOC_ID
// of each line as its entry's item data; a list that is gone takes nothing.
class TListWidgetPositionList final : public TPositionList {
public:
    static constexpr int LocIdRole = Qt::UserRole;

    explicit TListWidgetPositionList(QListWidget *list) : FList(list) {}
    void AddEntry(const QString &text, int32_t locId) override
    {
        if (!FList)
            return;
        auto *item = new QListWidgetItem(text, FList);
        item->setData(LocIdRole, locId);
    }
    std::optional<int32_t> SelectedLocId() const override
    {
        const QListWidgetItem *item = FList ? FList->currentItem() : nullptr;
        return item && item->isSelected() ? std::optional<int32_t>(item->data(LocIdRole).toInt()) : std::nullopt;
    }
    void SetSelectedText(const QString &text) override
    {
        if (QListWidgetItem *item = FList ? FList->currentItem() : nullptr)
            item->setText(text);
    }

private:
    QPointer<QListWidget> FList;
};
