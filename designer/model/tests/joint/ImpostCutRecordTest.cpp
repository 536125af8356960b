/*
 * Checks the cut record filled for single bars of a fixture window: lengths, flags, connectors,
 * holes, valves, operations and handle data. Each test builds a fresh CutFixture, changes the few
 * fields its case depends on and then fills the entry, so a change must come before the fill and
 * nothing carries over between tests. Expected positions are written as the raw distance followed
 * by the allowances added to it.
 */
#include "designer/model/tests/CutRecordTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A failure is reported at a line in here, not at the call, so the printed values have to tell
// which hole it was.
void ExpectHole(const TCutHole &actual, uint8_t sides, double pos, double width, int32_t connector, double angle)
{
    EXPECT_EQ(actual.Sides, sides);
    EXPECT_NEAR(actual.Pos, pos, 1e-9);
    EXPECT_NEAR(actual.Width, width, 1e-9);
    EXPECT_EQ(actual.Connector, connector);
    EXPECT_NEAR(actual.Angle, angle, 1e-9);
}

} // namespace

TEST(ImpostCutRecord, MullionRecordAndSideEntries)
{
    CutFixture f;
    f.Mullion->ColorMode = 1;
    f.Lookup.Irons[{f.Mullion->ProfId, QStringLiteral("IRON"), QString()}] = 950;
    const TCutBar out = f.Fill(f.Mullion);
    const TCutRecord &r = out.Record;

    EXPECT_EQ(r.Length, 600);
    EXPECT_EQ(r.WoodFrameWidth, 0);
    EXPECT_EQ(r.ProfId, 115);
    EXPECT_EQ(r.Flags, 1 | 2 | 128); // square ends, an impost
    EXPECT_EQ(r.HandleOffset, 0);
    EXPECT_EQ(r.IronLength, 480 - 6 - 5); // connector 601 at b, 602 has no width: the default
    EXPECT_EQ(r.IronId, 950);
    EXPECT_TRUE(r.FreeHandles.isEmpty());
    EXPECT_EQ(r.DrainageMode, 1);
    EXPECT_EQ(r.FrameOption, 0);
    EXPECT_EQ(r.FirstPass, 1);
    EXPECT_EQ(r.ZT, 'T');
    EXPECT_EQ(r.PaintFlags, 1);
    EXPECT_EQ(r.ConnectorB, 601);
    EXPECT_EQ(r.ConnectorE, 602);
    EXPECT_EQ(r.CoverStrip, 0);
    EXPECT_EQ(r.FreeSpanSet, 0);
    EXPECT_EQ(r.WinTp, 0);
    EXPECT_EQ(r.LockElemId, -1); // the door sash's lookup found no lock: its -1 is kept
    EXPECT_EQ(r.SashBarMeasure, 0);
    EXPECT_TRUE(r.Valves.isEmpty());
    EXPECT_EQ(r.ProfBegin1, 113);
    EXPECT_EQ(r.ProfEnd1, 114);
    EXPECT_EQ(r.ProfBegin2, 0);
    EXPECT_EQ(r.ProfEnd2, 0);
    EXPECT_TRUE(r.Operations.isEmpty());
    EXPECT_EQ(r.HandleHeight, 0);

    // Measured from 30 above the top bar's axis, each position with the connector allowance 2.
    ASSERT_EQ(r.Holes.size(), 3);
    // The width starts at 80 and grows by 10 for each side counted: 90 at the two end bars, 100 at
    // the transom. The holes come in order along the bar, at -28, 302 and 572.
    ExpectHole(r.Holes[0], 0, -30 + 2, 80 + 10, 801, 135);    // the top bar, section L
    ExpectHole(r.Holes[1], 2, 300 + 2, 80 + 2 * 10, 802, 90); // the transom: the left opening
    ExpectHole(r.Holes[2], 2, 570 + 2, 80 + 10, 803, 135);    // the bottom bar: its sash side cleared

    // Values and Ptrs run in parallel: entry i of one belongs to entry i of the other, so sash 1
    // has its handle at 252.
    EXPECT_EQ(out.Handles.Values, QVector<double>({250 + 2}));
    EXPECT_EQ(out.Handles.Ptrs, QVector<int32_t>({1}));
    EXPECT_EQ(out.Sashes.Values, QVector<double>({0}));
    EXPECT_EQ(out.Sashes.Ptrs, QVector<int32_t>({1}));
    EXPECT_NEAR(out.Angle1, 90, 1e-9);
    EXPECT_NEAR(out.Angle2, 90, 1e-9);
    EXPECT_EQ(out.Arc.Radius, 0);
    EXPECT_EQ(out.Arc.Chord, 0);
}

TEST(ImpostCutRecord, FrameBarWithOneMullionGetsExactlyItsHole)
{
    CutFixture f;
    const TCutBar out = f.Fill(f.Top);
    const TCutRecord &r = out.Record;
    // Measured from the left: the e end is the first, with its weld allowance 2 and burn-off 3.
    ASSERT_EQ(r.Holes.size(), 1);
    // The hole lies at 505. It carries 601, the mullion's connector at b, as the mullion's first
    // hole carries the top bar's 801: the two records name each other's connector.
    ExpectHole(r.Holes[0], 3, 500 + 2 + 3, 80 + 2 * 10, 601, 90);
    EXPECT_EQ(r.Flags, 8 | 64 | 128); // mitred ends, a horizontal top frame bar
    EXPECT_EQ(r.ConnectorB, 801);
    EXPECT_EQ(r.ConnectorE, 0);
    EXPECT_EQ(r.IronLength, 1000 - 20 - 8);
    EXPECT_EQ(r.ProfBegin1, 112);
    EXPECT_EQ(r.ProfEnd1, 111);
    ASSERT_EQ(r.Valves.size(), 1);
    EXPECT_EQ(r.Valves[0].ProfId, 900);
    // The valve takes only the allowance 2 and comes to 222, without the burn-off 3 that the hole
    // gets.
    EXPECT_NEAR(r.Valves[0].Pos, 220 + 2, 1e-9);
    EXPECT_EQ(r.LockElemId, 0); // no sash rests on it: no lookup
    EXPECT_EQ(out.Handles.Count(), 0);
    EXPECT_NEAR(out.Angle1, 135, 1e-9);
    EXPECT_NEAR(out.Angle2, 135, 1e-9);
}

TEST(ImpostCutRecord, ManualOperationsOutsideTheMeasuringSegmentAreLeftOut)
{
    CutFixture f;
    const TCutRecord r = f.Fill(f.Bottom).Record;
    ASSERT_EQ(r.Operations.size(), 2);
    EXPECT_NEAR(r.Operations[0].Pos, 160 + 2 + 3, 1e-9);
    // The codes are checked besides the count, so dropping the wrong operation cannot pass.
    EXPECT_EQ(r.Operations[0].Code, QStringLiteral("OP1"));
    EXPECT_NEAR(r.Operations[1].Pos, 900 + 2 + 3, 1e-9);
    EXPECT_EQ(r.Operations[1].Code, QStringLiteral("OP3"));
}

TEST(ImpostCutRecord, RefusalsLeaveTheEntryUntouched)
{
    struct Case {
        const char *name;
        std::function<void(CutFixture &)> setup;
        // True where the cause lies in the frame and so stops all its bars; false where only the
        // mullion is affected, and the other bars are then skipped, not expected to succeed.
        bool everyBar;
    } cases[] = {
        {"a slanted bar", [](CutFixture &f) { f.Mullion->PosFlags = 0; }, false},
        {"non-standard production 2", [](CutFixture &f) { f.Frame.NonStdFlags = 2; }, true},
        {"non-standard production 4", [](CutFixture &f) { f.Frame.NonStdFlags = 4 | 1; }, true},
        {"free handles on both sides of the mullion",
         [](CutFixture &f) {
             // One sash bar on each side of the mullion's axis at x = 500. The second has
             // ModeMiddle, so that mode has to count as freely placed too for the refusal to come.
             f.AddSashBar(f.AddSash(f.LeftTop, TOpeningType::WindowSash), f.Mullion, TFittings::ModeFree, {460, 200},
                          {460, 60});
             f.AddSashBar(f.Sash, f.Mullion, TFittings::ModeMiddle, {540, 200}, {540, 60});
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CutFixture f;
        c.setup(f);
        for (TImpost *bar : f.Frame.Bars) {
            if (bar != f.Mullion && !c.everyBar)
                continue;
            TCutBar out;
            out.Record.Length = 7;
            out.Angle1 = 7;
            PosListAdd(&out.Sashes, 7, 7);
            EXPECT_FALSE(bar->FillCutRecord(out));
            EXPECT_EQ(out.Record.Length, 7);
            // A successful fill sets FirstPass to 1, so 0 shows that nothing was written. The 7s
            // are markers: the list must be neither cleared nor added to.
            EXPECT_EQ(out.Record.FirstPass, 0);
            EXPECT_EQ(out.Angle1, 7);
            EXPECT_EQ(out.Sashes.Ptrs, QVector<int32_t>({7}));
        }
    }
}

TEST(ImpostCutRecord, ImpostWithoutAbuttingBarsHasTwoHoles)
{
    CutFixture f;
    // Only the transom's hole at 302 depends on this list. The holes at the mullion's two ends
    // remain, at the same positions as with the transom.
    f.Mullion->Links.Abutting.clear();
    const TCutRecord r = f.Fill(f.Mullion).Record;
    ASSERT_EQ(r.Holes.size(), 2);
    EXPECT_NEAR(r.Holes[0].Pos, -28, 1e-9);
    EXPECT_NEAR(r.Holes[1].Pos, 572, 1e-9);
}

TEST(ImpostCutRecord, FreeHandleSashOnOneSideGivesLimitsAndItsNumberOnly)
{
    CutFixture f;
    // A second sash left of the mullion with a freely placed handle; edge points 100 and 500.
    TMainFrame *left = f.AddSash(f.LeftTop, TOpeningType::WindowSash);
    // The edge point at y = 500 is passed before the one at 100, yet the near limit must be 102
    // and the far one 502.
    f.AddSashBar(left, f.Mullion, TFittings::ModeFree, {460, 200}, {460, 60}, {460, 500}, {460, 100});
    const TCutBar out = f.Fill(f.Mullion);
    const TCutRecord &r = out.Record;
    EXPECT_EQ(r.Flags & 16, 16);
    ASSERT_EQ(r.FreeHandles.size(), 1);
    EXPECT_NEAR(r.FreeHandles[0].NearLimit, 100 + 2, 1e-9);
    EXPECT_NEAR(r.FreeHandles[0].FarLimit, 500 + 2, 1e-9);
    EXPECT_EQ(r.FreeHandles[0].SashSide, 0); // left of the mullion
    EXPECT_EQ(out.Sashes.Ptrs, QVector<int32_t>({2}));
    // Without a free handle every sash of the tree is listed, each with 0.
    left->Bars.clear();
    const TCutBar all = f.Fill(f.Mullion);
    EXPECT_EQ(all.Sashes.Ptrs, QVector<int32_t>({1, 2}));
    EXPECT_EQ(all.Sashes.Values, QVector<double>({0, 0}));
}

TEST(ImpostCutRecord, LastFixedHandleMarkerGivesTheOffset)
{
    CutFixture f;
    f.Frame.ReverseHandle = 1;
    f.AddMarker(*f.Mullion, TFittings::ModeFixed, {500, 200});
    // The later marker decides: its 250 gives 253, where the first would give 203.
    f.AddMarker(*f.Mullion, TFittings::ModeFixed, {500, 250});
    const TCutRecord r = f.Fill(f.Mullion).Record;
    EXPECT_NEAR(r.HandleOffset, 250 + 0 + 3, 1e-9); // from P1 30 above the top axis: no weld, burn-off 3
    EXPECT_EQ(r.Flags & 32, 32);
    EXPECT_EQ(r.FrameOption, 1);
    EXPECT_EQ(r.HandleHeight, f.Frame.GetHandleMarkerHeight());
    EXPECT_EQ(r.FreeSpanSet, 0);
}

TEST(ImpostCutRecord, HoleWidthByProfileOfTheAbuttingBar)
{
    struct Case {
        const char *name;
        char zt;
        int32_t profType;
        // By the 80 plus 10 per side, section T counts both sides (100), section L one (90) and
        // the additional profile none (80). The last column differs: it stays 100 in those rows
        // and falls to 90 only for profile type 1.
        double first, along, last; // the top bar, the transom, the bottom bar as the mullion sees them
    } cases[] = {
        {"section T", 'T', 4, 100, 100, 100},
        {"section L", 'L', 4, 90, 90, 100},
        {"additional profile", 'L', 2, 80, 80, 100},
        {"frame profile: one overlap at the second end", 'T', 1, 100, 100, 90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CutFixture f;
        for (TImpost *bar : {f.Top, f.Transom, f.Bottom}) {
            bar->Prof.ZT = c.zt;
            bar->ProfType = c.profType;
        }
        const TCutRecord r = f.Fill(f.Mullion).Record;
        ASSERT_EQ(r.Holes.size(), 3);
        EXPECT_EQ(r.Holes[0].Width, c.first);
        EXPECT_EQ(r.Holes[1].Width, c.along);
        EXPECT_EQ(r.Holes[2].Width, c.last);
    }
}

TEST(ImpostCutRecord, SashBarListsTheParentValveAlignedOnIt)
{
    CutFixture f;
    TImpost *bar = f.AddSashBar(f.Sash, f.Mullion, TFittings::ModeFree, {545, 300});
    // The axis runs at x = 545 and the body from 530 to 560. The dimension points set next put the
    // measuring line on the 530 edge, 400 long.
    SetStraight(*bar, {545, 100}, {545, 500}, {530, 100}, {560, 100}, {560, 500}, {530, 500});
    bar->DimPntB = {530, 100};
    bar->DimPntE = {530, 500};
    bar->PosFlags = 1 | 0x10;
    bar->Scale = 1;
    bar->Prof.BURN = 3;
    bar->OVBase = &f.Lookup;
    // The valve is made for the mullion and kept in the main frame's list; AlignImpost is what
    // ties it to the sash bar.
    auto valve = std::make_unique<TVentValve>(f.Mullion, vh::gdi::TRect{});
    valve->ProfId = 901;
    // Corners 0 and 2 are opposite, so the middle lies at y = 210, which is 110 from the edge
    // point at 100.
    valve->Corners[0] = {520, 200};
    valve->Corners[2] = {540, 220};
    valve->AlignImpost = bar;
    f.Frame.VentValves.append(std::move(valve));

    const TCutRecord r = f.Fill(bar).Record;
    ASSERT_EQ(r.Valves.size(), 1);
    EXPECT_EQ(r.Valves[0].ProfId, 901);
    EXPECT_NEAR(r.Valves[0].Pos, 110 + 2, 1e-9); // from the edge point at y = 100, weld allowance 2
    EXPECT_EQ(r.Flags & 4, 4);
    // Its own free handle spans the measuring line.
    EXPECT_EQ(r.FreeSpanSet, 1);
    // The span covers the whole line from 0 to 400, and both ends are shifted by 5.
    EXPECT_NEAR(r.FreeSpanStart, 2 + 3, 1e-9);
    EXPECT_NEAR(r.FreeSpanEnd, 400 + 2 + 3, 1e-9);
}
