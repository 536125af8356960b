#include "designer/orders/money/LaminationRemnants.h"
#include "designer/orders/tests/items/ItemPricesFixture.h"

#include <gtest/gtest.h>

namespace {

std::vector<TLaminatedBar> Pieces(std::initializer_list<double> lengths, char material = 'P')
{
    std::vector<TLaminatedBar> pieces;
    for (double length : lengths)
        pieces.push_back({.ProfId = 9106, .Length = length, .PaintFlags = 4, .Material = material});
    return pieces;
}

} // namespace

// Pieces are cut in their order; a piece no longer fitting the open blank starts a new one. A piece
// longer than a blank takes whole blanks of its own and never leaves a negative remnant; without a
// blank length nothing is cut.
TEST(LaminationRemnants, BlanksAndRemnantsOfTheWalk)
{
    struct Case {
        const char *Name;
        std::initializer_list<double> Lengths;
        double Blank;
        int32_t Blanks;
        double Remnant;
    } cases[] = {
        {"three of 2500 on 6000", {2500, 2500, 2500}, 6000, 2, 4500},
        {"a piece filling its blank", {6000}, 6000, 1, 0},
        {"a piece longer than a blank", {7000}, 6000, 2, 5000},
        {"a long piece between short ones", {2500, 13000, 2500}, 6000, 4, 1000 + 5000},
        {"no blank length", {2500, 7000}, 0, 0, 0},
        {"no pieces", {}, 6000, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const TBlankWalk walk = WalkBlanks(Pieces(c.Lengths), c.Blank);
        EXPECT_EQ(walk.Blanks, c.Blanks);
        EXPECT_DOUBLE_EQ(walk.Remnant, c.Remnant);
        EXPECT_GE(walk.Remnant, 0);
    }
}

namespace {

class LaminationRemnantsCostTest : public vh::test::ItemPricesFixture {
protected:
    TRemnantCost cost(int32_t profId, std::initializer_list<double> lengths, int32_t flags = 4, char material = 'P')
    {
        TLaminatedGroup group{.ProfId = profId, .PaintFlags = flags, .Bars = Pieces(lengths, material)};
        for (TLaminatedBar &bar : group.Bars)
            bar.ProfId = profId;
        vh::test::FixedPricePairs pairs;
        pairs.Base = pairs.Current = {1, 0};
        return CostRemnants(*base, *furDM, pairs, {group});
    }
};

} // namespace

// The remnant is charged as a piece of its length: groups leaving the same remnant cost the same;
// no remnant, a profile without blank length, painting without lamination and wood cost nothing.
TEST_F(LaminationRemnantsCostTest, OnlyLaminatedPvcRemnantsOfBlanksAreCharged)
{
    const TRemnantCost threePieces = cost(9106, {2500, 2500, 2500});
    EXPECT_GT(threePieces.Sale, 0);
    EXPECT_GT(threePieces.Purchase, 0);
    const TRemnantCost onePiece = cost(9106, {1500});
    EXPECT_DOUBLE_EQ(onePiece.Sale, threePieces.Sale) << "4500 mm left either way";
    EXPECT_DOUBLE_EQ(onePiece.Purchase, threePieces.Purchase);
    for (const TRemnantCost &none : {cost(9106, {3000, 3000}), cost(9101, {2500}), cost(9106, {2500}, 1),
                                     cost(9106, {2500}, 4, 'W')}) {
        EXPECT_EQ(none.Sale, 0);
        EXPECT_EQ(none.Purchase, 0);
    }
}
