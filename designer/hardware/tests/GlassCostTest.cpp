/*
 * Checks the price arithmetic for glass units and profiles on values built in memory, without a
 * database. For glass, candidates are measured against a unit and then sorted by the result, and
 * separate tests cover the base price and the replacement surcharge. The profile tests cover the
 * choice of waste percentage and material factor. Expected figures are worked out by hand, because
 * the order of rounding and cutting decides the last digits.
 */
#include "designer/hardware/GlassCost.h"
#include "designer/hardware/FurCacheElems.h"
#include "designer/hardware/ProfileCost.h"

#include <gtest/gtest.h>

namespace {

// The single-chamber 4-16-4 of glass code 1 and spacer kind 1.
TGlassUnit Unit4164()
{
    // The third pane is left at its default, which the "third pane" case below relies on counting
    // as size 0 and code 0.
    TGlassUnit u;
    u.Chambers = 1;
    u.G[0] = 4, u.G[1] = 4;
    u.GT[0] = 1, u.GT[1] = 1;
    u.F[0] = 16;
    u.FT[0] = 1;
    return u;
}

TGlassCand Cand(std::initializer_list<int32_t> g, std::initializer_list<int32_t> gt, int32_t f1, int32_t ft1,
                int32_t prio = 0)
{
    // A negative size marks a replaceable pane or spacer; the sign must not affect the measured
    // distance.
    TGlassCand c;
    std::copy(g.begin(), g.end(), c.g);
    std::copy(gt.begin(), gt.end(), c.gt);
    c.f[0] = f1;
    c.ft[0] = ft1;
    c.Prio = prio;
    return c;
}

} // namespace

TEST(GlassCandidateTest, DistanceAndMismatchesOnAbsoluteSizes)
{
    struct Case {
        const char *name;
        TGlassCand cand;
        int32_t distance, mismatches;
    };
    // Distance sums the differences in size, and a differing size and a differing code each count
    // as one mismatch. For the pane of -6 with code 2 against 4 with code 1, that is 6 - 4 = 2 and
    // two mismatches.
    const Case cases[] = {
        {"exact row", Cand({4, 4}, {1, 1}, 16, 1), 0, 0},
        {"replaceable base pane of the same size", Cand({-4, 4}, {1, 1}, 16, 1), 0, 0},
        {"replaceable base pane of 6 and another code", Cand({-6, 4}, {2, 1}, 16, 1), 2, 2},
        {"replaceable spacer of 12 and another kind", Cand({4, 4}, {1, 1}, -12, 2), 4, 2},
        {"a third pane the unit lacks", Cand({4, 4, -4}, {1, 1, 1}, 16, 1), 4, 2},
    };
    const TGlassUnit unit = Unit4164();
    // Each case is taken by value because MeasureCandidate writes its results into the candidate.
    for (Case c : cases) {
        MeasureCandidate(c.cand, unit);
        EXPECT_EQ(c.cand.Distance, c.distance) << c.name;
        EXPECT_EQ(c.cand.Mismatches, c.mismatches) << c.name;
    }
}

TEST(GlassCandidateTest, FewerMismatchesThenSmallerDistanceThenHigherPriority)
{
    struct Case {
        const char *name;
        // mismatches, distance, priority of each candidate in the price base's order
        std::vector<std::array<int32_t, 3>> cands;
        int32_t first; // index of the winner
    };
    // The losers in the first two cases carry priority 9, which shows that priority counts only
    // after mismatches and distance. The last case needs a sort that keeps equal candidates in
    // their incoming order.
    const Case cases[] = {
        {"fewer mismatches beat a smaller distance", {{2, 1, 9}, {1, 6, 0}}, 1},
        {"equal mismatches: the smaller distance", {{1, 4, 9}, {1, 2, 0}}, 1},
        {"equal mismatches and distance: the higher priority", {{1, 2, 3}, {1, 2, 7}, {1, 2, 5}}, 1},
        {"all equal: the price base's order", {{0, 0, 5}, {0, 0, 5}}, 0},
    };
    for (const Case &c : cases) {
        std::vector<TGlassCand> cands;
        for (size_t i = 0; i < c.cands.size(); ++i) {
            TGlassCand cand;
            cand.Mismatches = c.cands[i][0];
            cand.Distance = c.cands[i][1];
            cand.Prio = c.cands[i][2];
            cand.CostProd = double(i); // marks the candidate
            cands.push_back(cand);
        }
        SortCandidates(cands);
        EXPECT_EQ(cands.front().CostProd, c.first) << c.name;
    }
}

TEST(GlassCostTest, BasePriceRoundsTheUnitPriceToHundredthsHalfToEven)
{
    // 315.75 x 1.5 = 473.625 exactly: the half goes to the even hundredth.
    EXPECT_DOUBLE_EQ(GlassBasePrice(315.75, 1, {1.5, 0}, 2), 2 * 473.62);
    // The order is cost x material factor x pair factor + addition, then the area: 100 x 1.1 x 1.2
    // + 10 = 142, times 1.5. In the case above, rounding only after the area would give 947.25
    // instead of 947.24.
    EXPECT_DOUBLE_EQ(GlassBasePrice(100, 1.1, {1.2, 10}, 1.5), 1.5 * 142);
    EXPECT_DOUBLE_EQ(GlassMaterialFactor(1, 1.1, 1.2, 'w'), 1.1);
    EXPECT_DOUBLE_EQ(GlassMaterialFactor(1, 1.1, 1.2, 'A'), 1.2);
    EXPECT_DOUBLE_EQ(GlassMaterialFactor(0.9, 1.1, 1.2, 'X'), 1);
}

// Checked against the four-decimal money arithmetic done by hand: 123.4567 x 1.1 = 135.8023 (cut),
// x 1.2346 = 167.6615 (cut), + 0.0001 = 167.6616 per unit for the dealer; 135.8023 x 0.9 = 122.2220
// (cut), + 2.5 = 124.7220 for the sale. The area 1.23456 counts as 1.2346, the perimeter 4.44444
// as 4.4444. Plain doubles would give 206.9833 for the dealer's area term.
TEST(GlassCostTest, ReplacementSurchargeInFourDecimalMoney)
{
    // The dealer's surcharge uses the base pair and the sale's the current one. Both start from
    // the column price times the row's Factor.
    const TPricePair base{1.23457, 0.00005}, current{0.9, 2.5};
    const TGlassMeasures measures{3, 4.44444, 1.23456};
    struct Case {
        const char *name;
        std::optional<double> TGlassChangeRow::*column;
        double dealer, sale;
    };
    const Case cases[] = {
        {"per element", &TGlassChangeRow::PerElem, 502.9848, 374.1660},
        {"per square metre", &TGlassChangeRow::PerS, 206.9950, 153.9817},
        {"per metre of perimeter", &TGlassChangeRow::PerPerim, 745.1552, 554.3144},
        {"per unit", &TGlassChangeRow::PerPack, 167.6616, 124.7220},
    };
    // Gathers the four columns as the loop runs, so it can be priced only afterwards. Each term is
    // cut to four decimals before adding: 502.9848 + 206.9950 + 745.1552 + 167.6616 = 1622.7966.
    TGlassChangeRow all;
    all.Factor = 1.1;
    for (const Case &c : cases) {
        TGlassChangeRow row;
        row.Factor = 1.1;
        row.*c.column = 123.4567;
        all.*c.column = 123.4567;
        const TGlassChangeCost cost = GlassChangeSurcharge(row, measures, base, current);
        EXPECT_EQ(cost.Dealer, vh::Currency::fromDouble(c.dealer)) << c.name;
        EXPECT_EQ(cost.Sale, vh::Currency::fromDouble(c.sale)) << c.name;
        EXPECT_EQ(cost.Share, 0) << c.name;
    }
    const TGlassChangeCost sum = GlassChangeSurcharge(all, measures, base, current);
    EXPECT_EQ(sum.Dealer, vh::Currency::fromDouble(1622.7966));
    EXPECT_EQ(sum.Sale, vh::Currency::fromDouble(1207.1841));

    // A percentage row yields a share, 10 becoming 0.1, and no money of its own.
    TGlassChangeRow percent;
    percent.Percent = 10;
    const TGlassChangeCost share = GlassChangeSurcharge(percent, measures, base, current);
    EXPECT_DOUBLE_EQ(share.Share, 0.1);
    EXPECT_EQ(share.Dealer, vh::Currency{});
    EXPECT_EQ(share.Sale, vh::Currency{});
}

TEST(ProfileCostTest, WasteByColourFlags)
{
    TPCElem elem;
    elem.Norm = 3, elem.LaminNorm = 5, elem.KrasNorm = 8;
    struct Case {
        uint8_t flags;
        double norm, laminNorm, krasNorm, waste;
    };
    // The expected waste is the largest of Norm and the norms the flags bring in: 0x04 or 0x08
    // adds LaminNorm; 0x01, 0x02 or 0x10 adds KrasNorm. So 0x0C with 6, 5, 8 gives 6, as KrasNorm
    // stays out, and 0x05 with 3, 9, 8 gives 9.
    const Case cases[] = {
        {0x09, 3, 5, 8, 8}, {0x08, 3, 5, 8, 5}, {0x00, 3, 5, 8, 3}, {0x04, 3, 5, 8, 5},
        {0x10, 3, 5, 8, 8}, {0x02, 3, 5, 8, 8}, {0x0C, 6, 5, 8, 6}, {0x05, 3, 9, 8, 9},
    };
    for (const Case &c : cases) {
        elem.Norm = c.norm, elem.LaminNorm = c.laminNorm, elem.KrasNorm = c.krasNorm;
        EXPECT_DOUBLE_EQ(ProfileWastePercent(elem, c.flags), c.waste) << int(c.flags);
    }
}

TEST(ProfileCostTest, MaterialFactorOnlyForUpperCaseLetters)
{
    TPCElem elem;
    elem.P = 0.9, elem.W = 1.1, elem.A = 1.2;
    EXPECT_DOUBLE_EQ(ProfileMaterialFactor(elem, 'P'), 0.9);
    EXPECT_DOUBLE_EQ(ProfileMaterialFactor(elem, 'W'), 1.1);
    EXPECT_DOUBLE_EQ(ProfileMaterialFactor(elem, 'A'), 1.2);
    // Unlike GlassMaterialFactor, which takes 'w' as 'W', the profile factor falls back to 1 for a
    // lower-case letter.
    EXPECT_DOUBLE_EQ(ProfileMaterialFactor(elem, 'w'), 1);
}
