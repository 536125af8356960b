#include "designer/ui/design/commands/MeasureLenght.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/WoodFakes.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WSepImpost.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using TSegment = TMeasureLenght::TSegment;

// A tool over an empty construction at 2 mm per drawing unit, with segments the test lays:
// A and B horizontal and 50 units apart, C shifted sideways beyond B's end on B's line, D upright.
struct PickTest : testing::Test {
    PickTest()
    {
        Frame.Scale = 2;
        A = Add({0, 100}, {200, 100});
        B = Add({0, 150}, {200, 150});
        C = Add({400, 150}, {600, 150});
        D = Add({300, 0}, {300, 300});
    }
    const TSegment *Add(TGeoPoint start, TGeoPoint end)
    {
        Tool.Segments.push_back(std::make_unique<TSegment>(TSegment{start, end}));
        return Tool.Segments.back().get();
    }
    void Click(std::initializer_list<std::pair<int, int>> points)
    {
        for (const auto &[x, y] : points)
            Tool.Click(x, y);
    }
    TMainFrame Frame;
    TMeasureLenght Tool{&Frame};
    const TSegment *A, *B, *C, *D;
};

bool SamePick(TGeoPoint p, TGeoPoint q)
{
    return std::fabs(double(p.X - q.X)) < 1e-9 && std::fabs(double(p.Y - q.Y)) < 1e-9;
}

} // namespace

// The picks a series of clicks leaves, and the distance measured perpendicular to the first pick.
TEST_F(PickTest, ClicksPickTwoSegmentsAndMeasurePerpendicularToTheFirst)
{
    const struct {
        const char *name;
        std::vector<std::pair<int, int>> clicks;
        const TSegment *first;
        TGeoPoint firstPoint;
        const TSegment *second;
        TGeoPoint secondPoint;
        std::optional<long double> distance;
    } cases[] = {
        {"empty space", {{500, 500}}, nullptr, {}, nullptr, {}, std::nullopt},
        {"a first pick", {{50, 102}}, A, {50, 100}, nullptr, {}, std::nullopt},
        {"the first segment again", {{50, 102}, {120, 99}}, nullptr, {}, nullptr, {}, std::nullopt},
        {"two parallel sides", {{50, 102}, {120, 149}}, A, {50, 100}, B, {50, 150}, 100},
        {"a parallel segment shifted sideways", {{50, 102}, {500, 151}}, A, {50, 100}, C, {50, 150}, 100},
        {"a segment along the perpendicular", {{50, 102}, {301, 50}}, A, {50, 100}, nullptr, {}, std::nullopt},
        {"a third pick starts anew", {{50, 102}, {120, 149}, {300, 40}}, D, {300, 40}, nullptr, {}, std::nullopt},
        {"a miss keeps the measurement", {{50, 102}, {120, 149}, {800, 800}}, A, {50, 100}, B, {50, 150}, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Tool.First = {};
        Tool.Second = {};
        for (const auto &[x, y] : c.clicks)
            Tool.Click(x, y);
        EXPECT_EQ(Tool.First.Segment, c.first);
        EXPECT_EQ(Tool.Second.Segment, c.second);
        if (c.first) {
            EXPECT_TRUE(SamePick(Tool.First.Point, c.firstPoint));
        }
        if (c.second) {
            EXPECT_TRUE(SamePick(Tool.Second.Point, c.secondPoint));
        }
        EXPECT_EQ(Tool.Distance(), c.distance);
    }
}

// A click within 3 units of an end picks that end, a click further away the foot on the line.
TEST_F(PickTest, AClickNearAnEndSnapsToItAndDrawsACircleThere)
{
    const struct {
        int x, y;
        TGeoPoint point;
        uint8_t atEnd;
    } cases[] = {{198, 101, {200, 100}, 1}, {2, 99, {0, 100}, 1}, {196, 101, {196, 100}, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        Tool.First = {};
        Tool.Click(c.x, c.y);
        ASSERT_EQ(Tool.First.Segment, A);
        EXPECT_TRUE(SamePick(Tool.First.Point, c.point));
        EXPECT_EQ(Tool.First.AtEnd, c.atEnd);
        vh::gdi::RecordingDeviceContext dc;
        Tool.DrawOverlay(dc, false);
        const auto circles = dc.callsNamed(QStringLiteral("Ellipse"));
        const auto lines = dc.callsNamed(QStringLiteral("LineTo"));
        if (c.atEnd) {
            ASSERT_EQ(circles.size(), 1u);
            EXPECT_EQ(circles[0]->args, (std::vector<int>{int(c.point.X) - 3, 97, int(c.point.X) + 3, 103}));
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_TRUE(circles.empty());
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0]->args, (std::vector<int>{200, 100}));
        }
    }
}

// A complete measurement draws both segments, the line between the points and the distance in
// whole millimetres under it; the hovered segment comes in the dash-dot-dot pen.
TEST_F(PickTest, TheOverlayShowsTheDistanceAndTheHoveredSegment)
{
    Frame.Scale = 2.345;
    Click({{50, 102}, {120, 149}});
    Tool.Hover(D, 301, 150);
    vh::gdi::RecordingDeviceContext dc;
    Tool.DrawOverlay(dc, true);

    const auto texts = dc.callsNamed(QStringLiteral("TextOut"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, QStringLiteral("117"));
    EXPECT_EQ(texts[0]->args, (std::vector<int>{50, 125}));
    EXPECT_EQ(texts[0]->state.font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(texts[0]->state.font.height, 20);
    EXPECT_EQ(texts[0]->state.font.weight, 700);
    EXPECT_EQ(texts[0]->state.textAlign, vh::gdi::TA_BOTTOM | vh::gdi::TA_CENTER);
    const auto lines = dc.callsNamed(QStringLiteral("LineTo"));
    ASSERT_EQ(lines.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[size_t(i)]->state.pen, vh::gdi::Pen::solid(vh::gdi::RGB(255, 0, 0), 2));
    EXPECT_EQ(lines[2]->args, (std::vector<int>{50, 150}));
    EXPECT_EQ(lines[3]->state.pen, (vh::gdi::Pen{vh::gdi::PenStyle::DashDotDot, 1, vh::gdi::RGB(255, 0, 0)}));
    EXPECT_EQ(lines[3]->args, (std::vector<int>{300, 300}));

    // Moving off every segment forgets the hovered one.
    Tool.Hover(nullptr, 900, 900);
    EXPECT_EQ(Tool.Hovered, nullptr);
}

// Where segments of all three sources lie under the pointer, a valve wins over a glazing bar and
// a glazing bar over a bar; a segment is hit only within 3 units of it.
TEST_F(PickTest, ValvesAreHitBeforeGlazingBarsAndGlazingBarsBeforeBars)
{
    TVentValve valve(nullptr, {});
    TShpros muntins;
    Tool.Segments.clear();
    const TSegment *bar = Add({0, 100}, {200, 100});
    Tool.Segments.push_back(std::make_unique<TSegment>(TSegment{{0, 101}, {200, 101}, nullptr, &muntins}));
    const TSegment *glazing = Tool.Segments.back().get();
    Tool.Segments.push_back(std::make_unique<TSegment>(TSegment{{0, 102}, {200, 102}, nullptr, nullptr, &valve}));
    const TSegment *vent = Tool.Segments.back().get();

    EXPECT_EQ(Tool.HitTest(100, 101), vent);
    EXPECT_EQ(Tool.HitTest(100, 99), glazing);
    EXPECT_EQ(Tool.HitTest(100, 98), bar);
    EXPECT_EQ(Tool.HitTest(100, 97), nullptr);
    EXPECT_EQ(Tool.HitTest(203, 100), nullptr) << "beyond the segment's end";
}

// A straight bar offers its two outline sides, its axis and its profile's faces at half its
// visible width plus the overlap beyond the axis (no overlap for an "L" profile); a valve offers
// three lines across its bar reaching 40 units beyond the outline.
TEST(MeasureLenghtSegments, BarFacesAndValveLinesOfAConstructionAndItsSashes)
{
    for (const char zt : {'T', 'L'}) {
        SCOPED_TRACE(zt);
        FakeProfileLookup lookup;
        lookup.CompatRows = {Profile(101, 80, 10, zt)};
        GlobalDataModules.OVBase = &lookup;
        auto frame = TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, nullptr, 1, 0, TGlassDescr{}, 1);
        GlobalDataModules.OVBase = nullptr;
        TImpost *top = SidesOf(*frame).Top;
        const Extended outer = std::min(top->b1.Y, top->b2.Y);
        const Extended inner = std::max(top->b1.Y, top->b2.Y);
        frame->VentValves.append(std::make_unique<TVentValve>(top, vh::gdi::TRect{400, int(outer), 500, int(inner)}));

        TMeasureLenght tool(frame.get());
        std::vector<const TSegment *> ofTop, ofValve;
        for (const auto &seg : tool.Segments) {
            if (seg->Bar == top)
                ofTop.push_back(seg.get());
            if (seg->Valve)
                ofValve.push_back(seg.get());
        }
        ASSERT_EQ(ofTop.size(), 5u);
        const Extended axisY = top->b.Y;
        // Half the overall 80 of a T section; an L section's visible 70 (its overlap on one side).
        const double face = zt == 'L' ? 35 : 40;
        EXPECT_NEAR(double(std::fabs(ofTop[3]->Start.Y - axisY)), face, 1e-6);
        EXPECT_NEAR(double(ofTop[3]->Start.Y + ofTop[4]->Start.Y), double(2 * axisY), 1e-6);
        EXPECT_NEAR(double(ofTop[3]->Start.Y), double(ofTop[3]->End.Y), 1e-6);

        ASSERT_EQ(ofValve.size(), 3u);
        const double xs[] = {400, 500, 450};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(double(ofValve[i]->Start.X), xs[i], 1e-6);
            EXPECT_NEAR(double(ofValve[i]->End.X), xs[i], 1e-6);
            EXPECT_NEAR(double(std::fabs(ofValve[i]->End.Y - ofValve[i]->Start.Y)), double(inner - outer) + 80, 1e-6);
        }
    }
}

// A split impost offers, besides its sides and axis, one line per part at that part's own
// distance from the axis, part 1 on the side of b1.
TEST(MeasureLenghtSegments, ASplitImpostOffersALinePerPartAtItsOwnDistance)
{
    FakeProfileLookup lookup;
    lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
    FakeHardwareLookup hardware;
    FakeWoodLookup wood;
    GlobalDataModules.OVBase = &lookup;
    GlobalDataModules.FurDM = &hardware;
    GlobalDataModules.WoodDM = &wood;
    auto frame = TWFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1);
    GlobalDataModules.OVBase = nullptr;
    GlobalDataModules.FurDM = nullptr;
    GlobalDataModules.WoodDM = nullptr;
    TImpost *top = SidesOf(*frame).Top, *bottom = SidesOf(*frame).Bottom;
    TImpost *plain = AddImpostBetween(*frame, top, bottom, {500, top->b.Y}, {500, bottom->b.Y});
    TWSepImpost *split = frame->SplitImpost(plain);
    ASSERT_NE(split, nullptr);
    split->Part1Width = 60;
    split->Part2Width = 50;
    ASSERT_EQ(split->PartDistance(true), 60) << "no milling data here";

    TMeasureLenght tool(frame.get());
    std::vector<const TSegment *> own;
    for (const auto &seg : tool.Segments)
        if (seg->Bar == split)
            own.push_back(seg.get());
    ASSERT_GE(own.size(), 5u);
    const double b1Side = split->b1.X < split->b.X ? -1 : 1;
    std::vector<double> offsets;
    for (size_t i = 3; i < 5; ++i) {
        EXPECT_NEAR(double(own[i]->Start.X), double(own[i]->End.X), 1e-6) << "parallel to the axis";
        offsets.push_back((double(own[i]->Start.X) - double(split->b.X)) * b1Side);
    }
    std::sort(offsets.begin(), offsets.end());
    EXPECT_NEAR(offsets[0], -50, 1e-6) << "part 2, away from b1";
    EXPECT_NEAR(offsets[1], 60, 1e-6) << "part 1, towards b1";
}

// A glazing bar offers the line between its junctions and one at half its width on either side;
// a set without a scale offers nothing.
TEST(MeasureLenghtSegments, AGlazingBarAndItsTwoFaces)
{
    for (const double scale : {2.0, std::nan("")}) {
        SCOPED_TRACE(scale);
        TMainFrame frame;
        TShpros *set = frame.Shpros.append(std::make_unique<TShpros>());
        set->Scale = scale;
        set->ProfileWidth = 20;
        set->Juncs->Items = {TShJunction{.Pos = {100, 100}}, TShJunction{.Pos = {300, 100}}};
        set->Segms->Items = {TShSegment{.BeginJunc = 0, .EndJunc = 1}, TShSegment{.BeginJunc = 0, .EndJunc = 7}};

        TMeasureLenght tool(&frame);
        if (std::isnan(scale)) {
            EXPECT_TRUE(tool.Segments.empty());
            continue;
        }
        ASSERT_EQ(tool.Segments.size(), 3u) << "a segment naming no junction is passed over";
        std::vector<double> ys;
        for (const auto &seg : tool.Segments) {
            EXPECT_EQ(seg->Muntins, set);
            EXPECT_NEAR(double(seg->End.X - seg->Start.X), 200, 1e-9);
            EXPECT_NEAR(double(seg->Start.Y), double(seg->End.Y), 1e-9);
            ys.push_back(double(seg->Start.Y));
        }
        std::sort(ys.begin(), ys.end());
        EXPECT_NEAR(ys[0], 95, 1e-9);
        EXPECT_NEAR(ys[1], 100, 1e-9);
        EXPECT_NEAR(ys[2], 105, 1e-9);
    }
}
