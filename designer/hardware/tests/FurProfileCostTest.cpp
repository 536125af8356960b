/*
 * Checks how TFurDM prices lengths of profile, and the data this rests on: waste norms, price
 * units, material factors and profile parameters. The fixture's module() creates the TFurDM and
 * attaches fixed price pairs, cost() then runs the pricing call, and cached() looks into the
 * shared profile cost cache. A price per metre is rounded first and then multiplied by the length
 * in metres and the waste. Pricing and GetProfileWasteNorms fill and use the same cached records,
 * which ClearCostCache drops. Several tests therefore count dataset openings or change rows behind
 * the cache.
 */
#include "designer/core/CutRecord.h"
#include "designer/data/OVBaseCaches.h"
#include "designer/hardware/tests/DataSetProbes.h"
#include "designer/hardware/tests/FurDMFixture.h"

#include <gtest/gtest.h>

namespace {

// The hardware module on the demo database, priced with the dealer pair (1.2, 10) and the sale
// pair (1.5, 0). The white frame profile 1 sells at 315.75 a metre with the waste norm 3, the
// lamination norm 5 and the painting norm 8: RoundTo(315.75 x 1.2 + 10, -2) = 388.9 for the
// dealer, RoundTo(473.625, -2) = 473.62 (half to even) for the sale.
class FurProfileCostTest : public vh::test::FurDMFixture {
protected:
    // Has to run before cost(), which works through furDM, and after prepare() where a test adds
    // rows. The module gets only a pointer to the fixture's pairs, so they must stay alive while
    // prices are calculated.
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
        double sale, dealer;
    };
    // The number of pieces is taken from ids alone, so lengths needs at least as many entries.
    // Lengths are in millimetres. The sale price comes before the dealer price in the call.
    Price cost(std::vector<int32_t> ids, std::vector<double> lengths, uint8_t flags = 0, char material = 'P',
               bool additional = false, int32_t pos = 0, const QString &context = {})
    {
        // Zeroed first, so the sums start from a known value even when the call stops at its first
        // piece.
        Price p{};
        p.result = furDM->CalcProfileCost(int32_t(ids.size()), ids.data(), pos, context, additional, flags, material,
                                          p.sale, p.dealer, lengths.data());
        return p;
    }
    bool cached(int32_t profId)
    {
        // ProfId alone identifies a record; the other fields of the probe can stay unset.
        TPCElem probe;
        probe.ProfId = profId;
        return caches.ProfCost.Find(&probe) != nullptr;
    }

    vh::test::FixedPricePairs pairs;

    // Profile 5000 has a fixed price of 100.005 (120.125 as additional price) and the factors of
    // S_PROD_KOEFF 1 (W 1.1); 5001 has no price unit.
    inline static const QStringList Profiles = {
        "insert into PROFILE (ID, DESCR, COST_PROD, COST_PROD_DOP, FIXED_PRICE, K_ID, COST_GROUP, UNITS, NORM) "
        "values (5000, 'Фиксированная цена', 100.005, 120.125, 1, 1, 1, 1000, 0)",
        "insert into PROFILE (ID, DESCR, COST_PROD, COST_GROUP, UNITS, NORM) "
        "values (5001, 'Без единиц', 10, 1, 0, 0)"};
};

} // namespace

TEST_F(FurProfileCostTest, WasteByColourFlagsOnTheDemoFrame)
{
    module();
    struct Case {
        uint8_t flags;
        double waste;
    };
    // Painted outside and laminated inside, laminated inside, neither.
    const Case cases[] = {{0x09, 8}, {0x08, 5}, {0x00, 3}};
    for (const Case &c : cases) {
        const Price p = cost({1}, {2000}, c.flags);
        // For flags 0x09 this is 1.08 x 2 = 2.16 m, so the dealer price is 388.9 x 2.16 = 840.024.
        // The tight tolerance below also shows that the total is not rounded again.
        const double quantity = (1 + c.waste / 100) * 2;
        EXPECT_TRUE(p.result) << int(c.flags);
        EXPECT_NEAR(p.dealer, 388.9 * quantity, 1e-9) << int(c.flags);
        EXPECT_NEAR(p.sale, 473.62 * quantity, 1e-9) << int(c.flags);
    }
    double norm = 0, laminNorm = 0, krasNorm = 0;
    EXPECT_TRUE(furDM->GetProfileWasteNorms(1, norm, laminNorm, krasNorm));
    EXPECT_EQ(norm, 3);
    EXPECT_EQ(laminNorm, 5);
    EXPECT_EQ(krasNorm, 8);
}

TEST_F(FurProfileCostTest, FixedPriceSellsAtItsStoredPriceAndTheDealerPriceStillUsesFactorAndPair)
{
    prepare(Profiles);
    module();
    struct Case {
        const char *name;
        bool additional;
        double sale;
    };
    // Dealer: RoundTo(100.005 x 1.1 x 1.2 + 10, -2) = 142.01 a metre either way.
    const Case cases[] = {{"stored price", false, 100.0}, {"additional price", true, 120.12}};
    for (const Case &c : cases) {
        const Price p = cost({5000}, {2000}, 0, 'W', c.additional);
        EXPECT_TRUE(p.result) << c.name;
        EXPECT_NEAR(p.dealer, 2 * 142.01, 1e-9) << c.name;
        EXPECT_NEAR(p.sale, 2 * c.sale, 1e-9) << c.name;
    }
}

TEST_F(FurProfileCostTest, NormsAskedFirstAndPricingLaterAgreeWithPricingFirst)
{
    prepare(Profiles);
    TFurDM &fd = module();
    const Price first = cost({5000, 1}, {1500, 700}, 0x04, 'W', true);
    // Forces the second round to build its records from the norms call rather than from the
    // pricing above.
    fd.ClearCostCache();
    double norm = 0, laminNorm = 0, krasNorm = 0;
    ASSERT_TRUE(fd.GetProfileWasteNorms(5000, norm, laminNorm, krasNorm));
    ASSERT_TRUE(fd.GetProfileWasteNorms(1, norm, laminNorm, krasNorm));
    EXPECT_TRUE(cached(5000));
    vh::test::OpenCounter read(fd.ProfileCost);
    const Price later = cost({5000, 1}, {1500, 700}, 0x04, 'W', true);
    // Asking for the norms must load all that pricing needs, including the additional price and
    // the material factors. If it stored a partial record, the later price would be wrong or the
    // profile would be read again.
    EXPECT_EQ(read.count, 0);
    EXPECT_EQ(later.sale, first.sale);
    EXPECT_EQ(later.dealer, first.dealer);
}

TEST_F(FurProfileCostTest, PiecesOfOneProfileReadItOnceAndABarIsPricedAsOnePiece)
{
    TFurDM &fd = module();
    vh::test::OpenCounter read(fd.ProfileCost);
    // The three pieces add up to 2 m and share the norm 3, so the sale is 473.62 x 2 x 1.03 =
    // 975.6572, the same as for a single piece of 2000 mm.
    const Price p = cost({1, 1, 1}, {1000, 500, 500});
    EXPECT_EQ(read.count, 1);
    EXPECT_NEAR(p.sale, 473.62 * 2 * 1.03, 1e-9);

    TCutRecord bar;
    bar.ProfId = 1;
    bar.Length = 1500;
    // Laminated, so the norm is 5: 1.5 m count as 1.575 m. The purchase price of this overload is
    // the dealer price of the other one.
    bar.PaintFlags = 0x08;
    double sale = 0, purchase = 0;
    fd.CalcProfileCost(bar, 'P', sale, purchase);
    EXPECT_NEAR(sale, 473.62 * 1.5 * 1.05, 1e-9);
    EXPECT_NEAR(purchase, 388.9 * 1.5 * 1.05, 1e-9);
}

TEST_F(FurProfileCostTest, MissingProfilesAndPriceUnitsWarnStopAndKeepTheSumSoFar)
{
    prepare(Profiles);
    module();
    struct Case {
        const char *name;
        std::vector<int32_t> ids;
        int32_t pos;
        QString context, msg;
        double sale; // of the pieces before the failing one, 1 m each
    };
    // An empty context and position 0 are left out of the text. The message about the price unit
    // names neither, although both are given. In the case {1, 4999, 1} the expected sum holds one
    // metre only, 473.62 x 1.03 = 487.8286, because the piece after the failing one is not priced.
    const Case cases[] = {
        {"bare", {4999}, 0, "", "Несуществующий профиль ID=4999", 0},
        {"context and position",
         {1, 4999, 1},
         3,
         "импост",
         "Несуществующий профиль ID=4999 для импост в позиции 3",
         473.62 * 1.03},
        {"position only", {4999}, 7, "", "Несуществующий профиль ID=4999 в позиции 7", 0},
        {"no price unit", {1, 5001}, 2, "рама", "Не настроено поле \"Цена за...\" для профиля №5001", 473.62 * 1.03},
    };
    for (const Case &c : cases) {
        vh::ui::ScriptedUi ui;
        // One answer is queued for the one message expected; the size check below catches a second
        // warning.
        ui.answer(vh::ui::IdOk);
        const Price p = cost(c.ids, std::vector<double>(c.ids.size(), 1000), 0, 'P', false, c.pos, c.context);
        EXPECT_FALSE(p.result) << c.name;
        EXPECT_NEAR(p.sale, c.sale, 1e-9) << c.name;
        ASSERT_EQ(ui.messages().size(), 1) << c.name;
        EXPECT_EQ(ui.messages()[0].text, c.msg) << c.name;
        EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Warning) << c.name;
    }
    // A failed profile leaves no record behind, so it can be priced as soon as its data is put
    // right, without clearing the cache.
    EXPECT_FALSE(cached(5001));
    EXPECT_FALSE(cached(4999));
}

TEST_F(FurProfileCostTest, AProfileWithoutUnitsIsNotCachedAndWarnsEveryTime)
{
    prepare(Profiles);
    TFurDM &fd = module();
    vh::test::OpenCounter read(fd.ProfileCost);
    const QString msg = "Не настроено поле \"Цена за...\" для профиля №5001";
    for (int i = 0; i < 2; ++i) {
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
        EXPECT_FALSE(cost({5001}, {1000}).result);
        double norm = -1, laminNorm = -1, krasNorm = -1;
        EXPECT_FALSE(fd.GetProfileWasteNorms(5001, norm, laminNorm, krasNorm));
        // On failure the output keeps what the caller put in, so the result has to be checked
        // before the norm is used.
        EXPECT_EQ(norm, -1);
        ASSERT_EQ(ui.messages().size(), 2);
        EXPECT_EQ(ui.messages()[0].text, msg);
        EXPECT_EQ(ui.messages()[1].text, msg);
    }
    // Two passes with one pricing and one norms call each: nothing is remembered, so all four
    // calls read the profile.
    EXPECT_EQ(read.count, 4);
    EXPECT_FALSE(cached(5001));

    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    double norm = 0, laminNorm = 0, krasNorm = 0;
    EXPECT_FALSE(fd.GetProfileWasteNorms(4999, norm, laminNorm, krasNorm));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Несуществующий профиль ID=4999");
}

TEST_F(FurProfileCostTest, ParametersByTheTypeOfTheirDefinition)
{
    prepare({"insert into PROF_PRM_NAMES (PAR_NAME, \"TYPE\") values ('T_TEXT', 2)",
             "insert into PROF_PRM_NAMES (PAR_NAME, \"TYPE\") values ('T_ODD', 7)",
             "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_I) values (5000, 1, 'P_ARM_IN_SIZE', 1)",
             "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_S) values (5001, 1, 'T_TEXT', 'текст')",
             "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_I, VAL_F) values (5002, 1, 'T_ODD', 4, 4.5)",
             "insert into PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_F) values (5003, 1, 'T_UNDEFINED', 2.5)"});
    TFurDM &fd = module();
    struct Case {
        const char *name;
        int32_t prof;
        bool found;
        QVariant value;
    };
    // The definition's type decides which column is read: text for T_TEXT, whole number for
    // P_ARM_IN_SIZE. For the type 7 of T_ODD neither 4 nor 4.5 is used; the call gives false but
    // still sets a 0. Without a definition, or without a value for the profile, the variant stays
    // invalid.
    const Case cases[] = {
        {"P_NORM_KRAS", 1, true, 8.0},    {"P_ARM_IN_SIZE", 1, true, 1}, {"T_TEXT", 1, true, "текст"},
        {"T_ODD", 1, false, 0},           {"T_UNDEFINED", 1, false, {}}, {"P_NORM_KRAS", 5, false, {}},
        {"P_GLASS_DELTA", 3, true, 10.0},
    };
    // The second pass answers from what the first one read.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case &c : cases) {
            QVariant value;
            EXPECT_EQ(fd.GetProfParam(c.prof, QString::fromLatin1(c.name), value), c.found) << c.name;
            EXPECT_EQ(value, c.value) << c.name;
            if (c.value.isValid()) {
                // QVariant compares numbers across types, so 8 and 8.0 would pass as equal; the
                // type is checked on its own.
                EXPECT_EQ(value.typeId(), c.value.typeId()) << c.name;
            }
        }

    // A changed parameter counts once the cost cache is cleared.
    write("update PROF_PARAMS set VAL_I = 2 where ID = 5000");
    QVariant value;
    EXPECT_TRUE(fd.GetProfParam(1, "P_ARM_IN_SIZE", value));
    // Still the value read before the update.
    EXPECT_EQ(value, 1);
    fd.ClearCostCache();
    EXPECT_TRUE(fd.GetProfParam(1, "P_ARM_IN_SIZE", value));
    EXPECT_EQ(value, 2);
}

// The reference data module asks the hardware module for the parameters of its profile records.
TEST_F(FurProfileCostTest, TheReferenceModuleReadsParametersThroughTheModule)
{
    TFurDM &fd = module();
    base->SetDataModules({&fd, nullptr});
    // Provides the global ProfHash for this test only. Hash is built before the constructor body
    // publishes it, and the destructor resets the global before Hash is freed, so no dangling
    // pointer is left for later tests.
    struct ProfCache {
        std::unique_ptr<TProfHash> Hash = NewProfHash();
        ProfCache() { ProfHash = Hash.get(); }
        ~ProfCache() { ProfHash = nullptr; }
    } profCache;
    vh::test::OpenCounter asked(fd.qProfPrm);
    // Asking for the article alone loads the whole profile record, parameters included, which is
    // why the hardware module's parameter query is opened.
    EXPECT_EQ(base->GetProfArticle(3), "102.077");
    EXPECT_GT(asked.count, 0);
    // The record is looked up by profile ID only. Its P_GLASS_DELTA of 10 is the value
    // GetProfParam gives for profile 3 in the test above.
    const TProfHashElem *elem = [&] {
        TProfHashElem probe;
        probe.Prof.ID = 3;
        return ProfHash->Find(&probe);
    }();
    ASSERT_NE(elem, nullptr);
    EXPECT_DOUBLE_EQ(elem->P_GLASS_DELTA, 10);
    EXPECT_DOUBLE_EQ(elem->Prof.UD_WEIGHT, 1.4);
}
