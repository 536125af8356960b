/*
 * Keeps a set of size ranges, finds a colour's cost entry for a profile system and totals painting
 * costs. Ranges may overlap after Add until Normalize merges them.
 */
#include "designer/model/WoodLookup.h"

#include <algorithm>

bool TSizeRanges::Contains(double a, double b) const
{
    // One range must hold both ends: [1,5] and [5,9] do not contain [2,8] until Normalize joins
    // them into [1,9].
    return std::any_of(FRanges.begin(), FRanges.end(), [=](const TRange &r) { return r.From <= a && b <= r.To; });
}

void TSizeRanges::Add(double a, double b)
{
    if (!Contains(a, b))
        FRanges.push_back({a, b});
}

void TSizeRanges::Normalize()
{
    if (FRanges.empty())
        return;
    std::sort(FRanges.begin(), FRanges.end(),
              [](const TRange &x, const TRange &y) { return x.From < y.From || (x.From == y.From && x.To < y.To); });
    // Sorted by From, each range need only be compared with the last merged one; the first merely
    // meets itself.
    std::vector<TRange> merged{FRanges.front()};
    for (const TRange &r : FRanges) {
        TRange &current = merged.back();
        if (r.From > current.To)
            merged.push_back(r);
        else if (r.To > current.To)
            current.To = r.To;
    }
    FRanges = std::move(merged);
}

const TColorCostEntry *FindColorSysCost(const TColorDef &def, int32_t profSys)
{
    if (!def.Entries)
        return nullptr;
    const auto found = std::find_if(def.Entries->begin(), def.Entries->end(),
                                    [profSys](const TColorCostEntry &e) { return e.SysId == profSys; });
    // The pointer leads into the definition's own list, so changing that list can invalidate it.
    return found == def.Entries->end() ? nullptr : &*found;
}

void AddPaintCostTotals(TWoodLookup &wood, const TWoodColors &colors, int32_t side, double length, double width,
                        int32_t profSys, double &baseTotal, double &currentTotal)
{
    double base = 0, current = 0;
    // Here profSys comes before side, unlike in this function's parameters; both are int32_t, so a
    // swap would still compile.
    wood.AddPaintCost(colors, profSys, side, length, width, nullptr, base, current);
    baseTotal += base;
    currentTotal += current;
}
