/*
 * Checks the painting and lamination rates that OpenPaintRates reads for a profile from the
 * selected price base. The call leaves the KrasCost dataset open for the caller to read, and its
 * result tells whether the required rates are there. Optional factors get defaults, both when the
 * value is NULL and when an older price base lacks the column. The older bases are altered copies
 * of the test database, registered in S_COST_HYST and chosen with SelectPriceBase.
 */
#include "designer/hardware/tests/FurDMFixture.h"

#include <gtest/gtest.h>

namespace {

class FurPaintRatesTest : public vh::test::FurDMFixture {
protected:
    // Reads from the current row of KrasCost, so OpenPaintRates must have found a row first.
    QVariant rate(const char *column) { return furDM->KrasCost.fieldByName(QLatin1String(column)).value().toVariant(); }
};

} // namespace

TEST_F(FurPaintRatesTest, RatesOfAProfileWithTheOptionalFactorsDefaulted)
{
    prepare({"update S_KRAS_LAMIN set LAMIN_VNUT_PROD = NULL where ID = 5",
             "update S_KRAS_LAMIN set KRAS_RAZN = NULL where ID = 6"});
    TFurDM &fd = createFurDM();
    struct Case {
        const char *name;
        int32_t profile;
        bool complete;
        int rows;
        double kSample, lRazn, lSample;
        int klDiff;
    };
    // A false result does not mean an empty dataset: profile 7 still yields one row, with defaults
    // in the factors, and only the unknown profile yields none. The factors default to 1 and
    // KL_DIFF to 0.
    const Case cases[] = {
        {"NULL factors read as their defaults", 1, true, 1, 1, 1, 1, 0},
        {"factors of its own", 2, true, 1, 1.8, 1.1, 1.6, 1},
        {"the inside lamination is not required", 5, true, 1, 1, 1, 1, 0},
        {"a required rate is missing", 6, false, 1, 1.8, 1.1, 1.6, 1},
        {"no rates: one row of nulls", 7, false, 1, 1, 1, 1, 0},
        {"no such profile", 9999, false, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(fd.OpenPaintRates(c.profile), c.complete) << c.name;
        ASSERT_EQ(fd.KrasCost.recordCount(), c.rows) << c.name;
        // Without a row there are no field values to compare.
        if (c.rows == 0)
            continue;
        EXPECT_DOUBLE_EQ(rate("KRAS_SAMPLE").toDouble(), c.kSample) << c.name;
        EXPECT_DOUBLE_EQ(rate("LAMIN_RAZN").toDouble(), c.lRazn) << c.name;
        EXPECT_DOUBLE_EQ(rate("LAMIN_SAMPLE").toDouble(), c.lSample) << c.name;
        EXPECT_EQ(rate("KL_DIFF").toInt(), c.klDiff) << c.name;
    }
    fd.OpenPaintRates(7);
    // Missing prices stay NULL and are not turned into 0, so a caller can tell "no rate" from a
    // free one; ZAGLEN does read as 0.
    EXPECT_TRUE(rate("KRAS_NARUZ_PROD").isNull());
    EXPECT_TRUE(rate("LAMIN_PROD").isNull());
    EXPECT_EQ(rate("ZAGLEN").toInt(), 0);
    fd.OpenPaintRates(2);
    EXPECT_DOUBLE_EQ(rate("KRAS_NARUZ_PROD").toDouble(), 90);
    EXPECT_EQ(fd.KrasCost.transaction(), &fd.OldCostTr);
}

// An older price base without the optional columns: each reads as its default for every
// profile, and the current one is probed again as soon as it is selected back.
TEST_F(FurPaintRatesTest, APriceBaseWithoutTheOptionalColumns)
{
    const QString oldPath = copyAs(QStringLiteral("prices-2018.fdb"));
    run(oldPath, {"alter table S_KRAS_LAMIN drop KL_DIFF", "alter table S_KRAS_LAMIN drop KRAS_SAMPLE",
                  "alter table S_KRAS_LAMIN drop LAMIN_RAZN", "alter table S_KRAS_LAMIN drop LAMIN_SAMPLE"});
    prepare({"insert into S_COST_HYST (ID, DBNAME, DT_TM, DESCR) values (2, 'prices-2018.fdb', DATE '2018-01-01', "
             "'Цены 2018')"});
    TFurDM &fd = createFurDM();
    bool changed = false;
    ASSERT_TRUE(fd.SelectPriceBase(2, changed));
    // Profile 2 has KRAS_SAMPLE 1.8 and KL_DIFF 1 in the current base, so reading 1 and 0 here
    // shows the defaults at work. The absent columns do not make the rates incomplete: only
    // profile 7, which has none, gives false.
    for (int32_t profile : {1, 2, 7}) {
        EXPECT_EQ(fd.OpenPaintRates(profile), profile != 7) << profile;
        EXPECT_EQ(rate("KL_DIFF").toInt(), 0) << profile;
        EXPECT_DOUBLE_EQ(rate("KRAS_SAMPLE").toDouble(), 1) << profile;
        EXPECT_DOUBLE_EQ(rate("LAMIN_RAZN").toDouble(), 1) << profile;
        EXPECT_DOUBLE_EQ(rate("LAMIN_SAMPLE").toDouble(), 1) << profile;
    }
    ASSERT_TRUE(fd.SelectPriceBase(1, changed));
    EXPECT_TRUE(fd.OpenPaintRates(2));
    EXPECT_EQ(rate("KL_DIFF").toInt(), 1);
    EXPECT_DOUBLE_EQ(rate("KRAS_SAMPLE").toDouble(), 1.8);
}

TEST_F(FurPaintRatesTest, APriceBaseWithoutTheRateTableGivesFalse)
{
    const QString oldPath = copyAs(QStringLiteral("prices-2017.fdb"));
    run(oldPath, {"drop table S_KRAS_LAMIN"});
    prepare({"insert into S_COST_HYST (ID, DBNAME, DT_TM, DESCR) values (2, 'prices-2017.fdb', DATE '2017-01-01', "
             "'Цены 2017')"});
    TFurDM &fd = createFurDM();
    bool changed = false;
    ASSERT_TRUE(fd.SelectPriceBase(2, changed));
    // Profile 2 has complete rates in the current base, so the false comes from the missing table,
    // and it is returned without an exception reaching the caller.
    EXPECT_FALSE(fd.OpenPaintRates(2));
}
