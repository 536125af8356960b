/*
 * Walks the sashes of a frame and gathers their hardware into one summary, merging equal lines
 * into a single count and amount. CollectFrameHardware reads the price pairs once and recurses
 * through the sashes; each hardware line goes to AddHardwareLine, which adds to a matching line or
 * inserts a new one. The summary belongs to the caller and is never cleared here, so several
 * frames can be collected into it in turn. Merging follows CompareHardwareKey, while
 * CompareHardwareLines is a separate, finer order.
 */
#include "designer/reports/documents/HardwareSummary.h"

#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/frame/MainFrame.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace {

int Sign(long long value) { return (value > 0) - (value < 0); }

// The handle of a sash: the first handle marker on its bars gives its type and height.
struct TSashHandle {
    bool Found = false;
    int32_t Type = 0;
    int32_t Side = 0;
    double Height = 0;
};

TSashHandle FindSashHandle(const TMainFrame &sash)
{
    TSashHandle handle;
    // Found also stays false when the sash has a handle item but none of its bars carries a handle
    // marker.
    if (sash.HandleId == 0)
        return handle;
    for (const TImpost *bar : sash.Bars)
        for (const TFittings *marker : bar->Fittings)
            if (marker->MarkerKind == TFittings::Handle) {
                handle.Found = true;
                handle.Type = marker->PosMode;
                handle.Side = sash.ReverseHandle == 1 ? 1 : 0;
                // Bar height times bar scale, rounded to a whole number: 50.26 at scale 10 gives
                // 503.
                handle.Height = std::round(bar->HandleH * bar->Scale);
                return handle;
            }
    return handle;
}

void CollectSashes(const TMainFrame &frame, THardwareSummary &summary, int32_t quantity, const TKitPricePairs &pairs,
                   const std::function<QString(int32_t)> &itemName, const std::function<QString(int32_t)> &systemName)
{
    for (const TMainFrame *sash : frame.Sashes) {
        const TSashHandle handle = FindSashHandle(*sash);
        const QString system = systemName(sash->FurSysId);
        for (const TWorkLine &line : sash->FurLines) {
            // Factor first, then offset: Sale 100 with SaleK 1.2 and SaleB 5 gives 125. The price
            // is rounded per piece, before AddHardwareLine multiplies it by the quantity.
            const double price = double(vh::text::roundTo(line.Sale * pairs.SaleK + pairs.SaleB, -2));
            // Without a marker the handle item gets -1 and is counted like any other item.
            const int32_t mark = handle.Found && line.ElemId == sash->HandleId ? 0 : -1;
            AddHardwareLine(summary, system, itemName(line.ElemId), line.ElemId, quantity, price, mark, handle.Type,
                            handle.Side, handle.Height);
        }
        // Nested sashes take the same quantity and the top frame's price pairs.
        CollectSashes(*sash, summary, quantity, pairs, itemName, systemName);
    }
}

} // namespace

// Only the mark of a is looked at, so the arguments are not interchangeable: an a of item 5 with
// mark -1 equals every line of item 5, while a handle as a must also agree in type and side.
int CompareHardwareKey(const THardwareLine &a, const THardwareLine &b)
{
    if (a.Item != b.Item)
        return a.Item < b.Item ? -1 : 1;
    if (a.HandleMark == -1)
        return 0;
    if (a.HandleType != b.HandleType)
        return a.HandleType < b.HandleType ? -1 : 1;
    return Sign(static_cast<long long>(a.Side) - b.Side);
}

int CompareTexts(const QString &a, const QString &b)
{
    // Bytes compare as unsigned values, and the common length decides first. If it is equal the
    // shorter text comes first: "ab" before "abc".
    const QByteArray x = vh::text::toCp1251(a), y = vh::text::toCp1251(b);
    const int order = std::memcmp(x.constData(), y.constData(), size_t(std::min(x.size(), y.size())));
    if (order != 0)
        return order < 0 ? -1 : 1;
    return Sign(x.size() - y.size());
}

int CompareHardwareLines(const THardwareLine &a, const THardwareLine &b)
{
    if (const int order = CompareTexts(a.SystemName, b.SystemName))
        return order;
    // Side comes before handle type here, the reverse of CompareHardwareKey.
    for (const auto &[x, y] : {std::pair{a.Item, b.Item}, std::pair{a.HandleMark, b.HandleMark},
                              std::pair{a.Side, b.Side}, std::pair{a.HandleType, b.HandleType}})
        if (x != y)
            return x < y ? -1 : 1;
    return Sign(static_cast<long long>(std::trunc(a.Height - b.Height)));
}

THardwareLine &AddHardwareLine(THardwareSummary &summary, const QString &systemName, const QString &name,
                               int32_t item, int32_t quantity, double price, int32_t handleMark, int32_t handleType,
                               int32_t side, double height)
{
    const THardwareLine line{systemName, item, name, price, quantity * price, quantity, handleMark, side, handleType,
                             height};
    // The new line is the key: it finds the line it merges into, and itself once it is added.
    const auto equalToLine = [&](const THardwareLine &existing) { return CompareHardwareKey(line, existing) == 0; };
    if (const auto found = std::find_if(summary.begin(), summary.end(), equalToLine); found != summary.end()) {
        // The merged line keeps its first price, name, system and height: 2 pieces at 10 plus 3
        // more give count 5 and amount 50, whatever price came with the 3.
        found->Count += quantity;
        found->Amount = found->Count * found->Price;
        return *found;
    }
    summary.push_back(line);
    // The key's order made total, so that sorting is well defined: item, then handles after the
    // other lines of the item by type and side.
    std::stable_sort(summary.begin(), summary.end(), [](const THardwareLine &x, const THardwareLine &y) {
        return std::tuple(x.Item, x.HandleMark != -1, x.HandleType, x.Side) <
               std::tuple(y.Item, y.HandleMark != -1, y.HandleType, y.Side);
    });
    // Sorting moves the lines, so the new one is searched for again. The returned reference holds
    // only until the summary next grows or is sorted.
    return *std::find_if(summary.begin(), summary.end(), equalToLine);
}

void CollectFrameHardware(const TMainFrame &frame, THardwareSummary &summary, int32_t quantity,
                          const std::function<QString(int32_t)> &itemName,
                          const std::function<QString(int32_t)> &systemName)
{
    const TKitPricePairs pairs = frame.FurDM ? frame.FurDM->KitPricePairs() : TKitPricePairs{};
    CollectSashes(frame, summary, quantity, pairs, itemName, systemName);
}

void RemoveAllText(QString &text, const QString &part)
{
    // An empty part is found at position 0 every time, so the loop below would never end.
    if (part.isEmpty())
        return;
    // A removal can join a new occurrence: taking "ab" out of "aabb" leaves "ab", which goes too.
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part))
        text.remove(at, part.size());
}

void ReplaceAllText(QString &text, const QString &part, const QString &replacement)
{
    // With an empty part QString would insert the replacement around every character.
    if (part == replacement || part.isEmpty())
        return;
    text.replace(part, replacement);
}
