/*
 * Checks the surcharge for painted and laminated profiles, first by calling the calculation
 * directly and then through the hook by which the construction model reaches it. The fixture
 * writes rates, norms and a customer discount, then builds the hardware and money sheet modules
 * over them. A surcharge takes the faces from the colour text, the rates from the profile and the
 * quantity from the unit letter, and adds to the running totals it is given. The rates last loaded
 * stay in use when a call does not load.
 */
#include "designer/model/price/PaintSurcharge.h"
#include "designer/hardware/ColorFlags.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/orders/money/PaintSurchargeCalc.h"
#include "designer/orders/tests/FakeOrderHost.h"

#include <gtest/gtest.h>

namespace {

// Rates of the profiles 900 to 902: painted outside 10, inside 8, rebate 3; laminated outside
// 20, inside 16; alike 0.9, apart 0 (no factor). Profile 900 has the waste norm 5 and the
// painting norm 10, the others no norms; 902 takes the lamination factors apart 1.3 and alike 0.
// Profile 903 has no rates. Price part 1 sells at 1.2 x over the neutral dealer pair for
// customer 22; part 3 is neutral.
class PaintSurchargeTest : public vh::test::FurDMFixture {
protected:
    // The rows go in before the modules are created and the discounts loaded. The money sheet
    // module is owned here, and the hardware module only gets a pointer to it for its prices.
    void SetUp() override
    {
        FurDMFixture::SetUp();
        QStringList rows = {
            "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) values (900, 900, 'P_NORM_KRAS', 10)",
            "insert into S_CUST_SKIDKI (CUSTOMER, PART, K, B, ALLOW) values (22, 1, 1.2, 0, 'Y')",
            "insert into PROFILE (ID, DESCR, COST_PROD, COST_GROUP, UNITS, NORM) values (903, 'Без расценок', 1, 1, "
            "1000, 0)"};
        const struct {
            int id;
            int norm;
            int klDiff;
            double laminSample;
        } profiles[] = {{900, 5, 0, 1}, {901, 0, 0, 1}, {902, 0, 1, 0}};
        for (const auto &p : profiles) {
            rows << QStringLiteral("insert into PROFILE (ID, DESCR, COST_PROD, COST_GROUP, UNITS, NORM) "
                                   "values (%1, 'Крашеный', 100, 1, 1000, %2)")
                        .arg(p.id)
                        .arg(p.norm);
            rows << QStringLiteral("insert into S_KRAS_LAMIN (ID, KRAS_NARUZ_ZKUP, KRAS_NARUZ_PROD, KRAS_VNUT_ZKUP, "
                                   "KRAS_VNUT_PROD, KRAS_FALC_ZKUP, KRAS_FALC_PROD, KRAS_RAZN, KRAS_SAMPLE, KL_DIFF, "
                                   "LAMIN_ZKUP, LAMIN_PROD, LAMIN_VNUT_ZKUP, LAMIN_VNUT_PROD, LAMIN_RAZN, "
                                   "LAMIN_SAMPLE) values (%1, 1, 10, 1, 8, 1, 3, 0, 0.9, %2, 1, 20, 1, 16, 1.3, %3)")
                        .arg(p.id)
                        .arg(p.klDiff)
                        .arg(p.laminSample);
        }
        prepare(rows);
        TFurDM &fd = createFurDM();
        dops = std::make_unique<TDopsDM>(*base, host);
        dops->DataModuleCreate();
        dops->LoadCustomerDiscounts(22);
        fd.Prices = dops.get();
    }
    void TearDown() override
    {
        // The frame test points these globals at objects of this fixture. They are cleared before
        // the objects go, so that no later test finds a pointer to a destroyed module.
        PaintSurcharge = nullptr;
        FurDM = nullptr;
        DopsDM = nullptr;
        dops.reset();
        FurDMFixture::TearDown();
    }

    struct Totals {
        bool result;
        double purchase, sale;
    };
    // The value in before is the running total that both prices start from. With load false the
    // rates of the previous loading call are used, whatever prof says. The part counts from 0, so
    // 0 is price part 1 with the 1.2 and 2 is the neutral part 3.
    Totals surcharge(int32_t prof, double q, const QString &colour, char letter, double before = 0, bool load = true,
                     int32_t part = 0)
    {
        Totals t{false, before, before};
        t.result =
            CalcPaintSurcharge(*furDM, *dops, prof, q, ParseColorFlags(colour), letter, t.purchase, t.sale, load, part);
        return t;
    }

    FakeOrderHost host;
    std::unique_ptr<TDopsDM> dops;
};

} // namespace

TEST_F(PaintSurchargeTest, WorkedCases)
{
    struct Case {
        const char *name;
        int32_t prof;
        double q;
        const char *colour;
        char letter;
        double before;
        int32_t part;
        double purchase, sale;
    };
    // A factor applies to the whole running total, not just to the new surcharge: (100 + 36) * 0.9
    // = 122.4. So the lamination factor 0 also wipes out the 50 from before, while the 0 for
    // painting in different colours leaves 18 as it is. The letter sets the divisor: 1000 for M, 1
    // for N and 1000000 for S, so 2000000 at 20 is 40. Only the sale goes through the price part.
    const Case cases[] = {
        // 1500 mm with the painting norm 10 become 1650 mm at 10 a metre.
        {"outside painted, the larger norm", 900, 1500, "9016", 'M', 0, 0, 16.5, 19.8},
        {"both faces alike", 901, 2000, "9016@9016", 'M', 0, 2, 32.4, 32.4},
        {"both faces alike over running totals", 901, 2000, "9016@9016", 'M', 100, 2, 122.4, 122.4},
        {"different colours, no factor", 901, 1000, "9016@7016", 'M', 0, 2, 18, 18},
        {"outside and rebate", 901, 1000, "9016@@9016", 'M', 0, 2, 13, 13},
        {"laminated alike, lamination factor 0", 902, 1000, "12345@12345", 'M', 50, 2, 0, 0},
        {"laminated apart, lamination factor", 902, 1000, "12345@54321", 'M', 0, 2, 36 * 1.3, 36 * 1.3},
        {"painted alike with KL_DIFF: the painting factor", 902, 1000, "9016@9016", 'M', 0, 2, 18 * 0.9, 18 * 0.9},
        {"pieces", 901, 3, "9016", 'N', 0, 2, 30, 30},
        {"square metres", 901, 2000000, "12345", 'S', 0, 2, 40, 40},
        {"an unknown letter divides by 1", 901, 3, "9016", 'X', 0, 2, 30, 30},
        {"no colour loads and adds nothing", 901, 1000, "", 'M', 7, 2, 7, 7},
    };
    for (const Case &c : cases) {
        const Totals t = surcharge(c.prof, c.q, c.colour, c.letter, c.before, true, c.part);
        EXPECT_TRUE(t.result) << c.name;
        EXPECT_NEAR(t.purchase, c.purchase, 1e-9) << c.name;
        EXPECT_NEAR(t.sale, c.sale, 1e-9) << c.name;
    }
}

TEST_F(PaintSurchargeTest, WithoutRatesNothingIsAddedAndTheLastRatesServeWithoutLoading)
{
    // Without rates the result is false even when there is no colour, whereas a profile with rates
    // and no colour gives true. Both totals keep their 5.
    for (const char *colour : {"", "9016"}) {
        const Totals t = surcharge(903, 1000, colour, 'M', 5);
        EXPECT_FALSE(t.result) << colour;
        EXPECT_EQ(t.purchase, 5) << colour;
        EXPECT_EQ(t.sale, 5) << colour;
    }
    // Loads the rates that the next call relies on, so the test stops here if that fails.
    ASSERT_TRUE(surcharge(901, 1000, "9016", 'M').result);
    // Profile 903 has no rates of its own; those of 901 give (10 + 8) * 0.9 = 16.2 for one metre
    // alike on both faces.
    const Totals kept = surcharge(903, 1000, "9016@9016", 'M', 0, false, 2);
    EXPECT_TRUE(kept.result) << "the rates of 901 serve";
    EXPECT_NEAR(kept.sale, 18 * 0.9, 1e-9);
}

// The construction model's surcharge seam on the real modules: a PVC frame of the demo profile
// 1 (outside painting 90 a metre, waste norm 3, painting norm 8), every bar painted outside and
// 1000 mm long, costs its surcharge more than without the seam.
TEST_F(PaintSurchargeTest, APaintedFrameCarriesItsSurchargeThroughTheSeam)
{
    // The hook takes no modules as arguments, so they are set as globals here.
    FurDM = furDM.get();
    DopsDM = dops.get();
    RectangleFrame r;
    r.Frame.FurDM = furDM.get();
    for (TImpost *bar : r.Frame.Bars) {
        bar->ProfId = 1;
        bar->StoredLength = 1000;
        bar->ColorMode = ColorFlag::OutsidePainted;
    }
    // Prices the same frame from zero each time, so the two results differ only by the surcharge.
    const auto price = [&r] {
        double purchase = 0, sale = 0, weight = 0;
        r.Frame.CalcMainProfiles(purchase, sale, weight, false);
        return std::pair(purchase, sale);
    };
    // The first price must be taken without the hook, before it is connected.
    PaintSurcharge = nullptr;
    const auto [plainPurchase, plainSale] = price();
    ConnectPaintSurcharge();
    const auto [purchase, sale] = price();
    // The painting norm 8 is larger than the waste norm 3, so each 1000 mm bar counts as 1.08 m:
    // 97.2 more in purchase and, with the customer's 1.2 on part 1, 116.64 more in sale.
    const double metres = r.Frame.Bars.size() * 1.08;
    EXPECT_NEAR(sale - plainSale, 90 * 1.2 * metres, 1e-6);
    EXPECT_NEAR(purchase - plainPurchase, 90 * metres, 1e-6);
    EXPECT_TRUE(ui.messages().isEmpty());

    // The hook stays connected but looks up the module at each call, so clearing the global is
    // enough to make it return false.
    DopsDM = nullptr;
    double p = 0, s = 0;
    EXPECT_FALSE(PaintSurcharge(1, 1000, ColorFlag::OutsidePainted, 'M', p, s, 1, 0)) << "no money sheet module";
}
