#include "designer/model/WoodLookup.h"

#include <algorithm>

bool TSizeRanges::Contains(double a, double b) const
{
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
