/*
 * Checks how the reference module words a glass unit, which supplier it picks for it, and how it
 * lists the units of an order. The descriptions pass through the global GlHash cache, which the
 * fixture installs before a test and removes afterwards, while the supplier search remembers just
 * its last unit. Most tests insert rows with prepare, then connect with create, and some change
 * the rows again to tell a remembered answer from a fresh read. The plain formula builder is
 * tested on its own, without a database.
 */
#include "designer/data/GlassFormula.h"
#include "designer/data/GlassHash.h"
#include "designer/data/OVBase.h"
#include "designer/data/tests/OVBaseFixture.h"

#include <gtest/gtest.h>

using namespace vh::db;

namespace {

// A glass unit's layers as the callers hold them.
struct Unit {
    // From 0 to 2 this is the number of spacers, with one pane more than that; -1 is a sandwich
    // panel. Entries beyond those in use stay zero.
    int32_t pack = 0;
    int32_t GlsSz[3] = {};
    int32_t GlsTp[3] = {};
    int32_t FlrSz[2] = {};
    int32_t FlrTp[2] = {};
};

// The module with a glass-description cache of its own, as the main window gives it one.
class GlassDescrTest : public vh::test::OVBaseFixture {
protected:
    void SetUp() override
    {
        OVBaseFixture::SetUp();
        cache = NewGlHash();
        GlHash = cache.get();
    }
    void TearDown() override
    {
        // GlHash does not own the cache, so it is cleared before the object behind it is freed.
        GlHash = nullptr;
        cache.reset();
        OVBaseFixture::TearDown();
    }

    QString text(const Unit &u, bool full)
    {
        return base->GlassDescription(u.pack, u.GlsSz, u.GlsTp, u.FlrSz, u.FlrTp, full);
    }
    int32_t provider(const Unit &u)
    {
        return base->FindGlassProvider(u.pack, u.GlsSz, u.GlsTp, u.FlrSz, u.FlrTp);
    }
    // Asks the cache directly with a key made from the unit's fields, so the check itself neither
    // builds a text nor adds an entry.
    bool cached(const Unit &u)
    {
        TGlHashElem probe;
        probe.PckTp = u.pack;
        std::copy(std::begin(u.GlsSz), std::end(u.GlsSz), probe.GlsSz);
        std::copy(std::begin(u.GlsTp), std::end(u.GlsTp), probe.GlsTp);
        std::copy(std::begin(u.FlrSz), std::end(u.FlrSz), probe.FlrSz);
        std::copy(std::begin(u.FlrTp), std::end(u.FlrTp), probe.FlrTp);
        return GlHash->Find(&probe) != nullptr;
    }

    std::unique_ptr<TGlHash> cache;
};

// The braces run in field order: pack, pane sizes, pane types, spacer sizes, spacer types.
// OneChamber is thus a 4 mm pane of type 1, a 16 mm spacer of type 1 and a 4 mm pane of type 2.
const Unit Single{0, {4}, {1}};
const Unit OneChamber{1, {4, 4}, {1, 2}, {16}, {1}};
const Unit TwoChambers{2, {4, 4, 4}, {1, 1, 2}, {10, 12}, {1, 2}};
const Unit Sandwich{-1, {24}, {3}};

} // namespace

TEST_F(GlassDescrTest, ShortAndFullTextsOfEveryPackType)
{
    create();
    struct Case {
        Unit unit;
        const char *shortText;
        const char *fullText;
    };
    // The short text takes the abbreviations and the full one the descriptions. Pack types 3 and
    // -3 give the error text whatever the layers are, and -2 shows the size but ignores the pane
    // type.
    const Case cases[] = {
        {Single, "4М1", "4Стекло М1"},
        {OneChamber, "4М1-16А-4И", "4Стекло М1-16Алюминиевая рамка-4Энергосберегающее"},
        {TwoChambers, "4М1-10А-4М1-12Т-4И",
         "4Стекло М1-10Алюминиевая рамка-4Стекло М1-12Тёплая рамка-4Энергосберегающее"},
        {Sandwich, "Сендвич - 24СП", "Сендвич - 24Сэндвич-панель белая"},
        {Unit{0, {6}, {99}}, "6", "6"}, // a type without a dictionary row
        {Unit{3, {4}, {1}}, "Неверный код пакета", "Неверный код пакета"},
        {Unit{-3, {4}, {1}}, "Неверный код пакета", "Неверный код пакета"},
        {Unit{-2, {24}, {1}}, "Без пакета - 24", "Без пакета - 24"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(text(c.unit, false), QString::fromUtf8(c.shortText)) << c.shortText;
        EXPECT_EQ(text(c.unit, true), QString::fromUtf8(c.fullText)) << c.fullText;
    }
    // A text put together from the dictionaries is kept; the fixed wordings for pack types 3 and
    // -2 leave no entry behind.
    EXPECT_TRUE(cached(OneChamber));
    EXPECT_FALSE(cached(Unit{3, {4}, {1}}));
    EXPECT_FALSE(cached(Unit{-2, {24}, {1}}));
}

TEST_F(GlassDescrTest, TextsAreBuiltOncePerUnitUntilTheCacheIsCleared)
{
    create();
    EXPECT_EQ(text(OneChamber, false), "4М1-16А-4И");
    prepare({"update GLASS_TYPES set ABR = 'Ф' where ID = 1"});
    EXPECT_EQ(text(OneChamber, false), "4М1-16А-4И") << "the dictionaries are not read again";
    // Spacer entries that a single glass does not use take no part in its key.
    Unit single = Single;
    // The single pane has not been asked for yet, so it is read with the new abbreviation although
    // OneChamber still shows the old one: texts are kept per unit, not per pane type.
    EXPECT_EQ(text(single, false), "4Ф");
    single.FlrSz[0] = 16;
    single.FlrTp[1] = 2;
    prepare({"update GLASS_TYPES set ABR = 'Ж' where ID = 1"});
    // The dictionary now says Ж, so the old Ф proves that the changed spacer fields still led to
    // the same entry. A miss would have given 4Ж.
    EXPECT_EQ(text(single, false), "4Ф");

    GlHash->Clear();
    EXPECT_EQ(text(OneChamber, false), "4Ж-16А-4И");

    // Without a cache every request reads the dictionaries.
    GlHash = nullptr;
    prepare({"update GLASS_TYPES set ABR = 'Х' where ID = 1"});
    EXPECT_EQ(text(Single, false), "4Х");
}

TEST(GlassFormula, NumbersAndAbbreviationsWithBlanks)
{
    // Fills all three panes and both spacers whatever the pack type, so the results show that
    // GlassFormula picks the layers by pack type alone. Pack 1, for example, takes 4 М1, 10 А and
    // 6 И and leaves out the second spacer and third pane.
    const auto parts = [](int32_t pack) {
        TGlassFormulaParts p;
        p.PackType = pack;
        p.GlsSz[0] = 4, p.GlsSz[1] = 6, p.GlsSz[2] = 4;
        p.FlrSz[0] = 10, p.FlrSz[1] = 12;
        p.GlsAbr[0] = "М1", p.GlsAbr[1] = "И", p.GlsAbr[2] = "М1";
        p.FlrAbr[0] = "А", p.FlrAbr[1] = "Т";
        return p;
    };
    TGlassFormulaParts sandwich = parts(-1);
    sandwich.GlsSz[0] = 24;
    // A pack type outside the known ones gives a dash here, not the error text that
    // GlassDescription returns.
    EXPECT_EQ(GlassFormula(parts(-5)), "-");
    EXPECT_EQ(GlassFormula(sandwich), "Сендвич-24");
    EXPECT_EQ(GlassFormula(parts(0)), "4 М1");
    EXPECT_EQ(GlassFormula(parts(1)), "4 М1- 10 А- 6 И");
    EXPECT_EQ(GlassFormula(parts(2)), "4 М1- 10 А- 6 И- 12 Т- 4 М1");
}

TEST_F(GlassDescrTest, SupplierByPriorityAmongThoseThatMakeEveryLayer)
{
    // The demo supplier 1 (priority 1) makes everything here; 900 (no priority) too; 901
    // (priority 0) only 4 mm float glass.
    prepare({"insert into GLASS_PROVIDERS (ID, DESCR, PRIO) values (900, 'Север', null)",
             "insert into GLASS_PROVIDERS (ID, DESCR, PRIO) values (901, 'Юг', 0)",
             "insert into GLASS_PR_TYPES (ID, PROVIDER, GLASS_SZ, GLASS) values (900, 900, 4, 1)",
             "insert into GLASS_PR_TYPES (ID, PROVIDER, GLASS_SZ, GLASS) values (901, 900, 4, 2)",
             "insert into GLASS_PR_FRAMES (PROVIDER, FRAM_SZ) values (900, 16)",
             "insert into GLASS_PR_FILLERS (ID, PROVIDER, FILLER) values (900, 900, 1)",
             "insert into GLASS_PR_TYPES (ID, PROVIDER, GLASS_SZ, GLASS) values (902, 901, 4, 1)"});
    create();
    // All three suppliers make this pane. Priority 0 beats 1, so the smaller number wins, and the
    // null priority of 900 does not count as 0.
    EXPECT_EQ(provider(Single), 901);
    EXPECT_EQ(provider(OneChamber), 1) << "901 makes the first pane only";
    prepare({"update GLASS_PROVIDERS set PRIO = 5 where ID = 1"});
    // Suppliers 1 and 900 both make all these layers. With 1 now at priority 5 it still wins, so a
    // null priority ranks behind a set one. Supplier 901 drops out because it lacks the first
    // pane.
    EXPECT_EQ(provider(Unit{1, {4, 4}, {2, 1}, {16}, {1}}), 1);
    EXPECT_EQ(provider(Unit{1, {4, 4}, {1, 2}, {16}, {2}}), 1) << "only 1 makes the warm spacer";
    EXPECT_EQ(provider(Unit{1, {4, 4}, {1, 2}, {14}, {1}}), 1) << "only 1 makes 14 mm spacers";
    // Zero is the answer when no supplier covers all the layers.
    EXPECT_EQ(provider(Unit{1, {4, 6}, {1, 2}, {16}, {1}}), 0) << "nobody makes 6 mm energy-saving glass";

    // No pane type means plain glass; the caller's unit is left as it was.
    Unit untyped{0, {4}, {0}};
    EXPECT_EQ(provider(untyped), 901);
    // The default pane type is put in for the search alone and must not be written back into the
    // caller's array.
    EXPECT_EQ(untyped.GlsTp[0], 0);
}

TEST_F(GlassDescrTest, TheSameUnitTwiceInARowIsLookedUpOnce)
{
    prepare({"insert into GLASS_PROVIDERS (ID, DESCR, PRIO) values (901, 'Юг', 0)",
             "insert into GLASS_PR_TYPES (ID, PROVIDER, GLASS_SZ, GLASS) values (902, 901, 4, 1)"});
    create();
    EXPECT_EQ(provider(Single), 901);
    prepare({"delete from GLASS_PR_TYPES where PROVIDER = 901"});
    EXPECT_EQ(provider(Single), 901) << "the open result of the previous search";
    // A different unit starts a new search, which replaces the remembered one. Asking for Single
    // again therefore reads the tables afresh, finds 901 gone and falls back to supplier 1.
    EXPECT_EQ(provider(OneChamber), 1);
    EXPECT_EQ(provider(Single), 1);
}

TEST_F(GlassDescrTest, UnitsPassedOnForProductionAndWhatToDoWithThem)
{
    // Units 1 and 2 are the ones passed on for position 1. Unit 3 has no hand-over, unit 4 is
    // marked UNPROJ, and unit 5 sits at position 2 with hand-over 0, which counts as none. The
    // blanks around the order number must vanish from the ORD text.
    prepare({"insert into ORDERS (ID, NUMBER, STAGE) values (900, ' А-17  ', 2)",
             "insert into GLASS_TRANS (ID, STATE) values (1, 1200)",
             "insert into GLASS_TRANS (ID, STATE) values (2, 1000)",
             "insert into GLASSES (ID, ORD_ID, POS, PACK_TYPE, GTYPE1, GTYPE2, GSZ1, GSZ2, FTYPE1, FSZ1, WIDTH, "
             "HEIGHT, CNT, TRANS, WSHOP) values (1, 900, 1, 1, 1, 2, 4, 4, 1, 16, 640.5, 1380, 2, 1, 1)",
             "insert into GLASSES (ID, ORD_ID, POS, PACK_TYPE, GTYPE1, GSZ1, TRANS, CNT) "
             "values (2, 900, 1, 0, 1, 6, 2, 1)",
             "insert into GLASSES (ID, ORD_ID, POS, PACK_TYPE, TRANS) values (3, 900, 1, 0, null)",
             "insert into GLASSES (ID, ORD_ID, POS, PACK_TYPE, TRANS, UNPROJ) values (4, 900, 1, 0, 2, 1)",
             "insert into GLASSES (ID, ORD_ID, POS, PACK_TYPE, TRANS) values (5, 900, 2, 0, 0)"});
    TOVBase &ov = create();
    EXPECT_TRUE(ov.HasOrderedGlass(900, 1));
    EXPECT_FALSE(ov.HasOrderedGlass(900, 2));

    ov.FillGlassForSave(900, 1);
    DataSet &list = ov.GlassForSave;
    ASSERT_EQ(list.recordCount(), 2);
    list.first(); // hand-over state 1000 comes before 1200
    EXPECT_EQ(list.fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(list.fieldByName("ORD").asString(), "А-17/2");
    EXPECT_EQ(list.fieldByName("FORMULA").asString(), "6 М1");
    EXPECT_EQ(list.fieldByName("STATE").asInteger(), 1000);
    EXPECT_EQ(list.fieldByName("TODO").asInteger(), 1);
    EXPECT_FALSE(list.fieldByName("TODO0").asBoolean());
    EXPECT_TRUE(list.fieldByName("TODO1").asBoolean());
    EXPECT_FALSE(list.fieldByName("TODO2").asBoolean());
    // Unit 2 was inserted without a workshop; both null and an empty text are accepted for it.
    EXPECT_TRUE(list.fieldByName("WSHOP_DSCR").isNull() || list.fieldByName("WSHOP_DSCR").asString().isEmpty());
    list.next();
    EXPECT_EQ(list.fieldByName("ID").asInteger(), 1);
    EXPECT_EQ(list.fieldByName("FORMULA").asString(), "4 М1- 16 А- 4 И");
    EXPECT_EQ(list.fieldByName("TODO").asInteger(), 2);
    EXPECT_TRUE(list.fieldByName("TODO2").asBoolean());
    EXPECT_DOUBLE_EQ(list.fieldByName("WIDTH").asFloat(), 640.5);
    EXPECT_EQ(list.fieldByName("CNT").asInteger(), 2);
    EXPECT_EQ(list.fieldByName("TRANS").asInteger(), 1);
    EXPECT_EQ(list.fieldByName("GT2").asInteger(), 2);
    EXPECT_EQ(list.fieldByName("FSZ1").asInteger(), 16);
    EXPECT_EQ(list.fieldByName("WSHOP_DSCR").asString(), "Цех ПВХ");

    // The user's choice changes the flags.
    list.edit();
    list.fieldByName("TODO").setAsInteger(0);
    list.post();
    EXPECT_TRUE(list.fieldByName("TODO0").asBoolean());
    EXPECT_FALSE(list.fieldByName("TODO2").asBoolean());

    ov.FillGlassForSave(900, 2);
    EXPECT_EQ(ov.GlassForSave.recordCount(), 0) << "the list holds only the last position's units";

    ov.MarkGlassDeleteWithTrans(1);
    // The mark is written in TrW and read back through Tr1, so it has to be committed first.
    ov.TrW.commit();
    EXPECT_EQ(scalar(ov.Tr1, "select DEL_WTH_TRANS from GLASSES where ID = 1").toString(), "Y");
    ov.OpenOrderGlassList(900);
    // Units 1, 2, 3 and 5 remain, whatever their position or hand-over; unit 1 stays listed
    // despite its delete mark.
    EXPECT_EQ(ov.OrdGlassList.recordCount(), 4) << "every designed unit of the order, no unprojected one";
}

TEST_F(GlassDescrTest, FillersFollowTheCurrentSpacerWidth)
{
    prepare({"insert into GLASS_FILLERS (ID, PROVIDER, DESCR, ABR, SZ) values (3, 1, 'Широкая рамка', 'Ш', 16)",
             "insert into GLASS_PR_FILLERS (ID, PROVIDER, FILLER) values (3, 1, 3)"});
    TOVBase &ov = create();
    // Fillers depends on two parameters: the supplier is set by hand, while the width comes from
    // the current row of GlassFrames. GlassFrames is closed and reopened so that its own supplier
    // takes effect.
    ov.Fillers.setParam("PROV", 1);
    ov.GlassFrames.close();
    ov.GlassFrames.setParam("PROV", 1);
    ov.GlassFrames.open();
    EXPECT_DOUBLE_EQ(ov.Fillers.param("SZ").asDouble(), 10);
    EXPECT_EQ(ov.Fillers.recordCount(), 2) << "the spacers without a width of their own";
    // Moving to the 16 mm row is all it takes to refresh Fillers: the new 16 mm filler joins the
    // two without a width, which makes three.
    ov.GlassFrames.last();
    EXPECT_DOUBLE_EQ(ov.Fillers.param("SZ").asDouble(), 16);
    EXPECT_EQ(ov.Fillers.recordCount(), 3);
    EXPECT_EQ(ov.Fillers.param("PROV").asInt(), 1);
}
