/*
 * Drives the money sheet module on the demo database: dealer and customer price pairs, rounding
 * and totals, stage money sheets, and the prices of listed items. Rows a test needs for its dealer
 * pairs go in before createDops(), and LoadCustomerDiscounts() then combines a customer's rows
 * with those pairs for the pricing calls that follow. The amounts travel through the host's price
 * record, which a test fills and reads while the module rounds, sums, loads and saves it. Writes
 * are committed on TrW before Tr1 reads them back.
 */
#include "designer/orders/tests/money/DopsDMFixture.h"

#include <gtest/gtest.h>

namespace {

using A = TPriceAmount;
using F = TPriceFlag;

class DopsDMTest : public vh::test::DopsDMFixture {};

// Gives part n the pair (1 + n/100, n), so a pair read from the wrong part shows in both numbers:
// part 2 is (1.02, 2), part 11 is (1.11, 11). The divisor is a double, as an integer division
// would make each k 1.
std::vector<std::pair<double, double>> NumberedPairs(int count)
{
    std::vector<std::pair<double, double>> pairs;
    for (int part = 1; part <= count; ++part)
        pairs.emplace_back(1 + part / 100.0, part);
    return pairs;
}

// Both checks are non-fatal, so one wrong pair does not hide the parts after it; the text in what
// tells which part of a loop failed.
void ExpectPair(const TPricePair &pair, double k, double b, const std::string &what)
{
    EXPECT_DOUBLE_EQ(pair.K, k) << what;
    EXPECT_DOUBLE_EQ(pair.B, b) << what;
}

} // namespace

// Only whole pairs count, at most eleven; the deepest level of the chain is this installation's.
TEST_F(DopsDMTest, TheDealerPairsComeFromTheKoeffBlobOfTheDeepestLevel)
{
    struct Case {
        const char *name;
        QString blob;
        int parts; // parts 1..parts hold NumberedPairs, the rest (1, 0)
    };
    // The literal ends in a quote, so the eight hex digits go in before it: 16 bytes of one pair
    // plus 4 bytes that make no whole pair.
    QString twentyBytes = KoeffLiteral(NumberedPairs(1));
    twentyBytes.insert(twentyBytes.size() - 1, QStringLiteral("01020304"));
    const Case cases[] = {
        {"144 bytes: nine pairs, parts 10 and 11 stay neutral", KoeffLiteral(NumberedPairs(9)), 9},
        {"20 bytes: part 1 only", twentyBytes, 1},
        {"208 bytes: eleven pairs, the rest ignored", KoeffLiteral(NumberedPairs(13)), 11},
        {"15 bytes: no whole pair", QStringLiteral("x'000000000000F03F00000000000000'"), 0},
        {"no blob", QStringLiteral("NULL"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case inserts the same S_GUIDS row 2, so each starts over first.
        startAgain();
        // The update has no condition and marks the rows already there with (9, 9). Reading a
        // level other than the new, deeper one would therefore show as 9 in the first part.
        prepare({"update S_GUIDS set KOEFF = " + KoeffLiteral({{9, 9}}),
                 "insert into S_GUIDS (ID, GUID, LVL, DESCR, KOEFF) values (2, 1002, 1, 'Субдилер', " + c.blob + ")"});
        TDopsDM &dm = createDops();
        for (int32_t part = 0; part < TPricePairs::PartCount; ++part) {
            // BasePair counts parts from 0 while NumberedPairs counts from 1, hence the part + 1.
            // With nine pairs, index 8 expects (1.09, 9) and index 9 the neutral (1, 0).
            const bool set = part < c.parts;
            ExpectPair(dm.BasePair(part), set ? 1 + (part + 1) / 100.0 : 1, set ? part + 1 : 0,
                       "part " + std::to_string(part + 1));
            // No customer has been loaded yet, so the dealer pairs alone make the current ones.
            ExpectPair(dm.CurrentPair(part), dm.BasePair(part).K, dm.BasePair(part).B, "current equals base");
        }
        // The indexes end at 10; one past them answers with the neutral pair.
        ExpectPair(dm.BasePair(11), 1, 0, "beyond the parts");
        // The module was built over the base, so it goes before the next case starts over.
        dops.reset();
    }
}

TEST_F(DopsDMTest, ACustomerWithoutDiscountsPricesAtTheBasePairsAndPartElevenAsPartOne)
{
    prepare({"update S_GUIDS set KOEFF = " + KoeffLiteral(NumberedPairs(11))});
    TDopsDM &dm = createDops();
    dm.LoadCustomerDiscounts(22);
    // Stops before part 11, which follows a rule of its own below.
    for (int32_t part = 0; part < 10; ++part) {
        const std::string what = "part " + std::to_string(part + 1);
        ExpectPair(dm.CustomerPair(part), 1, 0, what);
        ExpectPair(dm.CurrentPair(part), 1 + (part + 1) / 100.0, part + 1, what);
    }
    // The blob gives part 11 the pair (1.11, 11), but for a customer without a row for it both the
    // base and the current pair read as part 1's.
    ExpectPair(dm.CurrentPair(10), 1.01, 1, "part 11 as part 1");
    ExpectPair(dm.BasePair(10), 1.01, 1, "part 11 as part 1");
}

// The demo customer 21 has allowed rows for parts 2 (0.9, 50) and 11 (0.95, 0) and a refused one
// for part 7. The stored base pair of part 11 serves it even after a customer without part 11.
TEST_F(DopsDMTest, CustomerRowsComposeWithTheStoredBasePairs)
{
    prepare({"update S_GUIDS set KOEFF = " + KoeffLiteral(NumberedPairs(11))});
    TDopsDM &dm = createDops();
    // The second pass loads customer 22 first, which makes part 11 read as part 1. Loading 21 must
    // then bring back (1.11, 11), so the pair from the blob has to survive that replacement.
    for (int32_t before : {0, 22}) {
        SCOPED_TRACE(before ? "after a customer without part 11" : "first");
        if (before)
            dm.LoadCustomerDiscounts(before);
        dm.LoadCustomerDiscounts(21);
        ExpectPair(dm.CustomerPair(1), 0.9, 50, "part 2");
        // The customer's pair applies to the dealer's result: k is the product, and the dealer's b
        // is scaled before the customer's is added. For 1000 the dealer asks 1022 and the customer
        // pays 0.9 * 1022 + 50 = 969.8, the same as 0.918 * 1000 + 51.8.
        ExpectPair(dm.CurrentPair(1), 1.02 * 0.9, 0.9 * 2 + 50, "part 2");
        ExpectPair(dm.CurrentPair(10), 1.11 * 0.95, 0.95 * 11, "part 11");
        ExpectPair(dm.BasePair(10), 1.11, 11, "part 11");
        ExpectPair(dm.CurrentPair(6), 1.07, 7, "the refused row of part 7");
        ExpectPair(dm.CurrentPair(0), 1.01, 1, "part 1 without a row");
    }
    // A row outside the parts is skipped.
    prepare({"insert into S_CUST_SKIDKI (CUSTOMER, PART, K, B, ALLOW) values (22, 12, 5, 5, 'Y')",
             "insert into S_CUST_SKIDKI (CUSTOMER, PART, K, B, ALLOW) values (22, 0, 5, 5, 'Y')"});
    // PART counts from 1 in the table and the pairs from 0, so the rows 0 and 12 lie just before
    // and just after the valid range. A row wrongly taken in would show its 5.
    dm.LoadCustomerDiscounts(22);
    for (int32_t part = 0; part < TPricePairs::PartCount; ++part)
        ExpectPair(dm.CustomerPair(part), 1, 0, "part " + std::to_string(part + 1));
}

TEST_F(DopsDMTest, ApplyingAPartUsesTheCurrentPair)
{
    prepare({"update S_GUIDS set KOEFF = " + KoeffLiteral({{1, 0}, {1, 0}, {1.1, 0}}),
             "insert into S_CUST_SKIDKI (CUSTOMER, PART, K, B, ALLOW) values (22, 3, 0.9, 50, 'Y')"});
    TDopsDM &dm = createDops();
    dm.LoadCustomerDiscounts(22);
    // ApplyPricePart counts parts from 1, unlike CurrentPair. Part 3 joins the dealer's 1.1 with
    // the customer's (0.9, 50): 1000 * 1.1 * 0.9 + 50 = 1040. A number outside the parts leaves
    // the price as it was.
    EXPECT_DOUBLE_EQ(dm.ApplyPricePart(3, 1000), 1040);
    EXPECT_DOUBLE_EQ(dm.ApplyPricePart(1, 1000), 1000);
    EXPECT_DOUBLE_EQ(dm.ApplyPricePart(12, 1000), 1000) << "no such part";
    EXPECT_DOUBLE_EQ(dm.ApplyPricePart(0, 1000), 1000) << "no such part";
}

TEST_F(DopsDMTest, RoundingHalfUpAndTheTotal)
{
    TDopsDM &dm = createDops();
    // The record is shared with the module: RoundMoney() and CalcTotal() take no argument, yet
    // they work on what is set through r, and r reads their results.
    TPriceStruct r = record();
    // The negative values tell half up from half away from zero: -0.5 goes up to 0, and only below
    // it does -0.51 go to -1.
    const struct {
        float value, rounded;
    } rounding[] = {{12.5f, 13}, {12.49f, 12}, {-0.5f, 0}, {-0.51f, -1}};
    for (const auto &c : rounding) {
        r.Set(A::winprice_kons, c.value);
        r.Set(A::dop, c.value);
        dm.RoundMoney();
        EXPECT_FLOAT_EQ(r.Get(A::winprice_kons), c.rounded) << c.value;
        EXPECT_FLOAT_EQ(r.Get(A::dop), c.value) << "the user's amount is not rounded";
    }

    struct Case {
        const char *name;
        std::function<void(TPriceStruct &)> change;
        double total;
    };
    // Every computed amount, profit, rebate and aluminium windows: 1 + 2 + ... + 16 = 136, the
    // slopes 1000 more; the user's amounts count only where flagged.
    const auto computed = [](TPriceStruct &p) {
        // Counting up gives each amount its own share of the sum, so a missing or doubled one can
        // be told from the difference: delivery_kons is 6, profit 10. The user's amounts are
        // 100000 so that one counted without its flag stands out.
        float v = 1;
        for (A field : {A::winprice_kons, A::dop_kons, A::otliv_kons, A::podok_kons, A::setki_kons, A::delivery_kons,
                        A::floor_kons, A::pack_kons, A::mont_kons, A::profit, A::otkat, A::demont_kons, A::otdelka_kons,
                        A::al_win, A::discharge_kons, A::charge_kons})
            p.Set(field, v++);
        p.Set(A::otkos_kons, 1000);
        for (A user : {A::winprice, A::dop, A::otliv, A::podok, A::setki, A::delivery, A::floor, A::package, A::montage,
                       A::demontage, A::otdelka, A::discharge, A::charge, A::otkos})
            p.Set(user, 100000);
    };
    const Case cases[] = {
        {"every flag clear", [](TPriceStruct &) {}, 136 + 1000},
        {"delivery overridden by 0",
         [](TPriceStruct &p) {
             // The flag alone decides, not the amount: a user's 0 still replaces the computed 6.
             p.Set(F::is_change_delivery, true);
             p.Set(A::delivery, 0);
         },
         136 + 1000 - 6},
        {"the slopes overridden",
         [](TPriceStruct &p) {
             p.Set(F::is_change_otkos, true);
             // 136 + 250.4 = 386.4, which rounds down to 386.
             p.Set(A::otkos, 250.4f);
         },
         136 + 250},
        {"no slopes", [](TPriceStruct &p) { p.Set(A::otkos_kons, 0); }, 136},
        {"halves of the sum round up",
         [](TPriceStruct &p) {
             p.Set(A::otkos_kons, 0);
             // Half more than the 10 it replaces: the sum 136.5 becomes 137.
             p.Set(A::profit, 10.5f);
         },
         137},
    };
    for (const Case &c : cases) {
        // The cases share one record, so the flags and amounts of the case before must be cleared
        // first.
        r.Clear();
        computed(r);
        c.change(r);
        EXPECT_DOUBLE_EQ(dm.CalcTotal(), c.total) << c.name;
    }
}

// Stage 7 of order 3 with a money sheet of its own beside stage 8's.
TEST_F(DopsDMTest, AStageMoneySheetLoadsAndSavesBack)
{
    prepare({"insert into WINORDER (ID, NUMBER, ISWHITE) values (3, 'A-3', 1)",
             "insert into STAGE (ID, ORDERID) values (7, 3)", "insert into STAGE (ID, ORDERID) values (8, 3)",
             "insert into STAGE (ID, ORDERID) values (9, 3)",
             "insert into STAGE_MONEY (STAGE_ID, ORDERID, WINPRICE, WINPRICE_KONS, DOP, DOP_KONS, OTLIV, "
             "IS_CHANGE_OTLIV_PRICE, DELIVERY_KONS, DELIVERY, IS_CHANGE_DELIVERY, OTKOS, OTKOS_KONS, "
             "IS_CHANGE_OTKOS, TOTAL) values (7, 3, 5000, 4800, 1234, 99, 300, 2, 150, 0, 1, 70, 80, NULL, 6684)",
             "insert into STAGE_MONEY (STAGE_ID, ORDERID, TOTAL) values (8, 3, 1000)"});
    TDopsDM &dm = createDops();
    TPriceStruct r = record();
    // Values set before loading show what it replaces: dop and otkos must give way, winprice_kons
    // must stay.
    r.Set(A::dop, 55);
    r.Set(A::otkos, 66);
    r.Set(A::winprice_kons, 4444);
    double others = 0;
    ASSERT_TRUE(dm.LoadStageMoney(7, others));
    // Only the other stages of the order count, here the 1000 of stage 8; the stage's own 6684 is
    // left out.
    EXPECT_DOUBLE_EQ(others, 1000);
    EXPECT_FLOAT_EQ(r.Get(A::winprice), 5000);
    EXPECT_FLOAT_EQ(r.Get(A::winprice_kons), 4444) << "computed afresh, not loaded";
    // The DOP column is loaded as the computed amount, and the 99 in DOP_KONS is passed over. The
    // user's dop becomes 0 instead of keeping the 55.
    EXPECT_FLOAT_EQ(r.Get(A::dop_kons), 1234);
    EXPECT_FLOAT_EQ(r.Get(A::dop), 0);
    EXPECT_FLOAT_EQ(r.Get(A::otliv), 300);
    EXPECT_TRUE(r.Get(F::is_change_otliv_price)) << "any non-zero flag";
    EXPECT_TRUE(r.Get(F::is_change_delivery));
    EXPECT_FLOAT_EQ(r.Get(A::delivery_kons), 150);
    EXPECT_FALSE(r.Get(F::is_change_otkos)) << "a null flag";
    // Without its flag the stored 70 is not taken over, and the 66 set before does not stay
    // either.
    EXPECT_FLOAT_EQ(r.Get(A::otkos), 0);
    EXPECT_FLOAT_EQ(r.Get(A::otkos_kons), 80);
    EXPECT_FLOAT_EQ(r.Get(A::total), 6684);
    EXPECT_TRUE(r.Get(F::iswhite));

    // This flag belongs to the order, not the stage: it was loaded from WINORDER and is saved back
    // there.
    r.Set(F::iswhite, false);
    dm.SaveStageMoney(7);
    // Tr1 is a transaction apart from TrW, so the writes must be committed before the queries can
    // see them.
    base->TrW.commit();
    // The computed window price 4444 + 1234 + 300 + 0 (delivery overridden) + 80 slopes.
    EXPECT_EQ(scalar(base->Tr1, "select TOTAL from STAGE_MONEY where STAGE_ID = 7").toDouble(), 6058);
    // The user's window price is kept in its column although, without its flag, it does not count
    // in the total.
    EXPECT_EQ(scalar(base->Tr1, "select WINPRICE from STAGE_MONEY where STAGE_ID = 7").toDouble(), 5000);
    EXPECT_EQ(scalar(base->Tr1, "select DOP from STAGE_MONEY where STAGE_ID = 7").toDouble(), 1234);
    // Saving writes the same 1234 to both columns, so the old 99 is gone.
    EXPECT_EQ(scalar(base->Tr1, "select DOP_KONS from STAGE_MONEY where STAGE_ID = 7").toDouble(), 1234);
    EXPECT_EQ(scalar(base->Tr1, "select OTLIV from STAGE_MONEY where STAGE_ID = 7").toDouble(), 300);
    // The 2 was loaded as true and comes back as 1.
    EXPECT_EQ(scalar(base->Tr1, "select IS_CHANGE_OTLIV_PRICE from STAGE_MONEY where STAGE_ID = 7").toInt(), 1);
    EXPECT_EQ(scalar(base->Tr1, "select WINPRICE_KONS from STAGE_MONEY where STAGE_ID = 7").toDouble(), 4444);
    EXPECT_EQ(scalar(base->Tr1, "select ISWHITE from WINORDER where ID = 3").toInt(), 0);
    // The order's total follows the save: 6058 of this stage and 1000 of stage 8.
    EXPECT_EQ(scalar(base->Tr1, "select TOTAL from ORDERMONEY where ORDERID = 3").toDouble(), 7058);

    // A stage without a money sheet loads nothing; saving gives it one.
    r.Clear();
    r.Set(A::dop, 12);
    // The record must stay as it was when there is nothing to load, which the 12 shows.
    EXPECT_FALSE(dm.LoadStageMoney(9, others));
    EXPECT_FLOAT_EQ(r.Get(A::dop), 12);
    r.Set(A::winprice_kons, 500);
    dm.SaveStageMoney(9);
    base->TrW.commit();
    EXPECT_EQ(scalar(base->Tr1, "select count(*) from STAGE_MONEY where STAGE_ID = 9 and ORDERID = 3").toInt(), 1);
    ASSERT_TRUE(dm.LoadStageMoney(9, others));
    // Only the computed 500 counts; the 12 in dop has no flag.
    EXPECT_FLOAT_EQ(r.Get(A::total), 500);
    // Stages 7 and 8 together: 6058 + 1000.
    EXPECT_DOUBLE_EQ(others, 7058);
}

TEST_F(DopsDMTest, WindowPriceProcedureAndTheOrderOfAStage)
{
    prepare({"insert into WINORDER (ID, NUMBER) values (3, 'A-3')", "insert into STAGE (ID, ORDERID) values (7, 3)",
             "insert into STAGE_MONEY (STAGE_ID, ORDERID) values (7, 3)"});
    TDopsDM &dm = createDops();
    EXPECT_EQ(dm.GetOrderIdOfStage(7), 3);
    // A stage that does not exist gives 0.
    EXPECT_EQ(dm.GetOrderIdOfStage(70), 0);
    // Takes the order's number, not its ID; the date read below was left out when the row was
    // inserted.
    dm.SetWinPrice("A-3");
    base->TrW.commit();
    EXPECT_FALSE(scalar(base->Tr1, "select WINPRICE_KONS_UPDATEDATE from STAGE_MONEY where STAGE_ID = 7").isNull());
    EXPECT_EQ(dm.QueryValue("select CONVALUE from CONSTANTTABLE where ID = 5"), "20");
    EXPECT_EQ(dm.QueryValue("select CONVALUE from CONSTANTTABLE where ID = 50"), "");
}

// The demo price list; customer 21 takes 0.9 x + 50 on part 2 over the dealer's 1.1, the other
// parts at the demo dealer pairs (part 5 and 7 at 1.05).
TEST_F(DopsDMTest, LegacyItemPrices)
{
    TDopsDM &dm = createDops();
    dm.LoadCustomerDiscounts(21);
    struct Case {
        const char *name;
        TDopPriceEntry entry;
        double sale, purchase;
    };
    const auto entry = [](int32_t kind, int32_t item, int32_t width, int32_t length, double q, bool option = false,
                          int32_t optionCount = 0, int32_t type = 0) {
        TDopPriceEntry e;
        e.Kind = kind;
        e.ItemId = item;
        e.Width = width;
        e.Length = length;
        e.Quantity = q;
        e.Option = option;
        e.OptionCount = optionCount;
        e.TypeId = type;
        return e;
    };
    // The customer's b is added once per entry, not per piece: two lengths of 1.5 m at 120 make
    // 360, times 0.99 is 356.4, plus 50 is 406.4. Purchase prices take no pair, except in the
    // piece by id case, where both prices carry the 1.05.
    const Case cases[] = {
        {"per length", entry(1, 1, 0, 1500, 2), 2 * 120 * 1.5 * 1.1 * 0.9 + 50, 2 * 1.5 * 80},
        {"sill by width", entry(2, 2, 300, 1200, 1), 1.2 * 800 * 1.05, 1.2 * 500},
        {"drip", entry(3, 0, 200, 1000, 3, false, 0, 3), 3 * 300, 3 * 200},
        {"drip without a type", entry(3, 0, 200, 1000, 3), 0, 0},
        {"net", entry(4, 4, 900, 1400, 2), 2 * 1200, 2 * 700},
        {"net with option and count", entry(4, 4, 900, 1400, 1, true, 2), 1200 * 1.2 * 1.1, 700 * 1.2 * 1.1},
        {"net too large: no price", entry(4, 4, 1100, 1400, 1, true, 2), 0, 0},
        {"net 63 as listed", entry(4, 63, 0, 0, 2, true), 1800, 1200},
        {"hardware", entry(5, 5, 0, 0, 2), 700 * 1.05, 420},
        {"hardware without a price", entry(5, 2, 0, 0, 2), 0, 0},
        {"piece by id", entry(10, 10, 0, 0, 3), 120 * 1.05, 120 * 1.05},
    };
    for (const Case &c : cases) {
        // Starting from -1 shows that a missing price is written as 0 and not just left alone.
        double sale = -1, purchase = -1;
        dm.GetDopPrice(c.entry, sale, purchase);
        EXPECT_NEAR(sale, c.sale, 1e-9) << c.name;
        EXPECT_NEAR(purchase, c.purchase, 1e-9) << c.name;
    }
    double sale = -1, purchase = -2;
    dm.GetDopPrice(entry(7, 1, 0, 1000, 1), sale, purchase);
    EXPECT_EQ(sale, -1) << "another kind leaves the prices";
    EXPECT_EQ(purchase, -2);
}
