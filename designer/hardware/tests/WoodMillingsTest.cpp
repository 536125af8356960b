#include "designer/hardware/tests/DataSetProbes.h"
#include "designer/hardware/tests/WoodDMFixture.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using vh::test::MillingOut;

class WoodMillingsTest : public vh::test::WoodDMFixture {
protected:
    // A milling of system 2 with its depths; PURP and DEPTH as given.
    static QString milling(int32_t id, double depth, double glass, double trans, double impost, int32_t purp = 0,
                           const char *contr = "null")
    {
        return QString("insert into WD_FREZ (ID, DESCR, SYS, DEPTH, DPTH_GLASS, DPTH_TRANS, DPTH_IMPOST, PURP, CONTR, "
                       "VOD_BORT, TYPE_WANK_SIDE, DPTH_AL_WD, INSTR_DELTA) "
                       "values (%1, 'Фреза %1', 2, %2, %3, %4, %5, %6, %7, 1, 8, 6.5, 0.25)")
            .arg(id)
            .arg(depth)
            .arg(glass)
            .arg(trans)
            .arg(impost)
            .arg(purp)
            .arg(contr);
    }
    static QString allow(int32_t id, int32_t oper, int32_t frez, const char *def)
    {
        return QString("insert into WD_FREZ_COMPAT (ID, OPER, FREZ, DEF) values (%1, %2, %3, %4)")
            .arg(id)
            .arg(oper)
            .arg(frez)
            .arg(def);
    }
};

} // namespace

// The default row is the first marked "D" in the order of the compatibility rows' DEF (nulls
// last); without a mark the first row of that order.
TEST_F(WoodMillingsTest, TheDefaultMillingIsTheFirstRowMarkedDElseTheFirstRow)
{
    struct Case {
        const char *name;
        const char *def1, *def2; // the marks of millings 901 and 902, inserted in this order
        int32_t expected;
    };
    const Case cases[] = {
        {"no mark: N sorts before null", "null", "'N'", 902},
        {"two marks: the first of them", "'D'", "'D'", 901},
        {"a blank sorts first but is no mark", "' '", "'D'", 902},
        {"one mark", "'D'", "'N'", 901},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        prepare({milling(901, 10, 1, 11, 2), milling(902, 20, 3, 21, 4), allow(901, 70001, 901, c.def1),
                 allow(902, 70001, 902, c.def2)});
        TWoodDM &wood = createWoodDM();
        MillingOut m;
        ASSERT_TRUE(GetForOper(wood, 70001, 2, m));
        EXPECT_EQ(m.Id, c.expected);
        EXPECT_EQ(m.Depth, c.expected == 901 ? 10 : 20);
    }
}

TEST_F(WoodMillingsTest, AMillingOfAnOperationComesWithItsParametersAndFromTheCacheOnceFound)
{
    prepare({milling(901, 18.5, 14, 18.25, 6, 0x10081), allow(901, 70001, 901, "'D'")});
    TWoodDM &wood = createWoodDM();
    vh::test::OpenCounter runs(wood.Frez);
    MillingOut first, second;
    ASSERT_TRUE(GetForOper(wood, 70001, 2, first));
    EXPECT_EQ(first, (MillingOut{18.5, 14, 18.25, 6, 901, 1, 1}));
    ASSERT_TRUE(GetForOper(wood, 70001, 2, second));
    EXPECT_EQ(second, first);
    EXPECT_EQ(runs.count, 1);
    // The loader also hands out the overlay side type, distance and tool allowance.
    int32_t side = 0;
    double distance = 0, instr = 0;
    MillingOut m;
    ASSERT_TRUE(wood.LoadFrezForOper(70001, 2, m.Depth, m.Id, m.NeedsExt, m.GlassDepth, m.TransDepth, m.ImpostDepth,
                                     m.VodBort, side, distance, instr));
    EXPECT_EQ(side, 8);
    EXPECT_EQ(distance, 6.5);
    EXPECT_EQ(instr, 0.25);
}

TEST_F(WoodMillingsTest, AMissingMillingAnswersFalseWritesNothingAndIsAskedForAgain)
{
    TWoodDM &wood = createWoodDM();
    vh::test::OpenCounter operRuns(wood.Frez);
    vh::test::OpenCounter idRuns(wood.Frez_ID);
    vh::test::OpenCounter counterRuns(wood.ContrFrez);
    vh::test::OpenCounter lengthRuns(wood.FrezLn_ID);
    const MillingOut untouched;
    for (int call = 1; call <= 2; ++call) {
        MillingOut m;
        EXPECT_FALSE(GetForOper(wood, 70001, 2, m));
        EXPECT_FALSE(GetForOper(wood, 544, 99, m)); // an operation of another system
        EXPECT_FALSE(GetById(wood, 99999, m));
        EXPECT_EQ(m, untouched);
        double depth = -1, pin = -1, lug = -1;
        int32_t contr = -1, ext = -1;
        EXPECT_FALSE(wood.GetContrFrez(5, depth, contr, ext)); // the mitre milling has no counter-milling
        EXPECT_FALSE(wood.GetPinLugLengths(99999, pin, lug));
        EXPECT_EQ(depth, -1);
        EXPECT_EQ(pin, -1);
        EXPECT_EQ(wood.GetFrezBeadDepth(99999), 0);
        EXPECT_EQ(wood.GetFrezMaxDepth(99999), 0);
        EXPECT_EQ(operRuns.count, 2 * call);
        EXPECT_EQ(idRuns.count, 3 * call);
        EXPECT_EQ(counterRuns.count, call);
        EXPECT_EQ(lengthRuns.count, call);
    }
}

TEST_F(WoodMillingsTest, AfterAMillingIsReadByIdItsOtherParametersComeFromTheCache)
{
    prepare({milling(901, 18, 14, 20, 6, 0x80)});
    TWoodDM &wood = createWoodDM();
    vh::test::OpenCounter runs(wood.Frez_ID);
    MillingOut m;
    ASSERT_TRUE(GetById(wood, 901, m));
    EXPECT_EQ(m, (MillingOut{18, 14, 20, 6, -1, 0, 1}));
    int32_t side = 0, exact = 0;
    double distance = 0, instr = 0;
    ASSERT_TRUE(wood.GetFrezOverlayParams(901, side, distance, exact));
    EXPECT_EQ(side, 8);
    EXPECT_EQ(distance, 6.5);
    EXPECT_EQ(exact, 128);
    ASSERT_TRUE(wood.GetFrezInstrDelta(901, instr));
    EXPECT_EQ(instr, 0.25);
    EXPECT_EQ(wood.GetFrezBeadDepth(901), 14);
    EXPECT_EQ(wood.GetFrezMaxDepth(901), 20);
    EXPECT_EQ(runs.count, 1);

    // "Очистить кэш": the next lookup reads the database again, once.
    wood.ClearCaches();
    EXPECT_EQ(wood.GetFrezBeadDepth(901), 14);
    EXPECT_EQ(wood.GetFrezBeadDepth(901), 14);
    EXPECT_EQ(runs.count, 2);
}

// PURP bits 16-17 name the line the bead follows.
TEST_F(WoodMillingsTest, TheBeadDepthFollowsTheLineThePurposeBitsName)
{
    const struct {
        int32_t purp;
        double bead;
    } cases[] = {{0, 3}, {0x10000, 11}, {0x20000, 7}, {0x30000, 3}, {0x10001 | 0x80, 11}};
    QStringList rows;
    for (int i = 0; i < 5; ++i)
        rows << milling(901 + i, 20, 3, 11, 7, cases[i].purp);
    prepare(rows);
    TWoodDM &wood = createWoodDM();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(wood.GetFrezBeadDepth(901 + i), cases[i].bead) << cases[i].purp;
}

// The depth of a counter-milling is its sash-line depth, not its DEPTH.
TEST_F(WoodMillingsTest, ACounterMillingAnswersItsSashLineDepthFromTheDatabaseAndTheCache)
{
    prepare({milling(901, 18, 14, 20, 0), milling(902, 5, 0, 11, 0, 0x1, "901")});
    TWoodDM &wood = createWoodDM();
    vh::test::OpenCounter runs(wood.ContrFrez);
    for (int call = 0; call < 2; ++call) {
        double depth = 0;
        int32_t contr = 0, ext = 0;
        ASSERT_TRUE(wood.GetContrFrez(901, depth, contr, ext));
        EXPECT_EQ(depth, 11);
        EXPECT_EQ(contr, 902);
        EXPECT_EQ(ext, 1);
    }
    EXPECT_EQ(runs.count, 1);
}

TEST_F(WoodMillingsTest, TheDemoMillingsOfAnOperationAndTheirJoints)
{
    TWoodDM &wood = createWoodDM();
    // A window's frame bar with a sash alongside, side 1.
    MillingOut m;
    ASSERT_TRUE(GetForOper(wood, 672, 2, m));
    EXPECT_EQ(wood.GetFrezDescr(m.Id), "Рама: четверть под створку 68");
    EXPECT_EQ(wood.GetOperDescr(672), "Рама под створку, сторона 1");
    EXPECT_EQ(wood.GetOperDescr(3), "");
    int32_t pin = 0, lug = 0, impost = 0;
    ASSERT_TRUE(wood.GetPinLug(m.Id, pin, lug, impost));
    EXPECT_EQ(wood.GetFrezDescr(pin), "Шип 68");
    EXPECT_EQ(wood.GetFrezDescr(lug), "Проушина 68");
    EXPECT_EQ(wood.GetFrezDescr(impost), "Импостный шип 68");
    double pinLength = 0, lugLength = 0;
    ASSERT_TRUE(wood.GetPinLugLengths(m.Id, pinLength, lugLength));
    EXPECT_EQ(pinLength, 2);
    EXPECT_EQ(lugLength, 1);
    EXPECT_FALSE(wood.GetPinLug(99999, pin, lug, impost));
    EXPECT_EQ(wood.GetFrezDescr(99999), "");

    // The system's overtaking and end millings; the end milling's outputs stay when none exists.
    EXPECT_EQ(wood.GetFrezDescr(wood.GetObgonFrez(2)), "Обгонка 68");
    EXPECT_EQ(wood.GetObgonFrez(99), 0);
    int32_t endId = -1;
    double endDepth = -1;
    ASSERT_TRUE(wood.GetPurpFrez(2, endId, endDepth));
    EXPECT_EQ(wood.GetFrezDescr(endId), "Торцовка 68");
    EXPECT_EQ(endDepth, 3);
    endId = -1;
    EXPECT_FALSE(wood.GetPurpFrez(99, endId, endDepth));
    EXPECT_EQ(endId, -1);
    TIdTextList mitre{{"была", 1}};
    wood.ListMitreFrez(2, mitre);
    ASSERT_EQ(mitre.size(), 2); // appended, not cleared
    EXPECT_EQ(mitre[1].Text, "Соединение на ус 68");

    // Every milling of the demo has its drawing of lines.
    const QString drawing = wood.GetFrezDrawing(m.Id);
    EXPECT_TRUE(drawing.startsWith("0\r\nSECTION\r\n2\r\nENTITIES\r\n")) << drawing.toStdString();
    EXPECT_EQ(drawing.count("\r\nLINE\r\n"), 4);
    EXPECT_TRUE(drawing.endsWith("0\r\nEOF\r\n"));
    EXPECT_EQ(wood.GetFrezDrawing(99999), "");
}

TEST_F(WoodMillingsTest, MillingListsOfAnOperationTheirChoiceAndTheDefault)
{
    TWoodDM &wood = createWoodDM();
    TIdTextList list{{"старое", 1}};
    // A sash bar's side 1 has one milling: it is listed, but there is no choice.
    EXPECT_FALSE(wood.ListFrezForOper(528, 2, list));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].Text, "Створка: фальц под стеклопакет 68");
    EXPECT_TRUE(wood.IsDefaultFrez(528, 2, list[0].Id));

    // An impost with a sash alongside has two: the default and a narrower one.
    EXPECT_TRUE(wood.ListFrezForOper(136, 2, list));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].Text, "Импост: четверть под створку 68");
    EXPECT_TRUE(wood.IsDefaultFrez(136, 2, list[0].Id));
    EXPECT_FALSE(wood.IsDefaultFrez(136, 2, list[1].Id));
    MillingOut m;
    ASSERT_TRUE(wood.GetFrezForOperById(136, 2, list[1].Id, m.Depth, m.NeedsExt, m.GlassDepth, m.TransDepth,
                                        m.ImpostDepth, m.VodBort));
    EXPECT_EQ(m.TransDepth, 14);
    // The upper-side impost milling is not one of the side operation's.
    const int32_t upper = list[0].Id + 4;
    EXPECT_EQ(wood.GetFrezDescr(upper), "Импост: четверть под створку сверху 68");
    EXPECT_FALSE(wood.GetFrezForOperById(136, 2, upper, m.Depth, m.NeedsExt, m.GlassDepth, m.TransDepth, m.ImpostDepth,
                                         m.VodBort));
    EXPECT_FALSE(wood.ListFrezForOper(70001, 2, list));
    EXPECT_TRUE(list.isEmpty());
}

// Mask 120 takes the operations of imposts, sash bars, frame bars and door frames (8, 16, 32, 64);
// a milling several of them allow is listed once.
TEST_F(WoodMillingsTest, MillingsByCompatibilityAndByKindAreListedOnce)
{
    TWoodDM &wood = createWoodDM();
    TIdTextList list;
    ASSERT_TRUE(wood.ListFrezByCompat(2, 120, list));
    QSet<int32_t> ids;
    for (const TIdText &item : list)
        ids.insert(item.Id);
    EXPECT_EQ(ids.size(), list.size());
    EXPECT_EQ(list.size(), 14); // every operation milling of the system but the arch's (0x8400), each once
    ASSERT_TRUE(wood.ListFrezByCompat(2, 8, list));
    EXPECT_EQ(list.size(), 4); // the impost millings: 136 and 137 share one
    EXPECT_FALSE(wood.ListFrezByCompat(2, 0x100, list));
    EXPECT_TRUE(list.isEmpty());

    const struct {
        int32_t kind;
        int count;
    } kinds[] = {{0, 30}, {1, 30}, {2, 15}, {3, 30}, {4, 0}, {-1, 0}};
    for (const auto &k : kinds) {
        EXPECT_EQ(wood.ListFrezByKind(2, k.kind, list), k.count > 0) << k.kind;
        EXPECT_EQ(list.size(), k.count) << k.kind;
    }
}
