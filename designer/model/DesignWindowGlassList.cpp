// The design window's glass-unit list: the frames add an item per glass text and merge equal
// texts into it; the window's own items stand beside them untouched.
#include "designer/model/DesignWindow.h"
#include "platform/text/Numbers.h"

#include <algorithm>

void TGlassListItem::ShowTotals(double area, int count)
{
    SubItems = {vh::text::formatFloat(QStringLiteral("###0.0000"), area), QString::number(count)};
}

TGlassListItem *TDesignWindow::FindEmptyGlassItem(const QString &caption) const
{
    for (const std::unique_ptr<TGlassListItem> &item : GlassItems)
        if (item->Record && !item->Record->Own && item->Caption.compare(caption, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

void TDesignWindow::ClearEmptyGlassItems()
{
    std::erase_if(GlassItems,
                  [](const std::unique_ptr<TGlassListItem> &item) { return item->Record && !item->Record->Own; });
    GlassItemsChanged();
}

TGlassListItem *TDesignWindow::AddGlassItem(const QString &caption, double area, int count,
                                            std::unique_ptr<TGlassItemRecord> record)
{
    auto item = std::make_unique<TGlassListItem>();
    item->Caption = caption;
    item->ShowTotals(area, count);
    item->Record = std::move(record);
    GlassItems.push_back(std::move(item));
    GlassItemsChanged();
    return GlassItems.back().get();
}
