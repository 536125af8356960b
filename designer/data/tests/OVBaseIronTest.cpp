/*
 * Checks how the parts attached to a profile are found, filtered, counted and cached. FindIron
 * loads the rows of a profile in LocIron and returns the part of the first row that fits the
 * purpose and variant, or 0. FilterIron picks again among the rows already loaded. Loaded rows are
 * kept for each profile until ClearCaches, but an empty result is read again next time. The tests
 * share one set of rows, which has to be prepared before the module is linked.
 */
#include "designer/data/tests/LookupFixture.h"

#include <gtest/gtest.h>

using vh::test::LookupFixture;

namespace {

// Profile 60 with four parts; by description they come as 61, 62, 64, 63.
const QStringList ProfileWithParts{
    "insert into PROFILE (ID, DESCR) values (60, 'Рама')",
    "insert into PROFILE (ID, DESCR, PURP, COLOR_ID) values (61, 'Армирование А', 'IRON', 1)",
    "insert into PROFILE (ID, DESCR, PURP, COLOR_ID) values (62, 'Армирование Б', 'IRON', 2)",
    "insert into PROFILE (ID, DESCR, PURP, COLOR_ID) values (63, 'Уплотнитель', 'UPLT', 3)",
    "insert into PROFILE (ID, DESCR, PURP, COLOR_ID) values (64, 'Армирование В', 'IRON', 2)",
    "insert into IRON (ID, PROF_ID, IRN_ID, CNT, VAR) values (60, 60, 61, 1, null)",
    "insert into IRON (ID, PROF_ID, IRN_ID, CNT, VAR) values (61, 60, 62, 1, 'Усил')",
    "insert into IRON (ID, PROF_ID, IRN_ID, CNT, VAR) values (62, 60, 63, 2, '  ')",
    "insert into IRON (ID, PROF_ID, IRN_ID, CNT, VAR) values (63, 60, 64, 1, 'O''Brien'' OR ''1''=''1')",
};

} // namespace

class OVBaseIronTest : public LookupFixture {};

TEST_F(OVBaseIronTest, ReinforcementByPurposeAndVariant)
{
    prepare(ProfileWithParts);
    TOVBase &ov = linked();
    struct Case {
        const char *purpose, *variant;
        int ironId;
    };
    // An empty variant fits only rows without one, except under ALL, which takes the first row
    // whatever its variant. Quotes belong to the text: the O'Brien variant finds its own part 64,
    // and the text after it, though it looks like a condition, finds nothing.
    const Case cases[] = {
        {"ALL", "", 61},
        {"IRON", "", 61},
        {"IRON", "Усил", 62},
        {"UPLT", " ", 63}, // a blank variant matches rows without one
        {"IRON", "O'Brien' OR '1'='1", 64},
        {"IRON", "' OR ''='", 0},
        {"IRON", "нет", 0},
        {"SHTP", "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.purpose) + "/" + c.variant);
        EXPECT_EQ(ov.FindIron(60, c.purpose, QString::fromUtf8(c.variant)), c.ironId);
    }
}

TEST_F(OVBaseIronTest, FilterStaysUntilTheNextPickAndAllClearsIt)
{
    prepare(ProfileWithParts);
    TOVBase &ov = linked();
    EXPECT_EQ(ov.FindIron(60, "IRON", "Усил"), 62);
    // The filter stays on LocIron after the pick, so readers of the set see only the row that
    // fits.
    EXPECT_EQ(ov.LocIron.recordCount(), 1);
    EXPECT_EQ(ov.LocIron.fieldByName("VAR_O").asString(), "Усил");
    // ALL ignores the variant passed with it: the result is 61, the first of four rows, not 62.
    EXPECT_EQ(ov.FilterIron("ALL", "Усил"), 61);
    EXPECT_FALSE(ov.LocIron.filtered());
    EXPECT_EQ(ov.LocIron.recordCount(), 4);
    EXPECT_EQ(ov.CountIronArticles(60), 4);
}

TEST_F(OVBaseIronTest, RowsFollowTheProfileAskedForFromTheFirstRow)
{
    prepare(ProfileWithParts);
    TOVBase &ov = linked();
    struct Case {
        int profId;
        const char *purpose;
        int ironId, rows;
    };
    // The sequence matters: the same profile twice, a change to another and back, and a narrow
    // pick before a full one. IRON leaves one row of 60 because parts 62 and 64 have variants; the
    // next ALL must show four again.
    const Case cases[] = {{60, "ALL", 61, 4}, {60, "ALL", 61, 4}, {1, "ALL", 9, 2},
                          {60, "IRON", 61, 1}, {60, "ALL", 61, 4}, {1, "ALL", 9, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.profId) + "/" + c.purpose);
        EXPECT_EQ(ov.FindIron(c.profId, c.purpose, ""), c.ironId);
        EXPECT_EQ(ov.LocIron.recordCount(), c.rows);
        ov.LocIron.last(); // a reader left the cursor elsewhere
    }
}

TEST_F(OVBaseIronTest, ReinforcementRowsCarryThePartsData)
{
    prepare(ProfileWithParts);
    TOVBase &ov = linked();
    ASSERT_EQ(ov.FindIron(1, "ALL", ""), 9);
    ASSERT_EQ(ov.LocIron.recordCount(), 2) << "the steel, then the drainage caps";
    // Reads the current row, which after FindIron is the first one, the steel.
    const auto field = [&](const char *name) { return ov.LocIron.fieldByName(name).value().toVariant(); };
    EXPECT_EQ(field("IRON_ID").toInt(), 9);
    EXPECT_EQ(field("ART").toString(), "201.030");
    EXPECT_EQ(field("DESCR").toString(), "Армирование 30х1,5");
    EXPECT_EQ(field("PURP").toString(), "IRON");
    EXPECT_EQ(field("COLOR_ID").toInt(), 0);
    EXPECT_EQ(field("VAR_O").toString(), "");
    EXPECT_EQ(field("NO_RAL").toInt(), 0);
    EXPECT_DOUBLE_EQ(field("GABAR").toDouble(), 30);
}

TEST_F(OVBaseIronTest, ReinforcementInAColour)
{
    prepare(ProfileWithParts);
    TOVBase &ov = linked();
    EXPECT_EQ(ov.GetIronByColor(60, "IRON", 1, ""), 61);
    EXPECT_EQ(ov.GetIronByColor(60, "IRON", 2, ""), 0); // the filter leaves only part 61
    // Parts 62 and 64 both have colour 2, and 62 comes first by description.
    EXPECT_EQ(ov.GetIronByColor(60, "ALL", 2, ""), 62);
    EXPECT_EQ(ov.GetIronByColor(65, "ALL", 2, ""), 0);
}

TEST_F(OVBaseIronTest, RowsAreCachedOnlyForProfilesThatHaveThem)
{
    prepare(ProfileWithParts);
    TOVBase &ov = linked();
    EXPECT_EQ(ov.FindIron(60, "ALL", ""), 61);
    EXPECT_EQ(ov.FindIron(65, "ALL", ""), 0);
    EXPECT_EQ(ov.CountIronArticles(65), 0);

    // The tables change behind the module: profile 60 loses its parts and 65 gets its first.
    write({"delete from IRON where PROF_ID = 60", "insert into IRON (ID, PROF_ID, IRN_ID) values (70, 65, 61)"});
    // Still four, because the rows of 60 come from the cache and not from the table.
    EXPECT_EQ(ov.CountIronArticles(60), 4);
    EXPECT_EQ(ov.FindIron(65, "ALL", ""), 61) << "a profile without parts is read again";
    ov.ClearCaches();
    EXPECT_EQ(ov.FindIron(60, "ALL", ""), 0);
    EXPECT_EQ(ov.CountIronArticles(60), 0);
}

TEST_F(OVBaseIronTest, ADatabaseErrorGivesNoReinforcement)
{
    prepare(ProfileWithParts);
    TOVBase &ov = linked();
    // The good query is kept so that it can be put back after the failure.
    const QString sql = ov.IronQry.sql();
    ov.IronQry.setSql("select * from NO_SUCH_TABLE");
    EXPECT_EQ(ov.FindIron(60, "ALL", ""), 0);
    EXPECT_EQ(ov.CountIronArticles(60), 0);
    ov.IronQry.setSql(sql);
    // The failed reading must not be remembered as a profile without parts; with the query
    // restored the rows are found at once.
    EXPECT_EQ(ov.FindIron(60, "IRON", "Усил"), 62);
    EXPECT_TRUE(ui.messages().isEmpty());
}
