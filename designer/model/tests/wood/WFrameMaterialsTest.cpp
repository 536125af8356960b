// The wooden frame's own bill of materials: profile lines, the drip edge of a sash with its caps,
// the extra element of two colours, connectors, beads and their gaskets.
#include "designer/model/opening/Plane.h"
#include "designer/model/price/WorkLine.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/wood/WoodFrameData.h"
#include "designer/model/wood/WAFrame.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// A wooden window of 1000 x 600 mm at 1 mm per unit with a sash in its opening, shown in a
// window that keeps the colours the bill adopts; profile 101 is 80 wide.
struct WoodSashWindow {
    struct Window final : FakeDesignWindow {
        std::array<int32_t, 4> Ids{};
        QString Drip, Cap;
        void TakeDripEdgeColors(const std::array<int32_t, 4> &ids, const QString &drip, const QString &cap) override
        {
            Ids = ids;
            Drip = drip;
            Cap = cap;
        }
    };
    WoodData Data;
    FakeHardwareLookup Hardware;
    Window Shown;
    std::unique_ptr<TWFrame> Frame;
    TWFrame *Sash = nullptr;

    explicit WoodSashWindow(bool woodAluminium = false)
    {
        GlobalDataModules.FurDM = &Hardware;
        Data.Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
        Data.Lookup.Colors[1] = {QStringLiteral("Белый"), 0};
        TGlassDescr glass;
        glass.IsSet = 1;
        glass.IdShtp = 700;
        glass.IdShtpRes = 710;
        if (woodAluminium)
            Frame = TWAFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, nullptr, 1, 1, glass, 1);
        else
            Frame = TWFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, nullptr, 1, 1, glass, 1);
        Frame->OwnerForm = &Shown;
        Shown.Frames = {Frame.get()};
        Frame->Planes[0]->Selected = 1;
        Sash = static_cast<TWFrame *>(Frame->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0));
    }
    ~WoodSashWindow()
    {
        Sash = nullptr;
        Frame.reset();
        GlobalDataModules.FurDM = nullptr;
    }
    // Every frame bar milled with a drip-edge rim on both sides.
    void RimAllFrameBars()
    {
        for (TImpost *bar : Frame->Bars)
            AsWooden(bar)->MillSide1.VodBort = AsWooden(bar)->MillSide2.VodBort = 1;
    }
    // Drip edge 800 (colour 31) for the sash bars' profile, caps 810 / 811 (colour 32) 10 wide.
    void OfferDripEdge()
    {
        auto &irons = Data.Lookup.IronLists;
        irons[{101, QStringLiteral("WOTL"), QString()}] = {{.IronId = 800, .Cnt = 1, .Purp = {}, .ColorId = 31}};
        irons[{800, QStringLiteral("FERB"), QStringLiteral("L")}] = {
            {.IronId = 810, .Cnt = 1, .Purp = {}, .ColorId = 32}};
        irons[{800, QStringLiteral("FERB"), QStringLiteral("R")}] = {
            {.IronId = 811, .Cnt = 1, .Purp = {}, .ColorId = 32}};
        Data.Lookup.Profiles[810] = Profile(810, 10, 0, 0);
        Data.Lookup.Profiles[811] = Profile(811, 10, 0, 0);
    }
};

std::vector<const TWorkLine *> WoodSlotLines(const TMainFrame &frame, TMainFrame::TMaterialSlot slot,
                                             const QString &purpose)
{
    std::vector<const TWorkLine *> found;
    for (const TWorkLine &line : frame.Materials[slot])
        if (line.Purpose == purpose)
            found.push_back(&line);
    return found;
}

} // namespace

// A sash closing against a rim-milled bar without colours takes the first drip edge and caps;
// both colours are adopted and shown, and the two warnings come as one message. The drip edge
// is shortened by both caps' widths.
TEST(WFrameMaterials, DripEdgeAdoptsColoursAndShortensByTheCaps)
{
    WoodSashWindow w;
    ASSERT_NE(w.Sash, nullptr);
    w.RimAllFrameBars();
    w.OfferDripEdge();
    const std::optional<TWFrame::TDripEdgeRun> run = w.Sash->FindDripEdgeRun(false);
    ASSERT_TRUE(run.has_value());
    EXPECT_GT(run->Length, 0);
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    double purchase = 0, sale = 0;
    w.Sash->CalcReinforcement(purchase, sale, false);
    const auto drip = WoodSlotLines(*w.Sash, TMainFrame::ReinforcementSlot, QStringLiteral("WOTL"));
    ASSERT_EQ(drip.size(), 1u);
    EXPECT_EQ(drip[0]->ElemId, 800);
    EXPECT_EQ(drip[0]->Quantity, static_cast<int32_t>(run->Length - 20));
    const auto caps = WoodSlotLines(*w.Sash, TMainFrame::ReinforcementSlot, QStringLiteral("FERB"));
    ASSERT_EQ(caps.size(), 2u);
    EXPECT_EQ(caps[0]->ElemId, 810);
    EXPECT_EQ(caps[1]->ElemId, 811);
    EXPECT_EQ(caps[0]->Quantity, 1);
    EXPECT_EQ(w.Sash->PaintIds[0], 31);
    EXPECT_EQ(w.Sash->PaintIds[2], 32);
    EXPECT_EQ(w.Shown.Ids[0], 31);
    EXPECT_EQ(w.Shown.Ids[2], 32);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("Не назначен цвет водоотливного бортика")));
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("Не назначен цвет заглушек")));

    // With the colours now set nothing is adopted or said again.
    w.Sash->CalcReinforcement(purchase, sale, false);
    EXPECT_EQ(ui.messages().size(), 1u);

    // No rim on the carrier: no drip edge, no message; the outer frame never has one.
    for (TImpost *bar : w.Frame->Bars)
        AsWooden(bar)->MillSide1.VodBort = AsWooden(bar)->MillSide2.VodBort = 0;
    EXPECT_FALSE(w.Sash->FindDripEdgeRun(false).has_value());
    w.RimAllFrameBars();
    EXPECT_FALSE(w.Frame->FindDripEdgeRun(false).has_value());
}

// The extra element of two colours only for two different colour ids, three times the bars'
// length; connectors of every bar, switched-off ones too when everything is taken.
TEST(WFrameMaterials, TwoColourElementAndConnectors)
{
    WoodSashWindow w;
    w.Data.Lookup.IronLists[{101, QStringLiteral("WSKT"), QString()}] = {{.IronId = 850, .Cnt = 1}};
    w.Data.Lookup.IronLists[{101, QStringLiteral("FERB"), QString()}] = {{.IronId = 860, .Cnt = 2}};
    double total = 0;
    for (const TImpost *bar : w.Frame->Bars)
        total += bar->GetStoredLength();
    struct Case {
        uint8_t TwoColors;
        int32_t Inside, Outside;
        size_t Expected;
    };
    for (const Case &c : {Case{0, 5, 6, 0}, Case{1, 5, 5, 0}, Case{1, 5, 6, 1}}) {
        w.Frame->WoodColors.TwoColors = c.TwoColors;
        w.Frame->WoodColors.Inside.ColorId = c.Inside;
        w.Frame->WoodColors.Outside.ColorId = c.Outside;
        double purchase = 0, sale = 0;
        w.Frame->CalcReinforcement(purchase, sale, false);
        const auto extra = WoodSlotLines(*w.Frame, TMainFrame::ReinforcementSlot, QStringLiteral("WSKT"));
        ASSERT_EQ(extra.size(), c.Expected);
        if (!extra.empty()) {
            EXPECT_EQ(extra[0]->ElemId, 850);
            EXPECT_EQ(extra[0]->Quantity, static_cast<int32_t>(3 * total));
        }
        // One painting line per colour definition; the outside one carries no price.
        const auto paint = WoodSlotLines(*w.Frame, TMainFrame::ReinforcementSlot, QStringLiteral("KRAS"));
        ASSERT_EQ(paint.size(), c.TwoColors ? 2u : 1u);
        EXPECT_EQ(paint[0]->ElemId, c.Inside);
        if (c.TwoColors) {
            EXPECT_EQ(paint[1]->ElemId, c.Outside);
            EXPECT_EQ(paint[1]->Purchase, 0.0);
            EXPECT_EQ(paint[1]->Sale, 0.0);
        }
    }
    SwitchOffBar(*w.Frame->Bars[1]);
    double purchase = 0, sale = 0;
    w.Frame->CalcReinforcement(purchase, sale, false);
    EXPECT_EQ(WoodSlotLines(*w.Frame, TMainFrame::ReinforcementSlot, QStringLiteral("FERB")).size(), 3u);
    EXPECT_EQ(WoodSlotLines(*w.Frame, TMainFrame::ReinforcementSlot, QStringLiteral("WSKT"))[0]->Quantity,
              static_cast<int32_t>(3 * (total - w.Frame->Bars[1]->GetStoredLength())));
    w.Frame->CalcReinforcement(purchase, sale, true);
    const auto connectors = WoodSlotLines(*w.Frame, TMainFrame::ReinforcementSlot, QStringLiteral("FERB"));
    ASSERT_EQ(connectors.size(), 4u);
    EXPECT_EQ(connectors[0]->Quantity, 2);
    EXPECT_EQ(WoodSlotLines(*w.Frame, TMainFrame::ReinforcementSlot, QStringLiteral("WSKT"))[0]->Quantity,
              static_cast<int32_t>(3 * total));
}

// The painting line carries the take-off of every painted piece the user left in, priced on the
// inside colour with its stored user colour; a switched-off bar is not painted unless everything
// is taken.
TEST(WFrameMaterials, PaintingLinesPriceThePiecesLeftIn)
{
    WoodSashWindow w;
    w.Data.Wood.PaintRate = 100;
    w.Frame->WoodColors.TwoColors = 1;
    w.Frame->WoodColors.Inside.ColorId = 5;
    w.Frame->WoodColors.Inside.UserColorId = 41;
    w.Frame->WoodColors.Outside.ColorId = 6;
    w.Frame->WoodColors.Outside.UserColorId = 42;
    const auto run = [&](bool takeAll) {
        w.Data.Wood.PaintCalls.clear();
        double purchase = 0, sale = 0;
        w.Frame->CalcReinforcement(purchase, sale, takeAll);
        double expected = 0;
        for (const auto &call : w.Data.Wood.PaintCalls)
            expected += 100 * call.Length * call.Width * 1e-6;
        const auto paint = WoodSlotLines(*w.Frame, TMainFrame::ReinforcementSlot, QStringLiteral("KRAS"));
        EXPECT_EQ(paint.size(), 2u);
        if (paint.size() == 2) {
            EXPECT_GT(paint[0]->Purchase, 0.0);
            EXPECT_DOUBLE_EQ(paint[0]->Purchase, expected);
            EXPECT_DOUBLE_EQ(paint[0]->Sale, expected);
            EXPECT_EQ(paint[0]->Quantity, 0);
            EXPECT_EQ(paint[0]->UserColorId, 41);
            EXPECT_EQ(paint[1]->UserColorId, 42);
        }
        EXPECT_DOUBLE_EQ(purchase, expected) << "nothing else is billed here";
        return w.Data.Wood.PaintCalls.size();
    };
    const size_t all = run(false);
    ASSERT_GT(all, 0u);
    SwitchOffBar(*w.Frame->Bars[1]);
    EXPECT_EQ(run(false), all - 1);
    EXPECT_EQ(run(true), all);
}

// Profile lines: one per bar with its stored length, "STIL" for role 2 (the only lines with
// extras only), a cover strip through its "CRCK" element unless that is switched off.
TEST(WFrameMaterials, ProfileLinesExtrasOnlyAndCoverStrips)
{
    WoodSashWindow w;
    TImpost *additional = w.Frame->Bars[0];
    additional->ProfType = 2;
    double purchase = 0, sale = 0;
    w.Frame->CalcExtraProfiles(purchase, sale, false, false);
    ASSERT_EQ(w.Frame->Materials[TMainFrame::ExtraProfileSlot].size(), 4u);
    EXPECT_EQ(WoodSlotLines(*w.Frame, TMainFrame::ExtraProfileSlot, QStringLiteral("STIL")).size(), 1u);
    EXPECT_EQ(w.Frame->Materials[TMainFrame::ExtraProfileSlot][1].Quantity,
              static_cast<int32_t>(w.Frame->Bars[1]->GetStoredLength()));
    w.Frame->CalcExtraProfiles(purchase, sale, true, false);
    ASSERT_EQ(w.Frame->Materials[TMainFrame::ExtraProfileSlot].size(), 1u);
    EXPECT_EQ(w.Frame->Materials[TMainFrame::ExtraProfileSlot][0].Purpose, QStringLiteral("STIL"));

    additional->ProfType = 6; // a cover strip without a "CRCK" element makes no line
    w.Frame->CalcExtraProfiles(purchase, sale, true, false);
    EXPECT_TRUE(w.Frame->Materials[TMainFrame::ExtraProfileSlot].empty());
    w.Data.Lookup.IronLists[{additional->ProfId, QStringLiteral("CRCK"), QString()}] = {{.IronId = 870, .Cnt = 1}};
    w.Frame->CalcExtraProfiles(purchase, sale, true, false);
    ASSERT_EQ(w.Frame->Materials[TMainFrame::ExtraProfileSlot].size(), 1u);
    EXPECT_EQ(w.Frame->Materials[TMainFrame::ExtraProfileSlot][0].ElemId, 870);
    w.Frame->Overrides.push_back({.Frame = w.Frame.get(),
                                  .Owner = additional,
                                  .ElemId = 870,
                                  .Kind = WorkElemKind::StripConnector,
                                  .Excluded = 1});
    w.Frame->CalcExtraProfiles(purchase, sale, true, false);
    EXPECT_TRUE(w.Frame->Materials[TMainFrame::ExtraProfileSlot].empty());
}

// Beads follow the light contour widened by the bead; a bead without its own gasket takes the
// glass's at twice the length; a wood-aluminium sash bills no beads but its gasket of 0.
TEST(WFrameMaterials, BeadsAndTheirGasket)
{
    for (const bool alu : {false, true}) {
        SCOPED_TRACE(alu);
        WoodSashWindow w(alu);
        w.Data.Lookup.Profiles[700] = Profile(700, 20, 0, 0);
        double purchase = 0, sale = 0;
        int32_t glazed = 0;
        w.Sash->CalcBeadsAndGaskets(purchase, sale, glazed, false);
        EXPECT_EQ(glazed, 1);
        const auto beads = WoodSlotLines(*w.Sash, TMainFrame::BeadSlot, QStringLiteral("SHTP"));
        const auto gaskets = WoodSlotLines(*w.Sash, TMainFrame::BeadSlot, QStringLiteral("UPLS"));
        ASSERT_EQ(gaskets.size(), 1u);
        EXPECT_EQ(gaskets[0]->ElemId, 710);
        if (alu) {
            EXPECT_TRUE(beads.empty());
            EXPECT_EQ(gaskets[0]->Quantity, 0);
            continue;
        }
        ASSERT_EQ(beads.size(), 4u);
        const std::vector<TPrimInf> contour = w.Sash->Planes[0]->LightContour(20);
        ASSERT_EQ(contour.size(), 4u);
        double total = 0;
        for (size_t i = 0; i < 4; ++i) {
            const double length = static_cast<double>(ContourSegmentLength(contour[i]));
            total += length;
            EXPECT_EQ(beads[i]->Quantity, static_cast<int32_t>(length));
            EXPECT_EQ(beads[i]->ElemId, 700);
        }
        EXPECT_EQ(gaskets[0]->Quantity, static_cast<int32_t>(2 * total));
        // The outer frame's opening holds the sash: nothing of its own.
        glazed = 0;
        w.Frame->CalcBeadsAndGaskets(purchase, sale, glazed, false);
        EXPECT_EQ(glazed, 0);
        EXPECT_TRUE(w.Frame->Materials[TMainFrame::BeadSlot].empty());
        // With a gasket of the bead's own, its count per millimetre.
        w.Data.Lookup.IronLists[{700, QStringLiteral("UPLS"), QString()}] = {{.IronId = 720, .Cnt = 1}};
        w.Sash->CalcBeadsAndGaskets(purchase, sale, glazed, false);
        const auto own = WoodSlotLines(*w.Sash, TMainFrame::BeadSlot, QStringLiteral("UPLS"));
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(own[0]->ElemId, 720);
        EXPECT_EQ(own[0]->Quantity, static_cast<int32_t>(total));
    }
}
