#include "designer/hardware/tests/DataSetProbes.h"
#include "designer/hardware/tests/FurDMFixture.h"

#include <gtest/gtest.h>

namespace {

// A glass unit as the caller passes it.
struct Unit {
    int32_t chambers;
    int32_t G[3], GT[3], F[2], FT[2];
};

const Unit U4164{1, {4, 4, 0}, {1, 1, 0}, {16, 0}, {1, 0}};
const Unit U4I164{1, {4, 4, 0}, {2, 1, 0}, {16, 0}, {1, 0}};
const Unit U4164Warm{1, {4, 4, 0}, {1, 1, 0}, {16, 0}, {2, 0}};
const Unit U6164{1, {6, 4, 0}, {1, 1, 0}, {16, 0}, {1, 0}};
const Unit U41041044{2, {4, 4, 4}, {1, 1, 1}, {10, 10}, {1, 1}};
const Unit USingle6{0, {6, 0, 0}, {1, 0, 0}, {0, 0}, {0, 0}};

// The hardware module on the demo database, priced with the dealer pair (1.2, 10) and the sale
// pair (1.5, 0).
class FurGlassCostTest : public vh::test::FurDMFixture {
protected:
    TFurDM &module()
    {
        TFurDM &fd = createFurDM();
        pairs.Base = {1.2, 10};
        pairs.Current = {1.5, 0};
        fd.Prices = &pairs;
        return fd;
    }

    struct Price {
        bool result;
        bool saleFound;
        double sale, dealer;
    };
    Price unitCost(const Unit &u, int32_t supplier = 1, double area = 1.5, int32_t geometry = 1, double perimeter = 4.9,
                   char material = 'P')
    {
        Price p{};
        p.result = furDM->CalcGlassUnitCost(supplier, u.chambers, false, material, p.saleFound, p.sale, p.dealer,
                                            geometry, 1, 1, perimeter, area, u.FT, u.GT, u.F, u.G);
        return p;
    }
    Price glassPrice(const Unit &u, int32_t supplier, double area = 1.5)
    {
        Price p{};
        p.result = furDM->CalcGlassPrice(supplier, u.chambers, 'P', p.sale, p.dealer, 1, 1, 1, 4.9, area, u.FT, u.GT,
                                         u.F, u.G);
        p.saleFound = p.result;
        return p;
    }
    QString describe(const Unit &u) { return base->GlassDescription(u.chambers, u.G, u.GT, u.F, u.FT, false); }

    vh::test::FixedPricePairs pairs;
};

} // namespace

// Base prices: area x RoundTo(price x 1.2 + 10, -2) for the dealer, area x RoundTo(price x 1.5,
// -2) for the sale.
TEST_F(FurGlassCostTest, DemoUnitsWithTheirReplacementsAndTheArchFactor)
{
    TFurDM &fd = module();
    struct Case {
        const char *name;
        Unit unit;
        int32_t geometry;
        double area, perimeter;
        double dealer, sale;
        int glassChanges, spacerChanges; // queries run
    };
    const Case cases[] = {
        // Row 800 matches exactly (distance 0) and outranks the base rows 802 and 803 by priority.
        {"exact 4-16-4", U4164, 1, 1.5, 4.9, 1.5 * 1450, 1.5 * 1800, 0, 0},
        {"two-chamber", U41041044, 1, 2, 5.7, 2 * 2110, 2 * 2625, 0, 0},
        // Row 802 with pane 1 of 4 М1 replaced by 4 И: 350 a square metre, x 1.2 + 10 for the dealer.
        {"pane change", U4I164, 1, 1.5, 4.9, 1.5 * 1450 + 1.5 * 430, 1.5 * 1800 + 1.5 * 525, 1, 0},
        // A tenth of the base prices for 6 in place of 4.
        {"pane change by percent", U6164, 1, 1.5, 4.9, 1.1 * 1.5 * 1450, 1.1 * 1.5 * 1800, 1, 0},
        // Row 803 with the warm spacer: 45 a metre of perimeter.
        {"spacer change", U4164Warm, 1, 1.5, 4.9, 1.5 * 1450 + 4.9 * 64, 1.5 * 1800 + 4.9 * 67.5, 0, 1},
        {"arched unit", U4164, 2, 1.5, 4.9, 1.5 * 1.5 * 1450, 1.5 * 1.5 * 1800, 0, 0},
        // Row 804 priced as a single pane; only pane 1 can be replaced.
        {"single pane", USingle6, 1, 2, 5.8, 1.1 * 2 * 730, 1.1 * 2 * 900, 1, 0},
    };
    for (const Case &c : cases) {
        vh::test::OpenCounter glassChanges(fd.GlassCostChg), spacerChanges(fd.FrameCostChg);
        const Price p = unitCost(c.unit, 1, c.area, c.geometry, c.perimeter);
        EXPECT_TRUE(p.result) << c.name;
        EXPECT_TRUE(p.saleFound) << c.name;
        EXPECT_NEAR(p.dealer, c.dealer, 1e-9) << c.name;
        EXPECT_NEAR(p.sale, c.sale, 1e-9) << c.name;
        EXPECT_EQ(glassChanges.count, c.glassChanges) << c.name;
        EXPECT_EQ(spacerChanges.count, c.spacerChanges) << c.name;
    }
}

// A unit priced again at the same area takes the price rows read before, until the cost cache
// is cleared; the prices stay the same.
TEST_F(FurGlassCostTest, PriceRowsAreReadOncePerUnitAndArea)
{
    TFurDM &fd = module();
    vh::test::OpenCounter rowReads(fd.qrBaseGls);
    const Price first = unitCost(U4164);
    struct Step {
        const char *name;
        Unit unit;
        double area;
        bool clearFirst;
        int reads;
    };
    const Step steps[] = {
        {"again", U4164, 1.5, false, 1},         {"other area", U4164, 2, false, 2},
        {"other unit", U4I164, 1.5, false, 3},   {"after the clear", U4164, 1.5, true, 4},
        {"again after the clear", U4164, 1.5, false, 4},
    };
    for (const Step &step : steps) {
        if (step.clearFirst)
            fd.ClearCostCache();
        const Price p = unitCost(step.unit, 1, step.area);
        EXPECT_EQ(rowReads.count, step.reads) << step.name;
        if (step.unit.GT[0] == U4164.GT[0] && step.area == 1.5) {
            EXPECT_EQ(p.dealer, first.dealer) << step.name;
            EXPECT_EQ(p.sale, first.sale) << step.name;
        }
    }
}

TEST_F(FurGlassCostTest, ABasePaneEqualToTheRequestedOneIsNotLookedUp)
{
    prepare({"delete from GLASS_STD_COST where ID in (800, 803)"});
    TFurDM &fd = module();
    vh::test::OpenCounter glassChanges(fd.GlassCostChg);
    const Price p = unitCost(U4164); // row 802, whose base pane 1 is the requested 4 М1
    EXPECT_TRUE(p.result);
    EXPECT_DOUBLE_EQ(p.dealer, 1.5 * 1450);
    EXPECT_DOUBLE_EQ(p.sale, 1.5 * 1800);
    TGlassChangeCost cost;
    EXPECT_FALSE(fd.GlassChangeCost(1, 4, 1, 4, 1, 'P', {1, 4.9, 1.5}, cost));
    EXPECT_FALSE(fd.SpacerChangeCost(1, 16, 1, 16, 1, 'P', {1, 4.9, 1.5}, cost));
    EXPECT_EQ(glassChanges.count, 0);
}

// A single pane of a supplier's own row whose second pane and spacer are also marked replaceable:
// only pane 1 is replaced, by a row that has nothing but PERCENT_PROD 10.
TEST_F(FurGlassCostTest, SinglePaneReplacesOnlyPaneOneAndAShareAddsATenth)
{
    prepare({"insert into GLASS_STD_COST (ID, PROV, PACK_TYPE, S1, S2, G1, GT1, G2, GT2, F1, FT1, PRIO, COST_PROD) "
             "values (5000, 5000, 0, 0, 10, -4, 1, -4, 1, -16, 1, 1, 500)",
             "insert into GLASS_COST_CHG (ID, PROV, SZ_OLD, GL_TYPE_OLD, SZ, GL_TYPE, PERCENT_PROD) "
             "values (5000, 5000, 4, 1, 6, 1, 10)"});
    TFurDM &fd = module();
    vh::test::OpenCounter glassChanges(fd.GlassCostChg), spacerChanges(fd.FrameCostChg);
    vh::ui::ScriptedUi ui; // no replacement is missing, so nothing is said
    const Price p = unitCost(USingle6, 5000, 2);
    EXPECT_TRUE(p.result);
    EXPECT_DOUBLE_EQ(p.dealer, 2 * 610 * 1.1);
    EXPECT_DOUBLE_EQ(p.sale, 2 * 750 * 1.1);
    EXPECT_EQ(glassChanges.count, 1);
    EXPECT_EQ(spacerChanges.count, 0);
}

TEST_F(FurGlassCostTest, EqualMismatchesAndDistanceTakeTheHigherPriority)
{
    // Two base rows of supplier 5000 that replace pane 1 alike, at 1000 with priority 2 and at
    // 2000 with priority 3.
    prepare({"insert into GLASS_STD_COST (ID, PROV, PACK_TYPE, S1, S2, G1, GT1, F1, FT1, G2, GT2, PRIO, COST_PROD) "
             "values (5000, 5000, 1, 0, 10, -4, 1, 16, 1, 4, 1, 2, 1000)",
             "insert into GLASS_STD_COST (ID, PROV, PACK_TYPE, S1, S2, G1, GT1, F1, FT1, G2, GT2, PRIO, COST_PROD) "
             "values (5001, 5000, 1, 0, 10, -4, 1, 16, 1, 4, 1, 3, 2000)",
             "insert into GLASS_COST_CHG (ID, PROV, SZ_OLD, GL_TYPE_OLD, SZ, GL_TYPE, PER_PACK_PROD) "
             "values (5000, 5000, 4, 1, 4, 2, 0)"});
    module();
    const Price p = unitCost(U4I164, 5000, 1);
    EXPECT_DOUBLE_EQ(p.sale, 3000);
}

TEST_F(FurGlassCostTest, MissingReplacementPricesWarnAndAddNothing)
{
    TFurDM &fd = module();
    struct Case {
        const char *name;
        bool pane;
        int32_t baseSize, baseCode, size, code;
        QString msg;
    };
    const Case cases[] = {
        {"pane", true, 4, 1, 8, 1, "Не настроена цена замены стекла на 8"},
        {"pane code", true, 4, 2, 4, 1, "Не настроена цена замены стекла на 4"},
        {"spacer", false, 16, 1, 14, 1, "Не настроена цена замены рамки c 16 на 14"},
    };
    for (const Case &c : cases) {
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        TGlassChangeCost cost;
        cost.Share = 5;
        const TGlassMeasures measures{1, 4.9, 1.5};
        const bool found = c.pane ? fd.GlassChangeCost(1, c.baseSize, c.baseCode, c.size, c.code, 'P', measures, cost)
                                  : fd.SpacerChangeCost(1, c.baseSize, c.baseCode, c.size, c.code, 'P', measures, cost);
        EXPECT_FALSE(found) << c.name;
        EXPECT_EQ(cost.Share, 0) << c.name;
        ASSERT_EQ(ui.messages().size(), 1) << c.name;
        EXPECT_EQ(ui.messages()[0].text, c.msg) << c.name;
        EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Warning) << c.name;
    }
    // A unit whose replacement has no price keeps its base price.
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    const Unit u8164{1, {8, 4, 0}, {1, 1, 0}, {16, 0}, {1, 0}};
    const Price p = unitCost(u8164);
    EXPECT_TRUE(p.result);
    EXPECT_DOUBLE_EQ(p.sale, 1.5 * 1800);
}

TEST_F(FurGlassCostTest, NoPriceRowGivesZeroAndWarnsOnlyWhenAsked)
{
    TFurDM &fd = module();
    const Unit u{1, {6, 6, 0}, {1, 1, 0}, {16, 0}, {1, 0}};
    {
        vh::ui::ScriptedUi ui;
        const Price p = unitCost(u);
        EXPECT_FALSE(p.result);
        EXPECT_FALSE(p.saleFound);
        EXPECT_EQ(p.sale, 0);
        EXPECT_EQ(p.dealer, 0);
    }
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    bool saleFound = true;
    double sale = 1, dealer = 1;
    EXPECT_FALSE(
        fd.CalcGlassUnitCost(1, 1, true, 'P', saleFound, sale, dealer, 1, 1, 1, 4.9, 1.5, u.FT, u.GT, u.F, u.G));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Не настроена цена базового пакета " + describe(u));
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Warning);
}

// Supplier 5000 has a row without a sale price for the single-chamber unit and none for the
// two-chamber one; the demo glass works (supplier 1) can make both.
TEST_F(FurGlassCostTest, SupplierWithoutASalePriceFallsBackForTheSalePriceOnly)
{
    prepare({"insert into GLASS_STD_COST (ID, PROV, PACK_TYPE, S1, S2, G1, GT1, F1, FT1, G2, GT2, PRIO, COST_ZKUP) "
             "values (5000, 5000, 1, 0, 10, 4, 1, 16, 1, 4, 1, 1, 700)"});
    module();
    struct Case {
        const char *name;
        Unit unit;
        double sale, dealer;
    };
    const Case cases[] = {
        // The first dealer price: no sale price, so 1.5 x RoundTo(0 x 1.2 + 10, -2).
        {"row without a sale price", U4164, 1.5 * 1800, 1.5 * 10},
        {"no row", U41041044, 1.5 * 2625, 0},
    };
    for (const Case &c : cases) {
        vh::ui::ScriptedUi ui;
        const Price p = glassPrice(c.unit, 5000);
        EXPECT_TRUE(p.result) << c.name;
        EXPECT_DOUBLE_EQ(p.sale, c.sale) << c.name;
        EXPECT_DOUBLE_EQ(p.dealer, c.dealer) << c.name;
    }
}

// The price answers whether a sale price was found, so a caller can tell a unit without one.
TEST_F(FurGlassCostTest, GlassPriceIsFalseWithoutASalePriceAnywhere)
{
    prepare({"update GLASS_STD_COST set COST_PROD = null where ID = 801"});
    module();
    struct Case {
        const char *name;
        Unit unit;
        QString prefix;
    };
    const Case cases[] = {
        {"the fallback supplier's row has no sale price", U41041044, "Не найдена продажная цена для стеклопакета "},
        {"no supplier has a row", Unit{1, {6, 6, 0}, {1, 1, 0}, {16, 0}, {1, 0}}, "Не настроена цена базового пакета "},
    };
    for (const Case &c : cases) {
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        const Price p = glassPrice(c.unit, 5000);
        EXPECT_FALSE(p.result) << c.name;
        ASSERT_EQ(ui.messages().size(), 1) << c.name;
        EXPECT_EQ(ui.messages()[0].text, c.prefix + describe(c.unit)) << c.name;
        EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Warning) << c.name;
    }
    vh::ui::ScriptedUi ui;
    EXPECT_TRUE(glassPrice(U4164, 1).result);
}
