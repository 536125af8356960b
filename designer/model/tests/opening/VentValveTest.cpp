#include "designer/model/opening/VentValve.h"
#include "designer/model/opening/VentValveFactory.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

namespace {

using vh::gdi::RGB;
using vh::gdi::TRect;

// The rectangle frame at 1 mm per unit. The bottom bar runs from b1 (0, 600) to e2 (1000, 600);
// the left one from b1 (0, 0) to e2 (0, 600) with b2 right of b1; the right one with b2 left of
// b1, so its valves grow toward smaller x. A sash along the left bar has a bar whose overlap edge
// runs from (50, 100) to (50, 500) with b2 at x = 120.
struct MeasuredValveFrame : RectangleFrame {
    TMainFrame *Sash = nullptr;
    TImpost *SashBar = nullptr;

    MeasuredValveFrame()
    {
        Bottom->PosFlags = PosFlag::Bottom | PosFlag::Horizontal;
        Left->PosFlags = PosFlag::Left | PosFlag::Vertical;
        Right->PosFlags = PosFlag::Right | PosFlag::Vertical;
        for (TImpost *bar : Frame.Bars)
            bar->Scale = 1;
        Sash = Frame.Sashes.append(std::make_unique<TMainFrame>());
        Sash->ParentFrame = &Frame;
        Sash->Scale = 1;
        Sash->OVBase = &Lookup;
        SashBar = Sash->Bars.append(TImpost::CreateByProfile(Sash, 3, 1, 0));
        SetStraight(*SashBar, {90, 90}, {90, 510}, {60, 60}, {120, 120}, {120, 480}, {60, 540});
        SashBar->OverlapB2 = {50, 100};
        SashBar->OverlapE1 = {50, 500};
        SashBar->Scale = 1;
        SashBar->ParentBars = {Left};
        Left->SashBars = {SashBar};
    }

    // A valve of the frame's list; valid tells whether it was accepted.
    TVentValve *Add(TImpost *bar, double length, double offset, bool &valid, TImpost *align = nullptr,
                    int32_t available = 0)
    {
        auto valve = std::make_unique<TVentValve>(bar, 0, &Frame.VentValves, (bar->PosFlags & PosFlag::Horizontal) != 0,
                                                  length, 20, offset, valid, 0, 0, align, available);
        return valid ? Frame.VentValves.append(std::move(valve)) : nullptr;
    }
};

} // namespace

// The rectangle from the bar, the size and the offset: centred on the bar's middle for offset 0,
// else from b1 along the bar (from e2 on a bar whose b2 lies left of b1); along a sash bar,
// centred on or measured from its overlap edge and moved onto the sash bar's b2.
TEST(VentValve, RectangleFromBarSizeAndOffset)
{
    enum class Bar { Bottom, Left, Right, LeftAlongSash };
    const struct {
        const char *name;
        Bar bar;
        double length;
        double offset;
        TRect rect;
    } cases[] = {
        {"bottom, centred", Bar::Bottom, 400, 0, {300, 580, 700, 600}},
        {"bottom, 100 from b1", Bar::Bottom, 400, 100, {100, 580, 500, 600}},
        {"left, centred", Bar::Left, 350, 0, {0, 125, 20, 475}},
        {"left, 40 from b1", Bar::Left, 350, 40, {0, 40, 20, 390}},
        {"right, b2 left of b1: from e2 toward smaller x", Bar::Right, 350, 40, {980, 40, 1000, 390}},
        {"along the sash bar, centred", Bar::LeftAlongSash, 200, 0, {120, 200, 140, 400}},
        {"along the sash bar, 50 from its start", Bar::LeftAlongSash, 200, 50, {120, 150, 140, 350}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MeasuredValveFrame f;
        TImpost *bar = c.bar == Bar::Bottom ? f.Bottom : c.bar == Bar::Right ? f.Right : f.Left;
        bool valid = false;
        TVentValve *valve = f.Add(bar, c.length, c.offset, valid, c.bar == Bar::LeftAlongSash ? f.SashBar : nullptr);
        ASSERT_TRUE(valid);
        EXPECT_EQ(valve->GetRect(), c.rect);
        EXPECT_EQ(valve->Flipped, c.bar == Bar::Right);
    }
}

// A valve that overlaps another of the list is refused; one sharing an edge, or an edited valve
// measured again in its own place, is not. The first valve stands at 100 .. 500 on the bottom bar.
TEST(VentValve, OverlapWithOtherValvesOfTheList)
{
    const struct {
        const char *name;
        double length;
        double offset;
        bool valid;
    } cases[] = {
        {"overlapping by 100", 400, 400, false},     {"one shared edge after it", 400, 500, true},
        {"one shared edge before it", 50, 50, true}, {"apart", 400, 600, true},
        {"centred inside it", 100, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MeasuredValveFrame f;
        bool valid = false;
        f.Add(f.Bottom, 400, 100, valid);
        ASSERT_TRUE(valid);
        f.Add(f.Bottom, c.length, c.offset, valid);
        EXPECT_EQ(valid, c.valid);
        EXPECT_EQ(f.Frame.VentValves.size(), c.valid ? 2 : 1);
    }
    MeasuredValveFrame f;
    bool valid = false;
    f.Add(f.Bottom, 400, 100, valid);
    TVentValve *second = f.Add(f.Bottom, 400, 500, valid);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->CalcRect()) << "a valve does not overlap itself";
    second->Offset = 450;
    EXPECT_FALSE(second->CalcRect());
}

// The fill of a colour value (red in the low byte), the selected fill a quarter darker; 0 is
// light grey. A profile's VEVA_COLOR sets it; a profile without one keeps the fill.
TEST(VentValve, FillColours)
{
    const struct {
        const char *name;
        vh::gdi::Color color;
        vh::gdi::Color fill;
        vh::gdi::Color selected;
    } cases[] = {
        {"0: light grey", 0, RGB(200, 200, 200), RGB(150, 150, 150)},
        {"red", RGB(255, 0, 0), RGB(255, 0, 0), RGB(191, 0, 0)},
        {"mixed", RGB(10, 100, 201), RGB(10, 100, 201), RGB(7, 75, 151)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVentValve valve(nullptr, TRect{});
        valve.SetColor(c.color);
        EXPECT_EQ(valve.Fill, vh::gdi::Brush::solid(c.fill));
        EXPECT_EQ(valve.SelectedFill, vh::gdi::Brush::solid(c.selected));
    }

    MeasuredValveFrame f;
    FakeHardwareLookup hardware;
    f.Bottom->FurDM = &hardware;
    hardware.ValveColors[930] = int32_t(RGB(0, 0, 255));
    bool valid = false;
    TVentValve *valve = f.Add(f.Bottom, 400, 0, valid);
    EXPECT_EQ(valve->Fill, vh::gdi::Brush::solid(RGB(200, 200, 200))) << "a new valve is light grey";
    valve->SetProfile(931);
    EXPECT_EQ(valve->ProfId, 931);
    EXPECT_EQ(valve->Fill, vh::gdi::Brush::solid(RGB(200, 200, 200)));
    valve->SetProfile(930);
    EXPECT_EQ(valve->Fill, vh::gdi::Brush::solid(RGB(0, 0, 255)));
}

// The centre's distance from the start of the span, and from its end when the centre lies past
// the middle; both 0 for a centred valve. The span is the length handed over, else the sash
// bar's overlap edge, else the bar's side.
TEST(VentValve, DistancesFromTheEndsOfTheSpan)
{
    const struct {
        const char *name;
        double offset;
        int32_t available;
        bool alongSash;
        double centre;
        double end;
    } cases[] = {
        {"centred", 0, 1000, false, 0, 0},
        {"near the start", 100, 1000, false, 200, 0},
        {"centre exactly in the middle", 400, 1000, false, 500, 0},
        {"past the middle", 600, 1000, false, 700, 300},
        {"the bar's side as span", 600, 0, false, 700, 300},
        {"the sash bar's edge as span", 200, 0, true, 300, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MeasuredValveFrame f;
        bool valid = false;
        TImpost *bar = c.alongSash ? f.Left : f.Bottom;
        TVentValve *valve = f.Add(bar, 200, c.offset, valid, c.alongSash ? f.SashBar : nullptr, c.available);
        ASSERT_TRUE(valid);
        EXPECT_DOUBLE_EQ(valve->GetCentreDistance(), c.centre);
        EXPECT_DOUBLE_EQ(valve->GetEndDistance(), c.end);
    }
}

// The running number of the sash the valve is measured along; -1 for a frame valve.
TEST(VentValve, SashNumber)
{
    MeasuredValveFrame f;
    f.Frame.Sashes.append(std::make_unique<TMainFrame>())->ParentFrame = &f.Frame;
    bool valid = false;
    EXPECT_EQ(f.Add(f.Left, 100, 0, valid, f.SashBar)->GetSashNumber(), 1);
    EXPECT_EQ(f.Add(f.Bottom, 100, 0, valid)->GetSashNumber(), -1);
    TVentValve stray(f.Bottom, 0, nullptr, true, 100, 20, 0, valid, 0, 0, f.Sash->ParentFrame->Bars[0], 0);
    EXPECT_EQ(stray.GetSashNumber(), -1) << "a bar of no sash";
}

// Mirroring in the vertical line x = 500: a vertical valve turns to the other side of its bar and
// keeps its offset; a horizontal one with an offset measures it again from the bar's b1 and writes
// it to its additional item; a centred one writes nothing.
TEST(VentValve, Mirror)
{
    FakeAdditionalItems items;
    const TGeoLine axis{1, 0, -500};
    const TGeoPoint across{1, 0};
    {
        MeasuredValveFrame f;
        bool valid = false;
        TVentValve *valve = f.Add(f.Left, 350, 40, valid);
        valve->SetDopId(7);
        valve->Mirror(across, axis);
        EXPECT_TRUE(valve->Flipped);
        EXPECT_EQ(valve->GetRect(), (TRect{980, 40, 1000, 390}));
        EXPECT_DOUBLE_EQ(valve->Offset, 40);
        EXPECT_TRUE(items.ValveFroms.empty());
    }
    for (const double offset : {100.0, 0.0}) {
        SCOPED_TRACE(offset);
        items.ValveFroms.clear();
        MeasuredValveFrame f;
        bool valid = false;
        TVentValve *valve = f.Add(f.Bottom, 400, offset, valid);
        valve->SetDopId(7);
        valve->Mirror(across, axis);
        if (offset == 0) {
            EXPECT_EQ(valve->GetRect(), (TRect{300, 580, 700, 600}));
            EXPECT_TRUE(items.ValveFroms.empty());
            continue;
        }
        EXPECT_EQ(valve->GetRect(), (TRect{500, 580, 900, 600}));
        EXPECT_DOUBLE_EQ(valve->Offset, 500);
        EXPECT_EQ(valve->Corners[0].X, 500) << "p1 is the start corner again";
        EXPECT_EQ(items.ValveFroms, (std::vector<std::pair<int32_t, int32_t>>{{7, 500}}));
    }
}

// The frame's rescaling measures its valves again at the new scale.
TEST(VentValve, FollowsTheFramesScale)
{
    MeasuredValveFrame f;
    bool valid = false;
    TVentValve *valve = f.Add(f.Bottom, 400, 100, valid);
    f.Frame.SetScale({0, 0}, 2, false);
    EXPECT_DOUBLE_EQ(valve->Scale, 2);
    EXPECT_EQ(valve->GetRect(), (TRect{50, 290, 250, 300}));
}

// The filled rectangle, its outline (dotted blue when selected) and three S marks of two arcs each,
// spread along the valve.
TEST(VentValve, Drawing)
{
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        MeasuredValveFrame f;
        bool valid = false;
        TVentValve *valve = f.Add(f.Bottom, 400, 100, valid); // 100 .. 500, 580 .. 600
        valve->Selected = selected;
        vh::gdi::RecordingDeviceContext dc;
        valve->Draw(dc);
        const auto fills = dc.callsNamed(QStringLiteral("FillRect"));
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0]->brush, selected ? valve->SelectedFill : valve->Fill);
        const auto outline = dc.callsNamed(QStringLiteral("Polyline"));
        ASSERT_EQ(outline.size(), 1u);
        EXPECT_EQ(outline[0]->state.pen, selected ? vh::gdi::Pen::dotted(16711680) : vh::gdi::Pen::solid(0));
        const auto arcs = dc.callsNamed(QStringLiteral("Arc"));
        ASSERT_EQ(arcs.size(), 6u);
        // Marks at x = 200, 300, 400 on the middle line y = 590: w = 20, h = 6.
        for (int mark = 0; mark < 3; ++mark) {
            const int x = 200 + 100 * mark;
            EXPECT_EQ(arcs[2 * mark]->args[0], x - 20);
            EXPECT_EQ(arcs[2 * mark]->args[1], 584);
            EXPECT_EQ(arcs[2 * mark + 1]->args[3], 596);
        }
    }
}

// The designer's factory makes measured valves, and none where a valve of the list stands.
TEST(VentValve, FactoryMakesMeasuredValves)
{
    MeasuredValveFrame f;
    const TVentValveArgs args{
        .Bar = f.Bottom, .List = &f.Frame.VentValves, .Horizontal = true, .Length = 400, .Width = 20, .From = 100};
    std::unique_ptr<TVentValve> valve = VentValveFactory(args);
    ASSERT_TRUE(valve);
    EXPECT_EQ(valve->GetRect(), (TRect{100, 580, 500, 600}));
    f.Frame.VentValves.append(std::move(valve));
    EXPECT_FALSE(VentValveFactory(args));
}
