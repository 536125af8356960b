/*
 * Runs whole sash calculations through CalcSashFurnitura and compares the rows, written as
 * "id/zone", with expected lists. A test that needs extra rules writes them with prepare() before
 * createFurDM(), then builds its requests with Sash() for a group list. The rules come from two
 * tables that behave differently, FUR_EDGES for corners and the handle and FUR_COMPL for the
 * sides. The cases pin down how each reacts to a forbidden size, an incomplete kit or an open
 * hand, and how costs become a dealer and a sale total.
 */
#include "designer/hardware/tests/SashHardwareFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using vh::test::FakeOverrides;
using vh::test::FixedPricePairs;

class SashHardwareTest : public vh::test::SashHardwareFixture {};

} // namespace

TEST_F(SashHardwareTest, ZoneNames)
{
    // The index is the zone number. The numbers run round the sash from the corner below the
    // handle, odd ones for corners and even ones for sides, up to the bottom side 8. Zones 9 and
    // 10 hold pieces in these tests but have no name.
    const QStringList names = {"",
                               "Угловая зона под ручкой",
                               "Зона ручки",
                               "Угловая зона над ручкой",
                               "Верхняя горизонтальная зона",
                               "Угловая зона над петлями",
                               "Зона петель",
                               "Угловая зона под петлями",
                               "Нижняя горизонтальная зона",
                               "",
                               "",
                               ""};
    for (int zone = 0; zone < names.size(); ++zone)
        EXPECT_EQ(TFurDM::GetZoneName(zone), names[zone]) << zone;
    EXPECT_EQ(TFurDM::GetZoneName(-1), "");
}

// The demo turn-and-tilt sash 700 x 1400: hinges, corner drives with their plates, the gearbox
// whose backset fits with its plate, the stay of the top, the middle lock and the handle.
TEST_F(SashHardwareTest, DemoSashGoldenListAndTotals)
{
    TFurDM &fd = createFurDM();
    const TFurGrpHE groups = Groups("1,2");
    struct Case {
        const char *sides;
        QStringList pieces;
    };
    // Left and right differ in the plates alone: 38 becomes 39 at the gearbox, and 40 becomes 41
    // at both corners. A piece used in two zones, such as 34, has a row for each.
    const Case cases[] = {
        {"L", {"1/10", "2/7", "3/2", "34/1", "34/3", "35/5", "37/4", "38/2", "40/1", "40/3", "45/6"}},
        {"R", {"1/10", "2/7", "3/2", "34/1", "34/3", "35/5", "37/4", "39/2", "41/1", "41/3", "45/6"}}};
    for (const Case &c : cases) {
        TSashHardwareRequest request = Sash(groups, 700, 1400);
        request.Sides = c.sides;
        TSashHardwareResult result;
        ASSERT_TRUE(fd.CalcSashFurnitura(request, result)) << result.Message.toStdString();
        EXPECT_EQ(Pieces(result), c.pieces) << c.sides;
        EXPECT_EQ(FurFullPieces(), c.pieces);
        EXPECT_EQ(result.HandleHeight, 400);
        EXPECT_EQ(result.Message, "");
        EXPECT_DOUBLE_EQ(result.DealerTotal, 2186.5);
        EXPECT_DOUBLE_EQ(result.SaleTotal, 2186.5);
    }

    // Purchase costs through the cost group, the handle's colour in its description.
    TSashHardwareResult result;
    ASSERT_TRUE(fd.CalcSashFurnitura(Sash(groups, 700, 1400), result));
    EXPECT_EQ(result.Rows[0].Descr, "Ручка оконная белая ()");
    EXPECT_DOUBLE_EQ(result.Rows[2].CostZkup, 546); // 420 x 1.3
    EXPECT_TRUE(result.Rows[7].FixedPrice);
    EXPECT_EQ(result.Rows[7].Cnt, 1);

    // The dealer total takes the base pair, the sale total the current one but not for the fixed
    // prices; each row is rounded to hundredths, halves to even (117 x 1.005 + 0.5 = 118.085).
    FixedPricePairs pairs;
    // The first number of a pair multiplies a cost, the second is added. Rounding each row
    // matters: 2186.5 x 1.005 + 11 x 0.5 = 2202.9325 would give 2202.93 if only the sum were
    // rounded, while the eleven rounded rows add up to 2202.94. The module is given a pointer, so
    // pairs has to outlive the calculation.
    pairs.Base = {1.005, 0.5};
    pairs.Current = {0.9, 0.25};
    fd.Prices = &pairs;
    ASSERT_TRUE(fd.CalcSashFurnitura(Sash(groups, 700, 1400), result));
    EXPECT_DOUBLE_EQ(result.DealerTotal, 2202.94);
    EXPECT_DOUBLE_EQ(result.SaleTotal, 1977.90);
}

TEST_F(SashHardwareTest, FurFullIsIndexedByIdAndByArticle)
{
    TFurDM &fd = createFurDM();
    EXPECT_TRUE(fd.FurFull.active());
    // FurFullPieces() walks the active order, so comparing it with the result's rows relies on the
    // id index being the default. After a change of index, first() lands on the lowest article.
    EXPECT_EQ(fd.FurFull.indexName(), "ID_IND");
    const TFurGrpHE groups = Groups("1,2");
    TSashHardwareResult result;
    ASSERT_TRUE(fd.CalcSashFurnitura(Sash(groups, 700, 1400), result));
    fd.FurFull.setIndexName("ART_IND");
    fd.FurFull.first();
    EXPECT_EQ(fd.FurFull.fieldByName("ART").asString(), "G-800");
}

// A forbidden top lets the corner after it reach into the top in pass 2 and both corners in
// pass 3; a fourth would be needed for the longest forbidden band.
TEST_F(SashHardwareTest, ForbiddenSideRetriesWithCornersReachingIntoIt)
{
    prepare(GearboxRules +
            QStringList{"insert into FUR_COMPONENTS (ID, DESCR, PURP) values (511, 'Угловой длинный', 'UGPR')",
                        "insert into FUR_COMPONENTS (ID, DESCR, PURP) values (512, 'Опора длинная', 'UGPR')",
                        "insert into FUR_COMPONENTS (ID, DESCR, PURP) values (513, 'Угловой', 'UGPR')",
                        "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, ORD, PURP) values (511, 50, 3, "
                        "511, 200, 0, 1, 'Угловой')",
                        "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, ORD, PURP) values (512, 50, 5, "
                        "512, 300, 0, 1, 'Опора')",
                        "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, ORD, PURP) values (513, 50, 3, "
                        "513, 0, 0, 2, 'Угловой')",
                        "insert into FUR_COMPL (ID, GROUP_ID, ZONE, L1, L2, DISBL, PURP) values (510, 50, 4, 0, 600, "
                        "'D', 'Короткий верх')"});
    TFurDM &fd = createFurDM();
    const TFurGrpHE group = Groups("50");
    struct Case {
        int forbiddenUpTo;
        bool complete;
        QStringList pieces;
    };
    // The outcomes agree with a top checked as 700 at first, as 700 + 200 = 900 once corner 511
    // reaches in, and as 900 + 300 = 1200 with corner 512 as well. A band up to 600 does not
    // apply, so the plain corner 513 stays; 800 catches 700 but not 900; 1000 catches 900 but not
    // 1200; 2000 catches all three and the calculation gives up.
    const Case cases[] = {{600, true, {"501/2", "513/3"}},
                          {800, true, {"501/2", "511/3"}},
                          {1000, true, {"501/2", "511/3", "512/5"}},
                          {2000, false, {}}};
    for (const Case &c : cases) {
        // Changing the row under a living module works because a calculation reads the bands
        // again.
        write(QStringLiteral("update FUR_COMPL set L2 = %1 where ID = 510").arg(c.forbiddenUpTo));
        TSashHardwareResult result;
        EXPECT_EQ(fd.CalcSashFurnitura(Sash(group, 700, 1400), result), c.complete) << c.forbiddenUpTo;
        EXPECT_EQ(Pieces(result), c.pieces) << c.forbiddenUpTo;
        if (!c.complete) {
            // A refusal leaves no partial list in either place. The message names the zone and the
            // band's PURP text, and the flag of zone 4 stays set, whereas a successful retry ends
            // with it cleared.
            EXPECT_TRUE(fd.FurFull.isEmpty());
            EXPECT_EQ(result.Message,
                      "Запрещенный размер створки\r\n (Верхняя горизонтальная зона\r\n - Короткий верх)\r\n");
            EXPECT_EQ(fd.BandFlags[4], 1);
        } else {
            EXPECT_EQ(fd.BandFlags[4], 0);
        }
    }
}

// Without a side letter every corner piece qualifies, but only side pieces for both hands.
TEST_F(SashHardwareTest, EmptySidesLeaveTheHandOfCornerPiecesOpen)
{
    prepare(
        GearboxRules +
        QStringList{"insert into FUR_COMPONENTS (ID, DESCR, PURP, LR) values (521, 'Левая', 'OTHR', 'L')",
                    "insert into FUR_COMPONENTS (ID, DESCR, PURP, LR) values (522, 'Правая', 'OTHR', 'R')",
                    "insert into FUR_COMPONENTS (ID, DESCR, PURP) values (523, 'Общая', 'OTHR')",
                    "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, ORD, PURP) values (521, 50, 9, "
                    "521, 0, 0, 1, 'Накладка')",
                    "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, ORD, PURP) values (522, 50, 9, "
                    "522, 0, 0, 2, 'Накладка')",
                    "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, DW, DH, ORD, PURP) values (523, 50, 9, "
                    "523, 0, 0, 3, 'Накладка')",
                    "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, PURP) values (524, 50, 521, 4, 'Левая')"});
    TFurDM &fd = createFurDM();
    const TFurGrpHE group = Groups("50");
    struct Case {
        const char *sides;
        QStringList pieces;
    };
    // Piece 521 tells the two tables apart. Without a side letter its corner rule in zone 9 still
    // counts, but its side rule in zone 4 drops out. Under L both apply, and 521/9 stands before
    // 521/4: rows with the same id are not sorted by zone.
    const Case cases[] = {{"L", {"501/2", "521/9", "521/4", "523/9"}},
                          {"R", {"501/2", "522/9", "523/9"}},
                          {"", {"501/2", "521/9", "522/9", "523/9"}}};
    for (const Case &c : cases) {
        TSashHardwareRequest request = Sash(group, 700, 1400);
        request.Sides = c.sides;
        TSashHardwareResult result;
        EXPECT_TRUE(fd.CalcSashFurnitura(request, result));
        EXPECT_EQ(Pieces(result), c.pieces) << c.sides;
    }
}

// An incomplete kit adds nothing and fails nothing; its corner note stays ahead of the side
// notes. A forbidden corner fails at once with the notes so far.
TEST_F(SashHardwareTest, IncompleteKitsAreNotedAndForbiddenCornersFail)
{
    prepare(
        GearboxRules +
        QStringList{"insert into FUR_EDGES (ID, GROUP_ID, ZONE, DW, DH, DISBL, ORD, PURP) values (530, 50, 1, 0, 0, "
                    "'!', 1, 'Микролифт')",
                    "insert into FUR_COMPL (ID, GROUP_ID, ZONE, DISBL, PURP) values (531, 50, 6, '!', 'Средний "
                    "запор')"});
    TFurDM &fd = createFurDM();
    const TFurGrpHE group = Groups("50");
    // The corner note has its space before the line break and the side note has it after, so the
    // two texts cannot share one format.
    const QString cornerNote = "Неполный комплект фурнитуры \r\n(Угловая зона под ручкой\r\n - Микролифт)\r\n";
    TSashHardwareResult result;
    EXPECT_TRUE(fd.CalcSashFurnitura(Sash(group, 700, 1400), result));
    EXPECT_EQ(Pieces(result), QStringList({"501/2"}));
    EXPECT_EQ(result.Message, cornerNote + "Неполный комплект фурнитуры\r\n (Зона петель\r\n - Средний запор)\r\n");

    write("insert into FUR_EDGES (ID, GROUP_ID, ZONE, DW, DH, DISBL, ORD, PURP) values (532, 50, 7, 0, 0, 'D', 1, "
          "'Запрет')");
    // The result still carries the rows and notes of the successful call, so this also shows that
    // a new calculation clears them. The forbidden corner in zone 7 stops the run before the
    // sides, hence no note for zone 6, and it adds no text of its own.
    result.DealerTotal = result.SaleTotal = -1;
    EXPECT_FALSE(fd.CalcSashFurnitura(Sash(group, 700, 1400), result));
    EXPECT_TRUE(result.Rows.empty());
    EXPECT_TRUE(fd.FurFull.isEmpty());
    EXPECT_EQ(result.Message, cornerNote);
    EXPECT_EQ(result.DealerTotal, -1); // not summed
}

// The handle chosen when the profile allows it, else the profile's default; none without a list.
TEST_F(SashHardwareTest, HandleOfTheListOrTheDefault)
{
    prepare({"insert into FUR_COMPONENTS (ID, DESCR, PURP, COLOR) values (4, 'Ручка коричневая', 'HNDL', 2)",
             "insert into HANDLES (ID, COMPON_ID, TYP, DBLSIDE) values (2, 4, 'STD', 0)",
             "insert into HANDLE_PROF (ID, HANDLE_ID, PROF, DEF) values (2, 2, 3, 0)",
             "insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (3, 2, 10, 4, 'Ручка')"});
    TFurDM &fd = createFurDM();
    const TFurGrpHE groups = Groups("1,2");
    struct Case {
        int32_t handleId, listProfile;
        QString handle;
    };
    // The handle id is that of the component, 4, not of its HANDLES row, 2. The unlisted 999 falls
    // back to the default 1. With list profile 1 no handle is fitted, yet the calculation still
    // succeeds.
    const Case cases[] = {{4, 3, "4/10"}, {1, 3, "1/10"}, {999, 3, "1/10"}, {4, 1, ""}};
    for (const Case &c : cases) {
        TSashHardwareRequest request = Sash(groups, 700, 1400);
        request.HandleId = c.handleId;
        request.HandleListProfile = c.listProfile;
        TSashHardwareResult result;
        EXPECT_TRUE(fd.CalcSashFurnitura(request, result));
        QStringList handles = Pieces(result).filter("/10");
        EXPECT_EQ(handles, c.handle.isEmpty() ? QStringList() : QStringList{c.handle}) << c.handleId;
    }
    TSashHardwareRequest request = Sash(groups, 700, 1400);
    request.HandleId = 4;
    TSashHardwareResult result;
    ASSERT_TRUE(fd.CalcSashFurnitura(request, result));
    const auto brown = std::find_if(result.Rows.begin(), result.Rows.end(), [](auto &r) { return r.Id == 4; });
    ASSERT_NE(brown, result.Rows.end());
    EXPECT_EQ(brown->Descr, "Ручка коричневая (Золотой дуб/белый)");
}

// A fixed price keeps its sale cost and takes only the base pair; a removal keeps the row in the
// list but out of both totals.
TEST_F(SashHardwareTest, FixedPricesAndRemovedPieces)
{
    prepare(GearboxRules +
            QStringList{"insert into FUR_COMPONENTS (ID, DESCR, PURP, COST_ZKUP, COST_PROD, COST_GROUP, K_ID, "
                        "FIXED_PRICE) values (541, 'Фиксированная', 'OTHR', 80, 100, 3, 1, 1)",
                        "insert into FUR_COMPONENTS (ID, DESCR, PURP, COST_ZKUP, COST_PROD, COST_GROUP, K_ID, "
                        "FIXED_PRICE) values (542, 'Обычная', 'OTHR', 150, 200, 3, 1, 0)",
                        "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, PURP) values (541, 50, 541, 4, 'Верх')",
                        "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE, PURP) values (542, 50, 542, 8, 'Низ')"});
    TFurDM &fd = createFurDM();
    FixedPricePairs pairs;
    pairs.Base = {2, 1};
    pairs.Current = {0.5, 0.25};
    fd.Prices = &pairs;
    const TFurGrpHE group = Groups("50");
    TSashHardwareRequest request = Sash(group, 700, 1400);
    request.Material = 'W'; // the factor 1.1 of wooden constructions
    FakeOverrides owner;
    struct Case {
        std::set<int32_t> removed;
        double dealer, sale;
    };
    // Dealer: the gearbox gives 50 x 2 + 1 = 101, the fixed piece 100 x 2 + 1 = 201, and the
    // ordinary one 200 x 1.1 = 220, then 220 x 2 + 1 = 441. Sale: 50 x 0.5 + 0.25 = 25.25, the
    // fixed 100 untouched, and 220 x 0.5 + 0.25 = 110.25. The gearbox, whose row sets no K_ID,
    // stays at 50.
    const Case cases[] = {
        {{}, 101 + 201 + 441, 25.25 + 100 + 110.25}, {{542}, 101 + 201, 25.25 + 100}, {{541, 542, 501}, 0, 0}};
    for (const Case &c : cases) {
        owner.Removed = c.removed;
        request.Owner = &owner;
        TSashHardwareResult result;
        ASSERT_TRUE(fd.CalcSashFurnitura(request, result));
        ASSERT_EQ(Pieces(result), QStringList({"501/2", "541/4", "542/8"}));
        EXPECT_DOUBLE_EQ(result.DealerTotal, c.dealer);
        EXPECT_DOUBLE_EQ(result.SaleTotal, c.sale);
        EXPECT_TRUE(result.Rows[1].FixedPrice);
        EXPECT_DOUBLE_EQ(result.Rows[1].CostProd, 100);
        // 80 x 1.3 = 104 through the cost group; the factor for wood touches neither cost of the
        // fixed piece.
        EXPECT_DOUBLE_EQ(result.Rows[1].CostZkup, 104);
        EXPECT_FALSE(result.Rows[2].FixedPrice);
        EXPECT_DOUBLE_EQ(result.Rows[2].CostProd, 220);
    }
}
