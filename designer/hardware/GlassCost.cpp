/*
 * Ranks price rows against a glass unit and works out base prices and replacement surcharges.
 * MeasureCandidate has to run on each candidate before SortCandidates, which compares the Distance
 * and Mismatches it leaves there. Surcharges are computed in four-decimal money, while the base
 * price stays in floating point apart from one rounding.
 */
#include "designer/hardware/GlassCost.h"

#include "platform/text/Numbers.h"

#include <algorithm>
#include <cstdlib>

namespace {

vh::Currency Money(double v) { return vh::Currency::fromDouble(v); }

// (value x factor x K + B) of one column for one pair; money products already cut to four
// decimals, so rounding there changes nothing.
vh::Currency ChangeTerm(double value, double factor, TPricePair pair)
{
    return Money(value) * Money(factor) * Money(pair.K) + Money(pair.B);
}

} // namespace

void MeasureCandidate(TGlassCand &cand, const TGlassUnit &unit)
{
    cand.Distance = 0;
    cand.Mismatches = 0;
    for (int k = 0; k < 3; ++k) {
        // The sign is only a mark, so it is dropped here: a row pane of -6 against a requested 4
        // adds 2 to Distance and 1 to Mismatches, and a differing code adds one more mismatch.
        const int32_t g = std::abs(cand.g[k]);
        cand.Distance += std::abs(g - unit.G[k]);
        cand.Mismatches += (g != unit.G[k]) + (cand.gt[k] != unit.GT[k]);
    }
    for (int k = 0; k < 2; ++k) {
        const int32_t f = std::abs(cand.f[k]);
        cand.Distance += std::abs(f - unit.F[k]);
        cand.Mismatches += (f != unit.F[k]) + (cand.ft[k] != unit.FT[k]);
    }
}

void SortCandidates(std::vector<TGlassCand> &cands)
{
    std::stable_sort(cands.begin(), cands.end(), [](const TGlassCand &a, const TGlassCand &b) {
        if (a.Mismatches != b.Mismatches)
            return a.Mismatches < b.Mismatches;
        if (a.Distance != b.Distance)
            return a.Distance < b.Distance;
        return a.Prio > b.Prio;
    });
}

double GlassMaterialFactor(double p, double w, double a, char material)
{
    switch (material) {
    case 'P':
    case 'p':
        return p;
    case 'W':
    case 'w':
        return w;
    case 'A':
    case 'a':
        return a;
    default:
        return 1;
    }
}

double GlassBasePrice(double cost, double factor, TPricePair pair, double area)
{
    // The unit price is rounded before the area is applied, so the product itself may have more
    // than two decimals.
    return area * static_cast<double>(vh::text::roundTo(cost * factor * pair.K + pair.B, -2));
}

TGlassChangeCost GlassChangeSurcharge(const TGlassChangeRow &row, const TGlassMeasures &measures, TPricePair base,
                                      TPricePair current)
{
    TGlassChangeCost cost;
    const auto add = [&](const std::optional<double> &value, vh::Currency measure) {
        // A missing column has to be skipped, because ChangeTerm would charge the pair's B even
        // for a zero value.
        if (!value)
            return;
        cost.Dealer = cost.Dealer + ChangeTerm(*value, row.Factor, base) * measure;
        cost.Sale = cost.Sale + ChangeTerm(*value, row.Factor, current) * measure;
    };
    add(row.PerElem, Money(measures.Count));
    add(row.PerS, Money(measures.Area));
    add(row.PerPerim, Money(measures.Perimeter));
    add(row.PerPack, Money(1));
    // A Percent of 15 gives a share of 0.15, untouched by Factor and the pairs.
    if (row.Percent)
        cost.Share = *row.Percent * 0.01;
    return cost;
}
