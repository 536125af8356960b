/*
 * Merges equal glass-unit order lines and spells out a unit's panes and spacers as text. The merge
 * compares each item with the lines already kept, so the first one supplies everything but the
 * count.
 */
#include "designer/reports/fixed/GlassOrder.h"

#include <algorithm>

namespace {

// Two null descriptions count as equal; a null and a real one do not.
bool SameGlass(const TGlassDescr *a, const TGlassDescr *b) { return a == b || (a && b && TGlassDescr::Equals(*a, *b)); }

} // namespace

void MergeGlassOrderItems(std::vector<TGlassOrderItem> &items)
{
    std::vector<TGlassOrderItem> merged;
    for (const TGlassOrderItem &item : items) {
        auto same = std::find_if(merged.begin(), merged.end(), [&](const TGlassOrderItem &first) {
            return first.Width == item.Width && first.Height == item.Height && SameGlass(first.Descr, item.Descr);
        });
        if (same == merged.end())
            merged.push_back(item);
        else
            same->Count += item.Count;
    }
    items = std::move(merged);
}

QString GlassTypeText(const TGlassDescr &descr, const TGlassAbbreviation &glassType,
                      const TGlassAbbreviation &fillerType)
{
    // Two chambers at the most: three panes and two spacers.
    const int32_t chambers = std::min(descr.PckTp, 2);
    QString text;
    // PckTp counts the chambers: -1 skips the loop and gives an empty text, 0 gives one pane, 1
    // gives two panes around one spacer.
    for (int32_t i = 0; i <= chambers; ++i) {
        text += QString::number(descr.GlsSz[i]) + QLatin1Char(' ') + glassType(descr.GlsTp[i]);
        if (i < chambers)
            text += QStringLiteral("- ") + QString::number(descr.FlrSz[i]) + QLatin1Char(' ') +
                    fillerType(descr.FlrTp[i]) + QStringLiteral("- ");
    }
    return text;
}
