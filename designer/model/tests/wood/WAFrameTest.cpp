// The wood-aluminium frame: bars and sashes of its material, the overlay colour through the tree
// and the snapshot, the order of the overlay choice, the impost tool and the overlay picture.
#include "designer/model/wood/WAFrame.h"
#include "designer/core/SystemParams.h"
#include "designer/model/DrawParams.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/price/PaintSurcharge.h"
#include "designer/model/price/WorkLine.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ParamScope.h"
#include "designer/model/tests/wood/WoodFrameData.h"
#include "designer/model/wood/WAImpost.h"
#include "designer/model/wood/WSepImpost.h"
#include "designer/model/sash/SashConstruction.h"
#include "designer/util/BufData.h"
#include "libs/designreader/SvFrame.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// A wood-aluminium window of 1000 x 600 mm at 1 mm per unit, shown in a window. Every milling
// (all of id 0) has open sides (type 8): frame and sash bars ask for overlays of type 2, lower
// horizontal bars of an outer frame of type 5.
struct AluWindow {
    WoodData Data;
    FakeHardwareLookup Hardware;
    FakeDesignWindow Window;
    std::unique_ptr<TWAFrame> Frame;

    AluWindow()
    {
        GlobalDataModules.FurDM = &Hardware;
        Data.Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
        Data.Lookup.Colors[1] = {QStringLiteral("Белый"), 0};
        Data.Wood.Millings[0] = {.Id = 0, .Descr = {}, .WankSide = 8, .Drawing = {}};
        auto &o = Data.Wood.Overlays;
        o[2] = {{.Id = 201, .Descr = {}, .Gabar = 40, .Depth = 30, .Angle = 0, .DefaultFor = {1, 2}},
                {.Id = 202, .Descr = {}, .Gabar = 40, .Depth = 20, .Angle = 0, .DefaultFor = {3}}};
        o[5] = {{.Id = 501, .Descr = {}, .Gabar = 40, .Depth = 30, .Angle = 0, .DefaultFor = {1}},
                {.Id = 502, .Descr = {}, .Gabar = 40, .Depth = 25, .Angle = 0, .DefaultFor = {3}},
                {.Id = 503, .Descr = {}, .Gabar = 40, .Depth = 15, .Angle = 0, .DefaultFor = {3}}};
        TGlassDescr glass;
        glass.IsSet = 1;
        Frame = TWAFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, nullptr, 1, 1, glass, 1);
        if (!Frame)
            return;
        Frame->OwnerForm = &Window;
        Window.Frames = {Frame.get()};
    }
    ~AluWindow()
    {
        Frame.reset();
        GlobalDataModules.FurDM = nullptr;
    }
    // Selects the first opening whose box centre lies on that side of x = 500, or the only one.
    TPlane *Select(bool left)
    {
        Frame->DeselectPlanesExcept(nullptr);
        for (TPlane *plane : Frame->Planes)
            if (Frame->Planes.size() == 1 || (plane->GetBoxCentre().X < 500) == left) {
                plane->Selected = 1;
                return plane;
            }
        return nullptr;
    }
    TImpost *AddImpost(bool vertical, bool left)
    {
        Select(left);
        if (!(vertical ? Frame->StartVertImpost() : Frame->StartHorImpost()))
            return nullptr;
        TImpost *bar = Frame->InsertedBar;
        Frame->FinishImpostInsert();
        return Frame->Bars.contains(bar) ? bar : nullptr;
    }
    TWAFrame *AddSash(bool left)
    {
        Select(left);
        return AsWoodAluFrame(Frame->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0));
    }
};

// Every bar of the tree holds that overlay colour.
void ExpectTreeColour(const TMainFrame &frame, const QString &text)
{
    for (const TImpost *bar : frame.Bars)
        if (const TWAImpost *wa = AsWoodAlu(bar)) {
            EXPECT_EQ(wa->OverlayColor, text);
        }
    for (const TMainFrame *sash : frame.Sashes)
        ExpectTreeColour(*sash, text);
}

} // namespace

TEST(WAFrame, BarsAndSashesOfItsMaterial)
{
    AluWindow w;
    ASSERT_NE(w.Frame, nullptr);
    EXPECT_EQ(w.Frame->WoodKind(), TWoodKind::WoodAluminium);
    EXPECT_EQ(w.Frame->GetMaterialCode(), 'W');
    ASSERT_EQ(w.Frame->Bars.size(), 4);
    for (const TImpost *bar : w.Frame->Bars)
        EXPECT_NE(AsWoodAlu(bar), nullptr);
    w.Frame->SetOverlayColor(QStringLiteral("RAL 9016@RAL 9016@"));
    TWAFrame *sash = w.AddSash(true);
    ASSERT_NE(sash, nullptr);
    EXPECT_EQ(sash->OverlayColor, QStringLiteral("RAL 9016@RAL 9016@"));
    ASSERT_FALSE(sash->Bars.isEmpty());
    ExpectTreeColour(*sash, QStringLiteral("RAL 9016@RAL 9016@"));
    EXPECT_EQ(w.Frame->OverlayColorText(), QStringLiteral("RAL 9016@RAL 9016@"));
}

// An extension bar laid along a wood-aluminium bar is one too, in the frame's overlay colour.
TEST(WAFrame, ExtensionBarsTakeTheFramesOverlayColour)
{
    AluWindow w;
    TImpost *mullion = w.AddImpost(true, true);
    ASSERT_NE(mullion, nullptr);
    w.Frame->SetOverlayColor(QStringLiteral("RAL 8017@@"));
    const TGeoPoint from = mullion->b1, to = mullion->e2;
    TWImpost *made = AsWoodAlu(mullion)->AddExtensionBar(from, to, true, true, 20, 0);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(AsWoodAlu(made), nullptr);
    EXPECT_EQ(AsWoodAlu(made)->OverlayColor, QStringLiteral("RAL 8017@@"));
}

// Frame and sash bars are chosen before the imposts, an impost that another ends on before that
// one: the horizontal impost ending on the mullion is limited by the mullion's overlay.
TEST(WAFrame, OverlaysChosenFrameBarsFirstThenImpostsByRank)
{
    AluWindow w;
    TImpost *mullion = w.AddImpost(true, true);
    ASSERT_NE(mullion, nullptr);
    TImpost *transom = w.AddImpost(false, true);
    ASSERT_NE(transom, nullptr);
    ASSERT_TRUE(transom->Links.NeighbourB == mullion || transom->Links.NeighbourE == mullion);
    // The transom first in the list: only the sort puts the mullion before it.
    w.Frame->Bars.insert(0, w.Frame->Bars.take(transom));
    TWAFrame *sash = w.AddSash(false);
    ASSERT_NE(sash, nullptr);
    w.Frame->TimerDefinePrice();
    EXPECT_EQ(AsWoodAlu(mullion)->OverlayId, 202); // below the frame bars' 30
    EXPECT_EQ(AsWoodAlu(transom)->OverlayId, 503); // below the mullion's 20
    for (const TImpost *bar : w.Frame->Bars)
        if (bar->Kind != TBarKind::Impost) {
            const TWAImpost *wa = AsWoodAlu(bar);
            EXPECT_EQ(wa->OverlayId, (bar->PosFlags & PosFlag::Bottom) ? 501 : 201);
            EXPECT_GT(wa->OverlayLength, 0);
        }
    for (const TImpost *bar : sash->Bars) {
        EXPECT_EQ(AsWoodAlu(bar)->OverlayId, 201);
        EXPECT_GT(AsWoodAlu(bar)->OverlayLength, 0);
    }
}

// "@@" over the whole tree, whatever each bar held; the impost tool gives the frame's colour to
// a new bar of type 4 outside and of type 23 in a sash.
TEST(WAFrame, OverlayColourOverTheTreeAndTheImpostTool)
{
    AluWindow w;
    TImpost *mullion = w.AddImpost(true, true);
    ASSERT_NE(mullion, nullptr);
    TWAFrame *sash = w.AddSash(true);
    ASSERT_NE(sash, nullptr);
    AsWoodAlu(mullion)->OverlayColor = QStringLiteral("A@B@");
    AsWoodAlu(sash->Bars[0])->OverlayColor = QStringLiteral("C@D@");
    w.Frame->SetOverlayColor(QStringLiteral("@@"));
    ExpectTreeColour(*w.Frame, QStringLiteral("@@"));

    w.Frame->SetOverlayColor(QStringLiteral("RAL 7016@@"));
    w.Data.Lookup.CompatCalls.clear();
    ASSERT_NE(w.AddImpost(false, false), nullptr);
    ASSERT_FALSE(w.Data.Lookup.CompatCalls.empty());
    EXPECT_EQ(w.Data.Lookup.CompatCalls.back().ProfType, 4);
    EXPECT_EQ(AsWoodAlu(w.Frame->Bars.last())->OverlayColor, QStringLiteral("RAL 7016@@"));

    sash->DeselectPlanesExcept(nullptr);
    sash->Planes[0]->Selected = 1;
    w.Data.Lookup.CompatCalls.clear();
    ASSERT_TRUE(sash->StartVertImpost());
    ASSERT_FALSE(w.Data.Lookup.CompatCalls.empty());
    EXPECT_EQ(w.Data.Lookup.CompatCalls.back().ProfType, 23);
    EXPECT_EQ(AsWoodAlu(sash->InsertedBar)->OverlayColor, QStringLiteral("RAL 7016@@"));
}

// A mullion split and joined again in a wood-aluminium frame is a wood-aluminium bar in the same
// list position, in the frame's overlay colour, and takes its overlay on the next recalculation;
// the split impost between carries none.
TEST(WAFrame, AJoinedSplitImpostIsAWoodAluminiumBarAgain)
{
    AluWindow w;
    TImpost *mullion = w.AddImpost(true, true);
    ASSERT_NE(mullion, nullptr);
    w.Frame->SetOverlayColor(QStringLiteral("RAL 7016@@"));
    const qsizetype index = w.Frame->Bars.indexOf(mullion);
    TWSepImpost *split = w.Frame->SplitImpost(mullion);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(AsWoodAlu(split), nullptr);
    EXPECT_EQ(w.Frame->Bars.indexOf(split), index);
    TWImpost *joined = w.Frame->JoinSplitImpost(split);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(AsSplit(joined), nullptr);
    EXPECT_EQ(w.Frame->Bars.indexOf(joined), index);
    TWAImpost *wa = AsWoodAlu(joined);
    ASSERT_NE(wa, nullptr);
    EXPECT_EQ(wa->OverlayColor, QStringLiteral("RAL 7016@@"));
    w.Frame->TimerDefinePrice();
    EXPECT_EQ(wa->OverlayId, 202);
    EXPECT_GT(wa->OverlayLength, 0);
}

// The sash builder makes a balcony door of a wood-aluminium sash through the frame's own class:
// the leaf is a wood-aluminium frame whose bars, the sash impost over its lower filling too, are
// wood-aluminium bars in the frame's overlay colour.
TEST(WAFrame, TheSashBuilderMakesWoodAluminiumLeaves)
{
    AluWindow w;
    w.Frame->SetOverlayColor(QStringLiteral("RAL 7016@@"));
    TWAFrame *sash = w.AddSash(true);
    ASSERT_NE(sash, nullptr);
    const std::unique_ptr<TMainFrame> held = w.Frame->Sashes.take(sash);
    TSashBuildChoice choice;
    choice.Page = TSashPage::Balcony;
    choice.FillOn = true;
    choice.FillHeight = 300;
    choice.Fill.IsSet = 1;
    choice.Fill.PckTp = -1;
    TSashConstructionBuilder builder({sash, 1, sash->KindCode, 0, 0, true});
    ASSERT_TRUE(builder.Build(choice));
    const std::unique_ptr<TMainFrame> leaf = builder.TakeLeaf();
    ASSERT_TRUE(leaf);
    ASSERT_NE(AsWoodAluFrame(leaf.get()), nullptr);
    EXPECT_EQ(leaf->OpeningType, TOpeningType::BalconyDoor);
    ASSERT_FALSE(leaf->Bars.isEmpty());
    const TImpost *impost = nullptr;
    for (const TImpost *bar : leaf->Bars) {
        const TWAImpost *wa = AsWoodAlu(bar);
        ASSERT_NE(wa, nullptr);
        EXPECT_EQ(wa->OverlayColor, QStringLiteral("RAL 7016@@"));
        if (bar->Kind == TBarKind::Impost)
            impost = bar;
    }
    ASSERT_NE(impost, nullptr);
    EXPECT_EQ(impost->ProfType, 23); // the sash impost of a wood-aluminium system
}

// In an opening that already holds inner bars the tool starts a decorative bar, which carries no
// overlay colour.
TEST(WAFrame, ImpostToolStartsAPlainDecorativeBarAmongInnerBars)
{
    AluWindow w;
    w.Frame->SetOverlayColor(QStringLiteral("RAL 7016@@"));
    std::unique_ptr<TImpost> decor = TImpost::CreateByProfile(w.Frame.get(), 19, 1, 0);
    decor->IsDecor = 1;
    decor->Mid = {300, 250};
    w.Frame->Bars.append(std::move(decor));
    w.Select(true);
    ASSERT_TRUE(w.Frame->StartVertImpost());
    EXPECT_NE(dynamic_cast<const TDImpost *>(w.Frame->InsertedBar), nullptr);
    EXPECT_EQ(AsWoodAlu(w.Frame->InsertedBar), nullptr);
}

// Read back, the outer frame keeps its overlay colour (key 10), a sash's is empty and its bars
// keep their own; the overlays are measured again.
TEST(WAFrame, OverlayColourThroughTheSnapshot)
{
    AluWindow w;
    TWAFrame *sash = w.AddSash(true);
    ASSERT_NE(sash, nullptr);
    w.Frame->SetOverlayColor(QStringLiteral("RAL 9016@@"));
    AsWoodAlu(sash->Bars[0])->OverlayColor = QStringLiteral("Серый@@");
    w.Frame->TimerDefinePrice();
    w.Frame->OwnerForm = nullptr;
    TSaveFrame saved = w.Frame->SaveToSvFrame();
    EXPECT_EQ(saved.Flags & (SavedFlag::Wood | SavedFlag::OtherMaterial), SavedFlag::OtherMaterial);
    QString key10;
    EXPECT_TRUE(TBufData(saved.Extras).GetString(TWAFrame::OverlayColorKey, key10));
    EXPECT_EQ(key10, QStringLiteral("RAL 9016@@"));
    ASSERT_EQ(saved.Sashes.size(), 1u);
    EXPECT_FALSE(TBufData(saved.Sashes[0].Extras).GetString(TWAFrame::OverlayColorKey, key10));

    const auto rebuilt = TMainFrame::CreateFromSvFrame(saved, nullptr, nullptr, 1, {}, nullptr);
    ASSERT_NE(rebuilt, nullptr);
    TWAFrame *frame = AsWoodAluFrame(rebuilt.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->OverlayColor, QStringLiteral("RAL 9016@@"));
    ASSERT_EQ(frame->Sashes.size(), 1);
    TWAFrame *readSash = AsWoodAluFrame(frame->Sashes[0]);
    ASSERT_NE(readSash, nullptr);
    EXPECT_TRUE(readSash->OverlayColor.isEmpty());
    EXPECT_EQ(AsWoodAlu(readSash->Bars[0])->OverlayColor, QStringLiteral("Серый@@"));
    EXPECT_EQ(AsWoodAlu(readSash->Bars[1])->OverlayColor, QStringLiteral("RAL 9016@@"));
    for (qsizetype i = 0; i < frame->Bars.size(); ++i) {
        EXPECT_EQ(AsWoodAlu(frame->Bars[i])->OverlayId, AsWoodAlu(w.Frame->Bars[i])->OverlayId);
        EXPECT_GT(AsWoodAlu(frame->Bars[i])->OverlayLength, 0);
    }
}

// Without parameters the picture has dimension lines 40 apart in the frame's fonts; parameters
// without the dimension bit draw the overlays only, with levels 0 and 0.
TEST(WAFrame, OverlayPictureAndItsDimensionLevels)
{
    AluWindow w;
    w.Frame->TimerDefinePrice();
    int32_t levels[2] = {-1, -1};
    w.Frame->CalcOverlaySizeLevels(levels);
    EXPECT_GT(levels[0], 0);
    EXPECT_GT(levels[1], 0);
    vh::gdi::RecordingDeviceContext plain;
    w.Frame->DrawOverlayPicture(plain);
    EXPECT_FALSE(plain.callsNamed(QStringLiteral("TextOut")).empty());

    TDrawParams params;
    params.Flags = 0;
    w.Frame->DrawParams = &params;
    w.Frame->CalcOverlaySizeLevels(levels);
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[1], 0);
    vh::gdi::RecordingDeviceContext overlaysOnly;
    w.Frame->DrawOverlayPicture(overlaysOnly);
    EXPECT_TRUE(overlaysOnly.callsNamed(QStringLiteral("TextOut")).empty());
    EXPECT_FALSE(overlaysOnly.calls().empty());

    // No overlay point (every bar without neighbours): nothing drawn, no levels.
    w.Frame->DrawParams = nullptr;
    for (TImpost *bar : w.Frame->Bars)
        bar->Links.NeighbourB = nullptr;
    vh::gdi::RecordingDeviceContext none;
    w.Frame->DrawOverlayPicture(none);
    EXPECT_TRUE(none.calls().empty());
    w.Frame->CalcOverlaySizeLevels(levels);
    EXPECT_EQ(levels[0], 0);
    EXPECT_EQ(levels[1], 0);
}

namespace {

// The lines of a material slot with that purpose.
std::vector<const TWorkLine *> AluSlotLines(const TMainFrame &frame, TMainFrame::TMaterialSlot slot,
                                            const QString &purpose)
{
    std::vector<const TWorkLine *> found;
    for (const TWorkLine &line : frame.Materials[slot])
        if (line.Purpose == purpose)
            found.push_back(&line);
    return found;
}

// Every painting surcharge asked for, answered with 5 on both sums.
struct SurchargeCalls {
    std::vector<std::pair<int32_t, double>> Calls; // element, length
    SurchargeCalls()
    {
        PaintSurcharge = [this](int32_t elemId, double amount, uint8_t, char, double &dealer, double &sale, int32_t,
                                int32_t) {
            Calls.emplace_back(elemId, amount);
            dealer = sale = 5;
            return true;
        };
    }
    ~SurchargeCalls() { PaintSurcharge = nullptr; }
};

} // namespace

// An overlay line: its quantity truncated, the surcharge on the whole millimetres, the colour
// text unless "@@"; a bar without an overlay gets no line and is named once.
TEST(WAFrameMaterials, OverlayLinesColourAndSurcharge)
{
    AluWindow w;
    SurchargeCalls surcharge;
    w.Frame->TimerDefinePrice();
    w.Hardware.ProfilePrices[201] = 1;
    TWAImpost &first = *AsWoodAlu(w.Frame->Bars[0]);
    TWAImpost &second = *AsWoodAlu(w.Frame->Bars[1]);
    first.OverlayLength = 1234.7;
    first.OverlayColor = QStringLiteral("RAL 9016@@");
    second.OverlayColor = QStringLiteral("@@");
    // A bar whose overlay was not chosen.
    TWAImpost &last = *AsWoodAlu(w.Frame->Bars.last());
    last.OverlayId = 0;
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    double purchase = 0, sale = 0;
    // The timer's own pass would choose again: the lines are asked for directly.
    std::vector<TWorkLine> lines;
    QStringList warnings;
    w.Frame->CollectOverlays(lines, purchase, sale, false, warnings);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].ElemId, first.OverlayId);
    EXPECT_EQ(lines[0].Quantity, 1234);
    EXPECT_DOUBLE_EQ(lines[0].ExactLength, 1234.7);
    EXPECT_EQ(lines[0].Color, QStringLiteral("RAL 9016@@"));
    EXPECT_EQ(lines[0].Owner, &first);
    ASSERT_FALSE(surcharge.Calls.empty());
    EXPECT_EQ(surcharge.Calls[0], std::make_pair(first.OverlayId, 1234.0));
    EXPECT_EQ(surcharge.Calls.size(), 1u); // none for the bars of "@@"
    EXPECT_TRUE(lines[1].Color.isEmpty());
    EXPECT_DOUBLE_EQ(lines[0].Sale, (first.OverlayId == 201 ? 1234.0 : 0.0) + 5);
    EXPECT_NEAR(lines[0].Angle1, 45, 1e-4);
    for (const TWorkLine &line : lines)
        EXPECT_NE(line.ElemId, 0);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], QStringLiteral("Для бруса № 4 не подобрана накладка."));

    // Through the slot the warnings come as one message.
    w.Frame->CalcExtraProfiles(purchase, sale, false, false);
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(AluSlotLines(*w.Frame, TMainFrame::ExtraProfileSlot, QStringLiteral("WANK")).size(), 3u);
}

// Fixings by bar kind, accessories of imposts (twice CNT) and of frame bars (every element not
// switched off), gaskets of frame bars and imposts only.
TEST(WAFrameMaterials, FixingsAccessoriesAndGaskets)
{
    AluWindow w;
    TImpost *mullion = w.AddImpost(true, true);
    ASSERT_NE(mullion, nullptr);
    TWAFrame *sash = w.AddSash(false);
    ASSERT_NE(sash, nullptr);
    w.Frame->TimerDefinePrice();
    auto &irons = w.Data.Lookup.IronLists;
    irons[{201, QStringLiteral("WAKL"), QStringLiteral("R")}] = {{.IronId = 901, .Cnt = 1}};
    irons[{501, QStringLiteral("WAKL"), QStringLiteral("R")}] = {{.IronId = 901, .Cnt = 1}};
    irons[{201, QStringLiteral("WAKL"), QStringLiteral("S")}] = {{.IronId = 902, .Cnt = 1}};
    irons[{202, QStringLiteral("WAKL"), QStringLiteral("I")}] = {{.IronId = 903, .Cnt = 1}};
    irons[{202, QStringLiteral("WAST"), QString()}] = {{.IronId = 910, .Cnt = 2}};
    irons[{201, QStringLiteral("WAVS"), QString()}] = {
        {.IronId = 921, .Cnt = 1}, {.IronId = 922, .Cnt = 3}, {.IronId = 923, .Cnt = 2}};
    irons[{101, QStringLiteral("UPLT"), QStringLiteral("H")}] = {{.IronId = 930, .Cnt = 2}};
    const ParamScope<double> steps[] = {{WA_R_STP, 500}, {WA_S_STP, 500}, {WA_I_STPV, 500}, {WA_I_STPH, 500}};
    for (TMainFrame *f : {static_cast<TMainFrame *>(w.Frame.get()), static_cast<TMainFrame *>(sash)})
        for (TImpost *bar : f->Bars) {
            TWAImpost *wa = AsWoodAlu(bar);
            wa->HorLineCount = wa->VerLineCount = 1;
        }
    TImpost *left = w.Frame->Bars[0];
    // The second accessory of the first frame bar switched off.
    TWorkElem key{.Frame = w.Frame.get(),
                  .Owner = left,
                  .ElemId = 922,
                  .Kind = WorkElemKind::StripConnector,
                  .Extra = 0,
                  .Excluded = 1};
    w.Frame->WorkElemOverride(&key, TOverrideMode::Store);

    double purchase = 0, sale = 0;
    std::vector<TWorkLine> lines;
    w.Frame->CollectOverlayFixings(lines, purchase, sale, false);
    for (const TWorkLine &line : lines)
        EXPECT_EQ(line.ElemId, line.Owner == mullion ? 903 : 901);
    EXPECT_EQ(lines.size(), 5u);
    lines.clear();
    sash->CollectOverlayFixings(lines, purchase, sale, false);
    ASSERT_FALSE(lines.empty());
    for (const TWorkLine &line : lines)
        EXPECT_EQ(line.ElemId, 902);

    lines.clear();
    w.Frame->CollectOverlayAccessories(lines, purchase, sale, false);
    int wavsOfLeft = 0, wast = 0;
    for (const TWorkLine &line : lines) {
        if (line.Purpose == QStringLiteral("WAST")) {
            ++wast;
            EXPECT_EQ(line.Quantity, 4);
            EXPECT_EQ(line.Owner, mullion);
        }
        if (line.Purpose == QStringLiteral("WAVS") && line.Owner == left) {
            ++wavsOfLeft;
            EXPECT_NE(line.ElemId, 922);
        }
    }
    EXPECT_EQ(wast, 1);
    EXPECT_EQ(wavsOfLeft, 2);
    lines.clear();
    w.Frame->CollectOverlayAccessories(lines, purchase, sale, true); // take-all
    wavsOfLeft = 0;
    for (const TWorkLine &line : lines)
        wavsOfLeft += line.Purpose == QStringLiteral("WAVS") && line.Owner == left;
    EXPECT_EQ(wavsOfLeft, 3);

    lines.clear();
    w.Frame->CollectOverlayGaskets(lines, purchase, sale, false);
    ASSERT_FALSE(lines.empty());
    for (const TWorkLine &line : lines) {
        const auto *bar = static_cast<const TImpost *>(line.Owner);
        double noSash = 0, withSash = 0, above = 0;
        const_cast<TImpost *>(bar)->SideLengthsBySash(noSash, withSash, above);
        EXPECT_EQ(line.Quantity, static_cast<int32_t>(2 * noSash));
        EXPECT_EQ(line.ElemId, 930);
    }
    lines.clear();
    sash->CollectOverlayGaskets(lines, purchase, sale, false);
    EXPECT_TRUE(lines.empty());
}

// Three collinear decorative segments of one width in the opening, two-sided: the wooden inside
// face once for the merged line, the aluminium outside face once per segment.
TEST(WAFrameMaterials, DecorativeFacesInsidePerLineOutsidePerSegment)
{
    AluWindow w;
    TWAFrame &f = *w.Frame;
    for (const double x : {100.0, 300.0, 500.0}) {
        auto made = TDImpost::Create(&f, TDImpost::DecorRole, f.ProfSysId, f.FrameColorId, TDecorSide::Both);
        TDImpost *bar = made.get();
        f.Bars.append(std::move(made));
        const TGeoPoint b{x, 300}, e{x + 200, 300};
        SetStraight(*bar, b, e, {b.X, 290}, {b.X, 310}, {e.X, 310}, {e.X, 290});
        bar->IsDecor = 1;
        bar->Width = 20;
        bar->OutProf.ID = 600;
        bar->InProf.ID = 601;
    }
    f.RebuildPlanes();
    ASSERT_EQ(f.CollectOpeningDecorBars().size(), 3);
    double purchase = 0, sale = 0;
    f.CalcExtraProfiles(purchase, sale, false, false);
    int outside = 0, inside = 0;
    for (const TWorkLine &line : f.Materials[TMainFrame::ExtraProfileSlot]) {
        outside += line.ElemId == 600;
        inside += line.ElemId == 601;
    }
    EXPECT_EQ(outside, 3);
    EXPECT_EQ(inside, 1);
}

// A stulp leaf beside a turn sash adds one overlay line of the shared bar's stulp element, with
// no owner; the turn sash does not.
TEST(WAFrameMaterials, StulpLeafAddsTheStulpOverlay)
{
    AluWindow w;
    TImpost *mullion = w.AddImpost(true, true);
    ASSERT_NE(mullion, nullptr);
    TWAFrame *turn = w.AddSash(true);
    ASSERT_NE(turn, nullptr);
    TImpost *turnBar = nullptr;
    for (TImpost *bar : turn->Bars)
        if (bar->ParentBars.contains(mullion))
            turnBar = bar;
    ASSERT_NE(turnBar, nullptr);
    turnBar->Fittings.append(std::make_unique<TFittings>(turnBar))->MarkerKind = TFittings::Handle;
    w.Select(false);
    TWAFrame *leaf = AsWoodAluFrame(w.Frame->AddSash(TFrameKind::StulpR, TOpeningType::WindowSash, QString(), 0));
    ASSERT_NE(leaf, nullptr);
    w.Frame->TimerDefinePrice();
    w.Data.Lookup.IronLists[{mullion->ProfId, QStringLiteral("WANK"), QStringLiteral("S")}] = {
        {.IronId = 950, .Cnt = 1}};
    AsWoodAlu(mullion)->OverlayColor = QStringLiteral("RAL 7016@@");
    for (TWAFrame *sash : {leaf, turn}) {
        SCOPED_TRACE(sash == leaf ? "leaf" : "turn");
        std::vector<TWorkLine> lines;
        QStringList warnings;
        double purchase = 0, sale = 0;
        sash->CollectOverlays(lines, purchase, sale, false, warnings);
        int stulp = 0;
        for (const TWorkLine &line : lines)
            if (line.ElemId == 950) {
                ++stulp;
                EXPECT_EQ(line.Owner, nullptr);
                EXPECT_EQ(line.Quantity, static_cast<int32_t>(AsWoodAlu(mullion)->OverlayLength));
                EXPECT_EQ(line.Color, QStringLiteral("RAL 7016@@"));
                EXPECT_EQ(line.Group, sash == leaf ? 2 : 1);
            }
        EXPECT_EQ(stulp, sash == leaf ? 1 : 0);
    }
}
