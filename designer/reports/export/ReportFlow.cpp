/*
 * Turns the freely placed items of a page into reading order: it sorts texts and pictures by their
 * top edges, gathers neighbouring texts into rows, then sorts each row by left edges. The blocks
 * point into the page's own items, so the page must stay alive and unchanged while they are used.
 */
#include "designer/reports/export/ReportFlow.h"

#include <algorithm>

namespace {

// Texts whose tops lie closer than this stand in one row.
constexpr double RowTolerance = 1.0;

} // namespace

std::vector<TFlowBlock> PageFlow(const TPreparedPage &page)
{
    std::vector<const TPreparedItem *> items;
    // Lines, frames, blank texts and null images drop out here, so a block always has a picture or
    // at least one text.
    for (const TPreparedItem &item : page.Items)
        if ((item.ItemKind == TPreparedItem::Kind::Text && !item.Text.trimmed().isEmpty()) ||
            (item.ItemKind == TPreparedItem::Kind::Image && !item.Image.isNull()))
            items.push_back(&item);
    std::stable_sort(items.begin(), items.end(),
                     [](const TPreparedItem *a, const TPreparedItem *b) { return a->Rect.top() < b->Rect.top(); });
    std::vector<TFlowBlock> blocks;
    for (const TPreparedItem *item : items) {
        if (item->ItemKind == TPreparedItem::Kind::Image) {
            blocks.push_back({item->Rect.top(), {}, item});
            continue;
        }
        // Measured from the first text of the row, so a row cannot creep downwards: tops of 10.0,
        // 10.6 and 11.2 give one row of two and a new row for the third. A picture in between also
        // ends the row.
        if (!blocks.empty() && !blocks.back().Image && item->Rect.top() - blocks.back().Top < RowTolerance)
            blocks.back().Texts.push_back(item);
        else
            blocks.push_back({item->Rect.top(), {item}, nullptr});
    }
    for (TFlowBlock &block : blocks)
        std::stable_sort(block.Texts.begin(), block.Texts.end(), [](const TPreparedItem *a, const TPreparedItem *b) {
            return a->Rect.left() < b->Rect.left();
        });
    return blocks;
}

QString OneLineText(const TPreparedItem &item)
{
    QString text = item.Text;
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    return text.trimmed();
}
