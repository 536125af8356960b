#include "designer/hardware/FurCaches.h"
#include "designer/hardware/tests/DataSetProbes.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

namespace {

// The same base and current pair for every price part.
class FixedPairs : public TPricePairs {
public:
    FixedPairs(TPricePair base, TPricePair current) : Base(base), Current(current) {}
    TPricePair BasePair(int32_t) const override { return Base; }
    TPricePair CurrentPair(int32_t) const override { return Current; }
    TPricePair Base, Current;
};

// The demo net type 1 of supplier 1: widths up to 1000 at 100 per square metre, 10 per metre of
// height, 20 per metre of width and 5 per net; widths above 1000 up to 2000 at 120, 10, 24 and 6
// with the material factors 1, 1.1 and 1.2; heights up to 2000.
using FurNetsTest = vh::test::FurDMFixture;

} // namespace

TEST_F(FurNetsTest, ANetCostsItsBandsPricesWithTheFactorAndThePairs)
{
    TFurDM &fd = createFurDM();
    const FixedPairs pairs({1, 0}, {1.1, 2});
    fd.Prices = &pairs;
    fd.PricePart = 7;
    struct Case {
        int32_t width, height;
        char material;
        double dealer, sale;
    };
    const Case cases[] = {
        {500, 1000, 'P', 75, 84.5},
        {500, 1000, 'W', 75, 84.5},        // the first band has no factors: 1
        {1000, 1000, 'P', 135, 150.5},     // w2 belongs to the band
        {1001, 1000, 'P', 160.14, 178.16}, // just above w1 the next band: 120.12 + 10 + 24.024 + 6
        {1001, 1000, 'W', 176.16, 195.77}, // x 1.1 = 176.1584
        {2000, 2000, 'A', 664.8, 733.28},  // (480 + 20 + 48 + 6) x 1.2
        {2001, 1000, 'P', 0, 2},           // no band: the pair's B alone
        {0, 1000, 'P', 0, 2},              // a width equal to the lowest w1 falls below every band
        {500, 2001, 'P', 0, 2},
        {500, 0, 'P', 0, 2},
    };
    for (const Case &c : cases) {
        double dealer = -1, sale = -1;
        fd.CalcNetCost(1, 1, c.width, c.height, dealer, sale, c.material);
        EXPECT_DOUBLE_EQ(dealer, c.dealer) << c.width << " x " << c.height << " " << c.material;
        EXPECT_DOUBLE_EQ(sale, c.sale) << c.width << " x " << c.height << " " << c.material;
    }
    EXPECT_FALSE(fd.MosCosts.active());
    EXPECT_EQ(fd.MosCosts.transaction(), &fd.OldCostTr);

    // Without the order money module the neutral pair.
    fd.Prices = nullptr;
    double dealer = -1, sale = -1;
    fd.CalcNetCost(1, 1, 500, 1000, dealer, sale, 'P');
    EXPECT_DOUBLE_EQ(dealer, 75);
    EXPECT_DOUBLE_EQ(sale, 75);
}

TEST_F(FurNetsTest, AMaterialLetterWithoutAFactorFieldIsAFieldErrorAndTheQueryIsClosed)
{
    TFurDM &fd = createFurDM();
    double dealer = -1, sale = -1;
    EXPECT_THROW(fd.CalcNetCost(1, 1, 500, 1000, dealer, sale, 'V'), vh::db::DbError);
    EXPECT_FALSE(fd.MosCosts.active());
    EXPECT_EQ(dealer, -1);
    EXPECT_EQ(sale, -1);
}

TEST_F(FurNetsTest, SuppliersAreRememberedAlsoWhenThereIsNone)
{
    prepare({"insert into MOSKIT_TYPES (ID, DESCR, COLOR_ID) values (2, 'Сетка плиссе', null)",
             "insert into MOSKIT_PROV (ID, DESCR) values (2, 'Второй')",
             "insert into MOSKIT_PR_TYPES (ID, PROV, MOS_TP, USED) values (2, 2, 2, 0)"});
    TFurDM &fd = createFurDM();
    vh::test::OpenCounter supplierQuery(fd.MosProv);
    EXPECT_EQ(fd.GetNetSupplier(1), 1);
    EXPECT_EQ(fd.MosProv.param("MOS_TP").asInt(), 1);
    EXPECT_TRUE(fd.MosProv.active()); // left open on the type
    EXPECT_EQ(fd.GetNetSupplier(2), 0);
    EXPECT_EQ(fd.GetNetSupplier(99), 0);
    EXPECT_EQ(supplierQuery.count, 3);

    write("update MOSKIT_PR_TYPES set USED = 1 where ID = 2");
    EXPECT_EQ(fd.GetNetSupplier(2), 0);
    EXPECT_EQ(fd.GetNetSupplier(1), 1);
    EXPECT_EQ(supplierQuery.count, 3);
    TMosProvHE probe;
    probe.MosTp = 2;
    ASSERT_NE(caches.MosProv.Find(&probe), nullptr);

    fd.ClearCostCache();
    EXPECT_EQ(fd.GetNetSupplier(2), 2);
}

TEST_F(FurNetsTest, AllowancesByTypeSupplierAndProfileSystemAreCached)
{
    TFurDM &fd = createFurDM();
    vh::test::OpenCounter deltaQuery(fd.MosDelta);
    double delta = -1, deltaH = -1;
    EXPECT_TRUE(fd.GetNetDeltas(1, 1, 1, delta, deltaH));
    EXPECT_EQ(delta, 30);
    EXPECT_EQ(deltaH, 25);
    EXPECT_FALSE(fd.GetNetDeltas(1, 1, 2, delta, deltaH));
    EXPECT_EQ(delta, 0);
    EXPECT_EQ(deltaH, 0);
    EXPECT_FALSE(fd.GetNetDeltas(2, 1, 1, delta, deltaH));
    EXPECT_EQ(deltaQuery.count, 2 + 1);

    write("update MOSKIT_DELTA set DELTA = 40");
    write("insert into MOSKIT_DELTA (ID, MOSKIT_ID, PROF_SYS, DELTA, PROV, DELTA_H) values (2, 1, 2, 5, 1, 6)");
    EXPECT_TRUE(fd.GetNetDeltas(1, 1, 1, delta, deltaH));
    EXPECT_EQ(delta, 30);
    // A remembered miss is a hit too.
    EXPECT_TRUE(fd.GetNetDeltas(1, 1, 2, delta, deltaH));
    EXPECT_EQ(delta, 0);
    EXPECT_EQ(deltaQuery.count, 3);

    fd.ClearCostCache();
    EXPECT_TRUE(fd.GetNetDeltas(1, 1, 2, delta, deltaH));
    EXPECT_EQ(delta, 5);
    EXPECT_EQ(deltaH, 6);
}

TEST_F(FurNetsTest, TheTypeTextNamesItsColour)
{
    prepare({"insert into MOSKIT_TYPES (ID, DESCR, COLOR_ID) values (2, 'Сетка плиссе', null)"});
    TFurDM &fd = createFurDM();
    EXPECT_EQ(fd.GetNetTypeDescr(1), "Сетка рамочная (Белый)");
    EXPECT_EQ(fd.GetNetTypeDescr(2), "");
    EXPECT_EQ(fd.GetNetTypeDescr(99), "");
    EXPECT_FALSE(fd.MosType.active());
}
