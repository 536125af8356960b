#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "libs/designreader/SvFrame.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

constexpr int32_t Order = 5000, Position = 4, Win = 5001;

// The saved kit of a position on the demo database: a 1000 x 1400 frame with a mullion, a turn
// sash in each opening and a tilt-turn sash in the first one, shown in a window of position 4 of
// order 5000, whose window row is 5001. Everything runs inside the write transaction, which is
// rolled back at the end; the sash rows are read in it too.
class PositionKitTest : public vh::test::FurDMFixture {
protected:
    void SetUp() override
    {
        FurDMFixture::SetUp();
        prepare({"insert into ORDERS (ID, NUMBER) values (5000, '5000')",
                 "insert into WINS (ID, \"ORDER\", POS) values (5001, 5000, 4)",
                 "insert into COLORS (ID, DESCR) values (5001, 'Бронза')",
                 "insert into FUR_COMPONENTS (ID, DESCR, ART) values (5010, 'Накладка', 'N-10')",
                 "insert into FUR_COMPONENTS (ID, DESCR, ART) values (5011, 'Петля', 'P-11')",
                 "insert into FUR_COMPONENTS (ID, DESCR, ART, COLOR) values (5012, 'Ручка', 'R-12', 5001)",
                 "insert into FUR_COMPONENTS (ID, DESCR) values (5021, 'Запор')",
                 "insert into FUR_COMPONENTS (ID, DESCR, ART) values (5031, 'Ножницы', 'S-31')"});
        fd = &createFurDM();
        base->TrW.start();
        fd->WinIDByPOS.setTransaction(&base->TrW);
        fd->LoadHandFur.setTransaction(&base->TrW);

        c = std::make_unique<ReferenceConstruction>(1000, 1400, std::initializer_list<Extended>{500}, false);
        c->Lookup.Profiles[101] = Profile(101, 80, 10, 'L');
        root = c->Frame.get();
        first = root->Sashes[0];
        second = root->Sashes[1];
        first->DeselectPlanesExcept(nullptr);
        first->Planes[0]->Selected = 1;
        inner = first->AddSash(TFrameKind::TiltTurnR, TOpeningType::WindowSash, QString(), 0);
        first->Planes[0]->Selected = 0;
        for (TMainFrame *frame : frames()) {
            frame->FurDM = fd;
            frame->OwnerForm = &window;
        }
        window.Position = Position;
        main.Order = Order;
    }
    void TearDown() override
    {
        c.reset();
        if (base) {
            base->TrW.rollback();
            EXPECT_EQ(scalar(base->Tr1, QStringLiteral("select count(*) from FURNITURA")).toInt(), 0);
        }
        FurDMFixture::TearDown();
    }
    std::vector<TMainFrame *> frames() const { return {root, first, inner, second}; }
    int count(const QString &sql) { return scalar(base->TrW, sql).toInt(); }

    static TWorkLine Line(int32_t elemId, int32_t quantity, const char *purpose = "", const char *color = "")
    {
        TWorkLine line;
        line.ElemId = elemId;
        line.Quantity = quantity;
        line.Purchase = 1.5;
        line.Sale = 2.25;
        line.Purpose = QString::fromUtf8(purpose);
        line.Color = QString::fromUtf8(color);
        return line;
    }
    // Gives each frame its hardware lines and saves the tree.
    void SaveKit()
    {
        root->FurLines = {Line(5010, 1)};
        first->FurLines = {Line(5011, 2), Line(5012, 1)};
        first->FurLineZones = {3, 2};
        inner->FurLines = {Line(5021, 1)};
        second->FurLines = {Line(5031, 1)};
        first->HandleId = 5012;
        int32_t number = 0;
        root->SavePositionKit(Win, number);
    }

    TFurDM *fd = nullptr;
    FakeMainWindow main;
    FakeKitWindow window;
    std::unique_ptr<ReferenceConstruction> c;
    TMainFrame *root = nullptr;
    TMainFrame *first = nullptr;
    TMainFrame *inner = nullptr;
    TMainFrame *second = nullptr;
};

std::vector<int32_t> Components(const TMainFrame *frame)
{
    std::vector<int32_t> ids;
    for (const TWorkLine &line : frame->FurLines)
        ids.push_back(line.ElemId);
    return ids;
}

} // namespace

// The frame's lines go under TRANSOM 0, the first sash's under 1, its own sash's under 2 and the
// second sash's under 3, each with its opening type; each sash finds its rows again under its
// number, with the texts of the reference data (the handle with its colour).
TEST_F(PositionKitTest, SashesAreStoredAndFoundUnderTheirRunningNumbers)
{
    SaveKit();
    vh::db::Statement rows(base->TrW, QStringLiteral("select TRANSOM, COMPON, OPEN_TP, ZONE, CNT, COST_ZKUP, "
                                                     "COST_PROD from FURNITURA where WIN_ID = 5001 order by ID"));
    const std::vector<std::tuple<int, int, int, int>> expected = {
        {0, 5010, 0, 0}, {1, 5011, 65, 3}, {1, 5012, 65, 2}, {2, 5021, 3, 0}, {3, 5031, 65, 0}};
    std::vector<std::tuple<int, int, int, int>> stored;
    rows.execute();
    while (rows.fetch()) {
        stored.emplace_back(rows.value(0).asInt(), rows.value(1).asInt(), rows.value(2).asInt(), rows.value(3).asInt());
        EXPECT_EQ(rows.value(5).asDouble(), 1.5);
        EXPECT_EQ(rows.value(6).asDouble(), 2.25);
    }
    EXPECT_EQ(stored, expected);

    for (TMainFrame *sash : {first, inner, second}) {
        sash->FurLines.clear();
        sash->FurLineZones.clear();
        sash->FrameFlags = 1;
        sash->LoadPositionKit(nullptr);
    }
    EXPECT_EQ(Components(first), (std::vector<int32_t>{5011, 5012}));
    EXPECT_EQ(first->FurLineZones, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(first->FurLines[0].Quantity, 2);
    EXPECT_EQ(first->InfoLines, (QStringList{"Петля - P-11", "Ручка (Бронза) - R-12"}));
    EXPECT_EQ(Components(inner), (std::vector<int32_t>{5021}));
    EXPECT_EQ(inner->InfoLines, (QStringList{"Запор - "}));
    EXPECT_EQ(Components(second), (std::vector<int32_t>{5031}));
    EXPECT_TRUE(window.Items.empty());
}

// The material rows: a bead line with the frame's paint variant, a bead gasket with an empty
// KRAS, a drainage cap outside the window without a length, and no row for a cap without an
// element.
TEST_F(PositionKitTest, MaterialRowsAreStoredWithTheColumnsOfTheirSlot)
{
    root->PaintText = QStringLiteral("Белый@Дуб@");
    root->Materials[TMainFrame::BeadSlot] = {Line(601, 1200, "SHTP"), Line(602, 1200, "UPLS")};
    root->Materials[TMainFrame::DrainageSlot] = {Line(603, 2, "DRNG", "Белый"), Line(0, 2, "DRNG")};
    SaveKit();
    vh::db::Statement rows(base->TrW, QStringLiteral("select ELEM_ID, KRAS, INWIN, \"LENGTH\", CNT, ORD_ID from "
                                                     "DOP_ELEMS where WIN_ID = 5001 order by ID"));
    const std::vector<std::tuple<int, QString, QString, int, double>> expected = {
        {601, "Дуб@@", "Y", 1200, 1200}, {602, "", "Y", 1200, 1200}, {603, "Белый", "N", 0, 2}};
    std::vector<std::tuple<int, QString, QString, int, double>> stored;
    rows.execute();
    while (rows.fetch()) {
        stored.emplace_back(rows.value(0).asInt(), rows.value(1).asString(), rows.value(2).asString(),
                            rows.value(3).asInt(), rows.value(4).asDouble());
        EXPECT_EQ(rows.value(5).asInt(), Order);
    }
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(count("select count(*) from DOP_ELEMS where ELEM_ID = 0"), 0);
}

// A frame tree rebuilt from its snapshot on the hardware module reloads each sash's rows under
// its number, the manual kit and the automatic ones alike.
TEST_F(PositionKitTest, ARebuiltTreeReloadsItsStoredKits)
{
    SaveKit();
    first->FrameFlags = 1;
    TSaveFrame saved = root->SaveToSvFrame();
    // The recalculation that ends the rebuild waits for the token: the kits are seen as reloaded.
    main.TokenFree = false;
    const TDataModuleSet modules{.OVBase = &c->Lookup, .FurDM = fd};
    const auto rebuilt = TMainFrame::CreateFromSvFrame(saved, &window, nullptr, 1, {}, &modules);
    ASSERT_TRUE(rebuilt);
    ASSERT_EQ(rebuilt->Sashes.size(), 2);
    ASSERT_EQ(rebuilt->Sashes[0]->Sashes.size(), 1);
    EXPECT_EQ(Components(rebuilt->Sashes[0]), (std::vector<int32_t>{5011, 5012}));
    EXPECT_EQ(Components(rebuilt->Sashes[0]->Sashes[0]), (std::vector<int32_t>{5021}));
    EXPECT_EQ(Components(rebuilt->Sashes[1]), (std::vector<int32_t>{5031}));
    EXPECT_TRUE(rebuilt->FurLines.empty());
}
