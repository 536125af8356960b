#include "designer/hardware/FurCaches.h"
#include "designer/hardware/tests/DataSetProbes.h"
#include "designer/hardware/tests/FurDMFixture.h"

#include <gtest/gtest.h>
#include <iterator>

namespace {

// The demo beads of profile system 1, style 1: bead 7 for 24 mm glass (also listed compatible for
// window frames and sashes, profile types 24 and 25) and bead 20 for 32 mm, both white (colour 1).
class FurBeadsTest : public vh::test::FurDMFixture {
protected:
    int32_t bead() { return furDM->Shtapik.fieldByName("SHTAP_ID").asInteger(); }
    int rows()
    {
        int n = 0;
        for (furDM->Shtapik.first(); !furDM->Shtapik.eof(); furDM->Shtapik.next())
            ++n;
        furDM->Shtapik.first();
        return n;
    }
};

} // namespace

TEST_F(FurBeadsTest, ABeadByGlassStyleColourAndSystem)
{
    TFurDM &fd = createFurDM();
    struct Case {
        int32_t size, style, color, profSys;
        bool byColour;
        int32_t bead; // 0: none fits
        const char *art;
    };
    const Case cases[] = {
        {24, 1, 1, 1, true, 7, "104.024"},
        {32, 1, 1, 1, true, 20, "104.032-10"}, // the article cut to ten characters
        {24, 1, 2, 1, true, 0, ""},            // no golden oak bead
        {24, 21, 1, 1, true, 0, ""}, // the wooden system's style
        {24, 1, 1, 2, true, 0, ""},
        {28, 1, 1, 1, true, 0, ""},
        {24, 1, 2, 1, false, 7, "104.024"}, // a wooden frame's lookup ignores the colour
    };
    // Twice: the second pass answers from the cache, each row in turn.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case &c : cases) {
            SCOPED_TRACE(pass);
            EXPECT_EQ(fd.SelectShtapik(c.size, c.style, c.color, c.profSys, c.byColour), c.bead != 0) << c.size;
            EXPECT_EQ(rows(), c.bead ? 1 : 0) << c.size;
            if (c.bead) {
                EXPECT_EQ(bead(), c.bead);
                EXPECT_EQ(fd.Shtapik.fieldByName("REZ_ID").asInteger(), 8);
                EXPECT_EQ(fd.Shtapik.fieldByName("SZ").asInteger(), c.size);
                EXPECT_EQ(fd.Shtapik.fieldByName("PROF_SYS").asInteger(), 1);
                EXPECT_EQ(fd.Shtapik.fieldByName("ART").asString(), c.art);
                EXPECT_EQ(fd.Shtapik.fieldByName("DESCR").asString(), c.size == 24 ? "Штапик 24 мм" : "Штапик 32 мм");
            }
        }
    EXPECT_FALSE(fd.ShtapQry.active()); // the lookups close their queries
}

// Every bead style of every demo profile system glazes the one- and two-chamber units of the demo
// settings (24 and 32 mm), a PVC frame in its white bead.
TEST_F(FurBeadsTest, EveryDemoBeadStyleGlazesTheDemoUnits)
{
    TFurDM &fd = createFurDM();
    const struct {
        const char *name;
        int32_t profSys, style;
        bool notWooden;
    } styles[] = {
        {"PVC straight", 1, 1, true},
        {"PVC shaped", 1, 2, true},
        {"wooden", 2, 21, false},
        {"wood-aluminium", 12, 22, false},
    };
    for (const auto &s : styles)
        for (const int32_t thickness : {24, 32}) {
            SCOPED_TRACE(thickness);
            EXPECT_TRUE(fd.SelectShtapik(thickness, s.style, s.notWooden, s.profSys, 1)) << s.name;
        }
}

// The frame model asks through its lookup: the found row's bead and gasket, the colour only for a
// frame that is not wooden, and none for a thickness without a bead.
TEST_F(FurBeadsTest, TheModelsBeadChoiceGivesTheRowsBeadAndGasket)
{
    THardwareLookup &lookup = createFurDM();
    struct Case {
        int32_t thickness, colorId;
        bool notWooden;
        int32_t bead; // 0: none
    };
    const Case cases[] = {{32, 1, true, 20}, {24, 1, true, 7}, {24, 2, true, 0},
                          {24, 2, false, 7}, {40, 1, true, 0}, {0, 1, true, 0}};
    for (const Case &c : cases) {
        const std::optional<TBeadChoice> found = lookup.SelectShtapik(c.thickness, 1, c.notWooden, 1, c.colorId);
        ASSERT_EQ(found.has_value(), c.bead != 0) << c.thickness << " " << c.colorId;
        if (found) {
            EXPECT_EQ(found->ShtapId, c.bead);
            EXPECT_EQ(found->RezId, 8);
        }
    }
}

TEST_F(FurBeadsTest, SizeZeroTouchesNothing)
{
    TFurDM &fd = createFurDM();
    ASSERT_TRUE(fd.SelectShtapik(32, 1, 1, 1, true));
    vh::test::OpenCounter colour(fd.ShtapQry);
    vh::test::OpenCounter wood(fd.ShtapQryWood);
    vh::test::OpenCounter compat(fd.ShtapQryByCompat);
    EXPECT_FALSE(fd.SelectShtapik(0, 1, 1, 1, true));
    EXPECT_FALSE(fd.SelectShtapik(0, 1, 1, 1, false));
    EXPECT_FALSE(fd.SelectShtapikByCompat(0, 1, 1, 1, 1, 25));
    EXPECT_EQ(colour.count + wood.count + compat.count, 0);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(bead(), 20);
    TShtapHE probe;
    probe.Style = probe.Color = probe.ProfSys = 1;
    EXPECT_EQ(caches.Shtap.Find(&probe), nullptr);
}

TEST_F(FurBeadsTest, WoodenLookupsDifferingInColourShareOneEntry)
{
    TFurDM &fd = createFurDM();
    vh::test::OpenCounter wood(fd.ShtapQryWood);
    EXPECT_TRUE(fd.SelectShtapik(24, 1, 5, 1, false));
    EXPECT_TRUE(fd.SelectShtapik(32, 1, 5, 1, false));
    EXPECT_TRUE(fd.SelectShtapik(24, 1, 9, 1, false));
    EXPECT_EQ(bead(), 7);
    EXPECT_EQ(wood.count, 2);
    TShtapHE probe;
    probe.Sz = 24, probe.Style = 1, probe.ProfSys = 1;
    EXPECT_NE(caches.Shtap.Find(&probe), nullptr); // kept without colour
    probe.Color = 5;
    EXPECT_EQ(caches.Shtap.Find(&probe), nullptr);
    // By colour the same key is another entry.
    vh::test::OpenCounter colour(fd.ShtapQry);
    EXPECT_FALSE(fd.SelectShtapik(24, 1, 5, 1, true));
    EXPECT_EQ(colour.count, 1);
}

TEST_F(FurBeadsTest, ALookupThatFoundNothingIsRememberedUntilTheCachesAreCleared)
{
    TFurDM &fd = createFurDM();
    vh::test::OpenCounter colour(fd.ShtapQry);
    EXPECT_FALSE(fd.SelectShtapik(40, 1, 1, 1, true));
    write("insert into SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) values (10, 1, 1, 20, 8, 40)");
    EXPECT_TRUE(fd.SelectShtapik(24, 1, 1, 1, true));
    EXPECT_EQ(rows(), 1);
    // The remembered miss empties the result again without a query.
    EXPECT_FALSE(fd.SelectShtapik(40, 1, 1, 1, true));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(colour.count, 2);
    // So is a found bead: the hit gives back its row.
    EXPECT_TRUE(fd.SelectShtapik(24, 1, 1, 1, true));
    EXPECT_EQ(bead(), 7);
    EXPECT_EQ(colour.count, 2);

    fd.ClearCostCache();
    EXPECT_TRUE(fd.SelectShtapik(40, 1, 1, 1, true));
    EXPECT_EQ(bead(), 20);
    EXPECT_EQ(colour.count, 3);
}

// Rows stored with the higher id first: without an order the database hands that one out.
TEST_F(FurBeadsTest, OfSeveralFittingBeadsTheLowestIdIsTaken)
{
    prepare({"insert into SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) values (20, 1, 1, 20, 8, 44)",
             "insert into SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) values (11, 1, 1, 7, 5, 44)",
             "insert into SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) values (15, 1, 1, 20, 5, 44)",
             "insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID) values (30, 1, 1, 25, 20)"});
    TFurDM &fd = createFurDM();
    for (int run = 0; run < 2; ++run) { // the second run from the caches
        ASSERT_TRUE(fd.SelectShtapik(44, 1, 1, 1, true));
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(fd.Shtapik.fieldByName("ID").asInteger(), 11);
        ASSERT_TRUE(fd.SelectShtapik(44, 1, 0, 1, false));
        EXPECT_EQ(fd.Shtapik.fieldByName("ID").asInteger(), 11);
        ASSERT_TRUE(fd.SelectShtapikByCompat(44, 1, 1, 1, 1, 25));
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(fd.Shtapik.fieldByName("ID").asInteger(), 11);
    }
}

TEST_F(FurBeadsTest, ByCompatibilityEachWindowAndProfileTypeIsAnEntryOfItsOwn)
{
    TFurDM &fd = createFurDM();
    vh::test::OpenCounter compat(fd.ShtapQryByCompat);
    struct Case {
        int32_t size, color, winType, profType;
        int32_t bead;
    };
    const Case cases[] = {
        {24, 1, 1, 25, 7}, {24, 1, 1, 24, 7}, {24, 1, 1, 3, 0},
        {24, 1, 2, 25, 0}, {32, 1, 1, 25, 0}, // the 32 mm bead is not listed
        {24, 2, 1, 25, 0},                    // always by colour
    };
    for (const Case &c : cases) {
        EXPECT_EQ(fd.SelectShtapikByCompat(c.size, 1, c.color, 1, c.winType, c.profType), c.bead != 0)
            << c.size << " " << c.winType << " " << c.profType;
        if (c.bead) {
            EXPECT_EQ(bead(), c.bead);
        }
    }
    EXPECT_EQ(compat.count, int(std::size(cases)));
    for (const Case &c : cases)
        EXPECT_EQ(fd.SelectShtapikByCompat(c.size, 1, c.color, 1, c.winType, c.profType), c.bead != 0);
    EXPECT_EQ(compat.count, int(std::size(cases)));
    // The plain cache is another one.
    TShtapHE probe;
    probe.Sz = 24, probe.Style = 1, probe.Color = 1, probe.ProfSys = 1;
    EXPECT_EQ(caches.Shtap.Find(&probe), nullptr);
}

TEST_F(FurBeadsTest, BeadStylesOfAProfileSystem)
{
    prepare({"insert into SHTAP_STYLE (ID, PROF_SYS, DESCR, UPLT) values (5, 2, 'Брус', null)"});
    TFurDM &fd = createFurDM();
    fd.OpenShtapStyles(1);
    QList<int> ids;
    for (fd.ShtapStyles.first(); !fd.ShtapStyles.eof(); fd.ShtapStyles.next())
        ids << fd.ShtapStyles.fieldByName("ID").asInteger();
    EXPECT_EQ(ids, QList<int>({1, 2}));
    fd.OpenShtapStyles(2);
    EXPECT_EQ(fd.ShtapStyles.fieldByName("DESCR").asString(), "Брус");
    EXPECT_FALSE(fd.ShtapStyles.fieldByName("UPLT").isNull());
    EXPECT_EQ(fd.ShtapStyles.fieldByName("UPLT").asInteger(), 0);
    fd.OpenShtapStyles(3);
    EXPECT_TRUE(fd.ShtapStyles.isEmpty());

    // The model's list: the system's default first, the list left on it.
    EXPECT_EQ(fd.GetShtapStyles(1), std::vector<int32_t>({1, 2}));
    EXPECT_EQ(fd.ShtapStyles.fieldByName("ID").asInteger(), 1);
    EXPECT_TRUE(fd.GetShtapStyles(3).empty());
}

TEST_F(FurBeadsTest, BeadStyleDescriptionWithinItsProfileSystem)
{
    prepare({"insert into SHTAP_STYLE (ID, PROF_SYS, DESCR, UPLT) values (5, 2, 'Брус', null)"});
    TFurDM &fd = createFurDM();
    EXPECT_EQ(fd.GetShtapStyleDescr(2, 5), "Брус");
    EXPECT_EQ(fd.GetShtapStyleDescr(1, 5), "");
    EXPECT_EQ(fd.GetShtapStyleDescr(3, 5), "");
}
