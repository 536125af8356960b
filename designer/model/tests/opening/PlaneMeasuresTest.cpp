// The measures, look-ups and hit tests of hand-built openings, the extension bars laid along a
// side and the decor anchor state.
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"
#include "designer/model/ExtensionBarSource.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "designer/model/DebugLog.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

#include <cmath>

using Shapes::ArchedTop;

// The area is taken in millimetres times the frame's scale and given in square metres: 1000 x 500
// is 0.5. A scale of 2 doubles both sides, 2000 x 1000, and so makes the area four times as large.
// Without a frame the area is 0.
TEST(PlaneMeasures, BoxAreaInSquareMetres)
{
    OpeningFixture f;
    const TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
    EXPECT_NEAR(static_cast<double>(plane->BoxArea()), 0.5, 1e-12);
    f.Frame.Scale = 2;
    EXPECT_NEAR(static_cast<double>(plane->BoxArea()), 2, 1e-12);
    TPlane detached(nullptr, {});
    EXPECT_EQ(detached.BoxArea(), 0);
}

TEST(PlaneMeasures, GlassAreaOfWholeMillimetresHalvesToEven)
{
    // 1019.5 x 720.5 less 10 on every side: 999.5 x 700.5 mm of glass.
    FakeProfileLookup lookup;
    lookup.GlassDeltas[{3, 5}] = 10;
    OpeningFixture f;
    f.Frame.OVBase = &lookup;
    f.Frame.ProfSysId = 3;
    const TPlane *plane = f.Rectangle({0, 0}, {1019.5, 720.5});
    for (OpeningBar *bar : f.Bars)
        bar->ProfId = 5;
    // Each side is rounded before the two are multiplied: 999.5 goes to 1000 and 700.5 to 700,
    // both even, giving 0.7. Rounding halves up would give 701 and 0.701.
    EXPECT_DOUBLE_EQ(static_cast<double>(plane->GlassArea()), 1000 * 700 * 1e-6);
}

TEST(PlaneMeasures, BottomLengthOfTheLowestHorizontalRun)
{
    struct Case {
        const char *Name;
        std::vector<OpeningSide> Sides;
        int32_t Code;
        double Length;
        TGeoPoint First, Last; // (-1, -1): left alone
    };
    // No opening below has a corner here, so a point that still holds it was left unwritten.
    const TGeoPoint alone{-1, -1};
    const std::vector<OpeningSide> rectangle{{{0, 0}}, {{1000, 0}}, {{1000, 500}}, {{0, 500}}};
    // The length is a sum of rounded sides: 1000 - 399.5 = 600.5 goes to 600 and 399.5 to 400,
    // together 1000, where rounding halves up would give 1001. A tilt of 0.001 is enough for a
    // side not to count as horizontal. The half circle is measured by its lower side, the chord at
    // y 500, and not by the arc.
    const Case cases[] = {
        {"bottom side", rectangle, 4, 1000, {1000, 500}, {0, 500}},
        {"position bits ignored", rectangle, 4 | 16 | 32, 1000, {1000, 500}, {0, 500}},
        {"another code", rectangle, 8, 0, alone, alone},
        {"two collinear sides",
         {{{0, 0}}, {{1000, 0}}, {{1000, 500}}, {{600, 500}}, {{0, 500}}},
         4,
         1000,
         {1000, 500},
         {0, 500}},
        {"each side rounded on its own",
         {{{0, 0}}, {{1000, 0}}, {{1000, 500}}, {{399.5, 500}}, {{0, 500}}},
         4,
         1000,
         {1000, 500},
         {0, 500}},
        {"tilted bottom", {{{0, 0}}, {{1000, 0}}, {{1000, 500}}, {{0, 500.001}}}, 4, 0, alone, alone},
        {"half circle over its chord", {{{0, 500}, TGeoPoint{500, 0}}, {{1000, 500}}}, 4, 1000, {1000, 500}, {0, 500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        OpeningFixture f;
        const TPlane *plane = f.Open(c.Sides);
        TGeoPoint first = alone, last = alone;
        EXPECT_DOUBLE_EQ(static_cast<double>(plane->BottomLength(c.Code, &first, &last)), c.Length);
        EXPECT_TRUE(PointNear(first, c.First));
        EXPECT_TRUE(PointNear(last, c.Last));
    }
}

TEST(PlaneMeasures, PerimeterCountsArcSidesByTheirArc)
{
    OpeningFixture f;
    const TPlane *plane = ArchedTop(f);
    // Half the chord of 1000 over the radius of 725 gives half the arc's angle, so the arc is 2 *
    // 725 * 0.761, about 1103.5.
    const double arc = 2 * 725 * std::asin(500.0 / 725);
    EXPECT_NEAR(static_cast<double>(plane->Perimeter()), 300 + 1000 + 300 + arc, 1e-6);
    // Bar 1 carries one of the upright sides of 300, which now counts as 600; the other upright,
    // the bottom and the arc keep their lengths.
    f.Bars[1]->Scale = 2; // each side by its own bar's scale
    EXPECT_NEAR(static_cast<double>(plane->Perimeter()), 600 + 1000 + 300 + arc, 1e-6);
}

TEST(PlaneMeasures, EdgeOnBarGivesTheEndCornerFirst)
{
    // Away from the origin, where the bars' unused points lie.
    OpeningFixture f;
    // The frame and the bar get different scales so the result tells which one is used: the side
    // of 500 gives 1500 by the bar's 3, where the frame's 2 would give 1000.
    f.Frame.Scale = 2;
    const TPlane *plane = f.Rectangle({100, 100}, {1100, 600});
    f.Bars[1]->Scale = 3;
    TGeoPoint a, b;
    ASSERT_TRUE(plane->EdgeOnBar(f.Bars[1], a, b));
    // The vertices run from (1100, 100) down to (1100, 600) on this side, so the first point
    // returned is the later vertex.
    EXPECT_TRUE(SamePoint(a, {1100, 600}));
    EXPECT_TRUE(SamePoint(b, {1100, 100}));
    double length = 0;
    ASSERT_TRUE(plane->EdgeLengthOnBar(f.Bars[1], length));
    EXPECT_DOUBLE_EQ(length, 1500);

    // The stray bar has a point far from every side, so no edge lies on it. Both calls must
    // refuse, and the length keeps the -1 it was given.
    OpeningBar stray(&f.Frame);
    stray.b1 = {5000, 5000};
    length = -1;
    EXPECT_FALSE(plane->EdgeOnBar(&stray, a, b));
    EXPECT_FALSE(plane->EdgeLengthOnBar(&stray, length));
    EXPECT_EQ(length, -1);
}

TEST(PlaneMeasures, EdgeDepthIsTheFarthestOtherVertex)
{
    OpeningFixture f;
    const TPlane *plane = Shapes::Pentagon(f); // (0,0) (100,0) (150,50) (100,100) (0,100)
    // On the left side, from (0, 100) to (0, 0), the tip at (150, 50) is the farthest vertex. The
    // next call takes vertices 1 and 3, which are not neighbours: from the line x = 100 the tip is
    // only 50 away, while the two left corners are 100 away.
    EXPECT_DOUBLE_EQ(plane->EdgeDepth(4, 0), 150);
    EXPECT_DOUBLE_EQ(plane->EdgeDepth(1, 3), 100);
    // A vertex whose perpendicular misses the side counts as the kernel's far distance.
    EXPECT_DOUBLE_EQ(plane->EdgeDepth(0, 1), 1e9);
    // The indices run from 0 to 4 here; one past the end or below zero gives 0 instead of a depth.
    EXPECT_EQ(plane->EdgeDepth(0, 5), 0);
    EXPECT_EQ(plane->EdgeDepth(-1, 0), 0);
    OpeningFixture g;
    const TPlane *two = g.Open({{{0, 0}, TGeoPoint{50, -50}}, {{100, 0}}});
    // With two vertices, both belong to the side and no other is left to measure to.
    EXPECT_EQ(two->EdgeDepth(0, 1), 0);
}

TEST(PlaneLookups, VerticesByCornerAndByPoint)
{
    OpeningFixture f;
    const TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
    // Two look-ups with different ideas of equality: one compares the address of the corner point,
    // the other its coordinates. A copy of the point therefore fails the first, and the second
    // tells 500 from 500.0001.
    EXPECT_EQ(plane->IndexOfVertex(plane->Vertices[2].Corner), 2);
    const TGeoPoint copy = *plane->Vertices[2].Corner;
    EXPECT_EQ(plane->IndexOfVertex(&copy), -1) << "the very point object";
    EXPECT_EQ(plane->IndexOfVertexPoint({1000, 500}), 2);
    EXPECT_EQ(plane->IndexOfVertexPoint({1000, 500.0001L}), -1);
}

TEST(PlaneLookups, PointRegionAndInnerTests)
{
    OpeningFixture f;
    const TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
    // The point (5, 5) counts as inside although it lies nearer the edge than the 42 where the
    // inner region starts, so this test goes by a wider outline than the region test below.
    EXPECT_TRUE(plane->PointInside(5, 5));
    EXPECT_FALSE(plane->PointInside(-1, 5));
    // The inner region starts 42 in.
    EXPECT_TRUE(plane->OverlapsRegion(vh::gdi::Region::rect(950, 0, 1100, 50)));
    // This strip ends at x 40, just short of the inner region. The one before it reaches to y 50
    // and starts at x 950, left of 1000 - 42 = 958, and so clips a corner of that region.
    EXPECT_FALSE(plane->OverlapsRegion(vh::gdi::Region::rect(0, 0, 40, 500)));
    const vh::gdi::TPoint centre = plane->InnerCentre();
    EXPECT_EQ(centre.X, 500);
    EXPECT_EQ(centre.Y, 250);
    TPlane empty(&f.Frame, {});
    const vh::gdi::TPoint none = empty.InnerCentre();
    EXPECT_EQ(none.X, 0);
    EXPECT_EQ(none.Y, 0);

    // The four bars around the opening do not count as inner ones. The decor bar added next has
    // its middle at the opening's centre and does.
    EXPECT_FALSE(plane->HasInnerBars());
    auto *decor = new OpeningBar(&f.Frame);
    decor->IsDecor = 1;
    decor->Mid = {500, 250};
    f.Frame.Bars.append(std::unique_ptr<TImpost>(decor));
    EXPECT_TRUE(plane->HasInnerBars());
}

TEST(PlaneLookups, NearestSideByTheFootOnItsLine)
{
    OpeningFixture f;
    const TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
    struct Case {
        int X, Y, Side;
    };
    // Distances are measured to the endless line of a side. For (1100, 0) the top line is 0 away
    // and the right one 100, so side 0 wins even though the point is past its end. For the last
    // case the nearest line is still 20000000 - 1000 away, above the limit of 1e7.
    const Case cases[] = {
        {500, 10, 0},
        {990, 250, 1},
        {500, 480, 2},
        {3, 250, 3},
        {1100, 0, 0},             // beyond the corner, on the top side's line
        {20000000, 20000000, -1}, // farther than 1e7 from every line
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
        EXPECT_EQ(plane->NearestEdgeIndex(c.X, c.Y), c.Side);
        const TPlaneVertex *first = nullptr, *second = nullptr;
        EXPECT_EQ(plane->NearestEdge(c.X, c.Y, first, second), c.Side >= 0);
        if (c.Side >= 0) {
            // The pointers are the plane's own vertices, not copies. For side 3 the second vertex
            // wraps round to vertex 0.
            EXPECT_EQ(first, &plane->Vertices[c.Side]);
            EXPECT_EQ(second, &plane->Vertices[(c.Side + 1) % 4]);
        }
    }
}

// The side tells on which face of the bar the opening lies: 1 for the face of b1, 2 for the other.
// The depth is the opening's extent behind that side times the frame's scale, 500 * 2 = 1000 from
// the top and 1000 * 2 = 2000 from the right.
TEST(PlaneLookups, EdgeBarAtWithItsSideAndTheDepthBehind)
{
    OpeningFixture f;
    const TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
    f.Frame.Scale = 2;
    int32_t side = 0;
    double depth = 0;
    EXPECT_EQ(plane->EdgeBarAt(500, 10, side, depth), f.Bars[0]);
    EXPECT_EQ(side, 2) << "the opening lies away from b1";
    EXPECT_DOUBLE_EQ(depth, 1000);
    // The right bar turned over: its b1 on the opening's side, the corner of vertex 1 with it.
    OpeningBar &right = *f.Bars[1];
    std::swap(right.b1, right.b2);
    std::swap(right.e1, right.e2);
    // A vertex points at one of its bar's own points. After the swap that point has the
    // coordinates of the far face, so the corner is redirected to the point that now holds the old
    // position; otherwise the opening would change its shape.
    TGeoPoint *&corner = const_cast<TPlane *>(plane)->Vertices[1].Corner;
    corner = corner == &right.b2 ? &right.b1 : &right.e2;
    EXPECT_EQ(plane->EdgeBarAt(990, 250, side, depth), f.Bars[1]);
    EXPECT_EQ(side, 1);
    EXPECT_DOUBLE_EQ(depth, 2000);

    // No bar along the side (kept alive: the opening's corner is one of its points): the depth
    // is still given.
    const std::unique_ptr<TImpost> bottom = f.Frame.Bars.take(f.Bars[2]);
    // A side that cannot be a result, to show that it is left alone when no bar is found while the
    // depth is still written.
    side = 7;
    EXPECT_EQ(plane->EdgeBarAt(500, 480, side, depth), nullptr);
    EXPECT_EQ(side, 7);
    EXPECT_DOUBLE_EQ(depth, 1000);
}

TEST(FrameBarLookup, BySegmentHeldOrTouched)
{
    OpeningFixture f;
    f.Rectangle({0, 0}, {1000, 500});
    // Both points on the top bar's inner side, one inside the segment and one beyond it.
    EXPECT_EQ(f.Frame.FindBarBySegment({0, 0}, {500, 0}), f.Bars[0]);
    EXPECT_EQ(f.Frame.FindImpost({0, 0}, {500, 0}), f.Bars[0]);
    // The segment is given from bottom to top, against the direction of the sides' corners as they
    // were laid out.
    EXPECT_EQ(f.Frame.FindBarBySegment({1000, 500}, {1000, 0}), f.Bars[1]);
    EXPECT_EQ(f.Frame.FindBarBySegment({500, 0}, {1500, 0}), nullptr) << "beyond the bar's side";
    EXPECT_EQ(f.Frame.FindImpost({500, 0}, {1500, 0}), f.Bars[0]) << "on the line of its side";
    // Ten units off the top bar's face is too far even for the look-up that accepts points beyond
    // the bar's end.
    EXPECT_EQ(f.Frame.FindImpost({500, 10}, {600, 10}), nullptr);
}

namespace {

// The wooden module as the extension bars ask it: each new bar is the one it is laid on moved
// by Step; the calls are kept.
class FakeExtensionBars : public TExtensionBarSource {
public:
    struct Call {
        TImpost *Bar;
        TGeoPoint Corner1, Corner2;
        bool SameSideAsB1, ByWidth;
        double Width;
        std::optional<int32_t> Profile;
    };
    explicit FakeExtensionBars(TMainFrame &frame) : Frame(frame) {}

    void MillingAllowances(int32_t operation, int32_t profSys, double &allowance, double &counterAllowance) override
    {
        AllowanceAsked.emplace_back(operation, profSys);
        allowance = Allowance;
        counterAllowance = CounterAllowance;
    }
    // Returning an empty Smallest plays the case of no extension profile; the fake shows no
    // warning itself.
    std::optional<int32_t> SmallestProfileOrWarn(int32_t, int32_t, int32_t profType) override
    {
        EXPECT_EQ(profType, 18);
        return Smallest;
    }
    std::optional<int32_t> SmallestProfileFor(int32_t, int32_t, double size, int32_t profType) override
    {
        EXPECT_EQ(profType, 18);
        SizesAsked.push_back(size);
        return ForSize;
    }
    // Records the arguments before building the bar, then moves all six points of the bar it is
    // laid on by Step. The frame owns the new bar and the caller gets a plain pointer, so the Bar
    // pointers kept in Calls can still be read while the frame holds those bars.
    TImpost *AddExtensionBar(TImpost *bar, TGeoPoint corner1, TGeoPoint corner2, bool sameSideAsB1, bool byWidth,
                             double width, std::optional<int32_t> profile) override
    {
        Calls.push_back({bar, corner1, corner2, sameSideAsB1, byWidth, width, profile});
        auto *added = new OpeningBar(&Frame);
        for (TGeoPoint TImpost::*p : {&TImpost::b, &TImpost::e, &TImpost::b1, &TImpost::b2, &TImpost::e1, &TImpost::e2})
            added->*p = PntAdd(bar->*p, Step);
        Frame.Bars.append(std::unique_ptr<TImpost>(added));
        return added;
    }

    TMainFrame &Frame;
    // The step equals the bar width of 35 worked out in the wood-rule test, so each new bar lands
    // next to the one before.
    TGeoPoint Step{0, 35};
    double Allowance = 5, CounterAllowance = 5;
    std::optional<int32_t> Smallest = 90;
    // Differs from Smallest so that a test can tell which of the two answers ended up in the bars:
    // 90 serves for the nominal width, 91 is what gets laid.
    std::optional<int32_t> ForSize = 91;
    std::vector<std::pair<int32_t, int32_t>> AllowanceAsked;
    std::vector<double> SizesAsked;
    std::vector<Call> Calls;
};

// Builds the parts in the order they depend on each other: the wooden frame, the fixture that
// takes it over, then the source that refers to the fixture's frame. The optionals let the last
// two be made inside the constructor body.
struct ExtensionFixture {
    ExtensionFixture()
    {
        auto wooden = std::make_unique<WoodenFrame>();
        // Taken before the move below, which leaves the unique_ptr empty.
        frame = wooden.get();
        f.emplace(std::move(wooden));
        source.emplace(f->Frame);
        frame->Source = &*source;
        frame->OVBase = &lookup;
        frame->ProfSysId = 8;
        lookup.Profiles[90] = Profile(90, 40, 0, 'D');
        plane = f->Rectangle({0, 0}, {1000, 500});
    }
    FakeProfileLookup lookup;
    WoodenFrame *frame = nullptr;
    std::optional<OpeningFixture> f;
    std::optional<FakeExtensionBars> source;
    TPlane *plane = nullptr;
};

} // namespace

TEST(PlaneExtensionBars, WoodRulesDivideTheTotalSizeOverWholeBars)
{
    // 100 over 40 less 5 and 5: k = 100 / 30 rounded = 3, four bars of 100 / 4 + 10 = 35.
    ExtensionFixture x;
    // The count of 1, the by-width flag of false and the width of 0 are all overridden by the wood
    // rules: the calls recorded are four, by width, each 35 wide.
    x.plane->AddExtensionBars(500, 10, 1, true, 100, false, 0);
    ASSERT_EQ(x.source->AllowanceAsked.size(), 1u);
    EXPECT_EQ(x.source->AllowanceAsked[0], std::make_pair(544, 8));
    ASSERT_EQ(x.source->SizesAsked.size(), 1u);
    EXPECT_DOUBLE_EQ(x.source->SizesAsked[0], 35);
    const std::vector<FakeExtensionBars::Call> &calls = x.source->Calls;
    ASSERT_EQ(calls.size(), 4u);
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(calls[i].ByWidth);
        EXPECT_DOUBLE_EQ(calls[i].Width, 35);
        EXPECT_EQ(calls[i].Profile, 91);
        EXPECT_FALSE(calls[i].SameSideAsB1) << "the opening lies away from b1";
    }
    // The first along the side's corners, each further one along the inner side of the last.
    EXPECT_EQ(calls[0].Bar, x.f->Bars[0]);
    EXPECT_TRUE(SamePoint(calls[0].Corner1, {0, 0}));
    EXPECT_TRUE(SamePoint(calls[0].Corner2, {1000, 0}));
    for (size_t i = 1; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(calls[i].Bar, calls[i - 1].Bar);
        // The next bar's corners are e1 and b2 of the bar it is laid on. Taking them from the bar
        // returned by the previous call is what stacks the bars instead of laying all of them on
        // the first.
        EXPECT_TRUE(SamePoint(calls[i].Corner1, calls[i].Bar->e1));
        EXPECT_TRUE(SamePoint(calls[i].Corner2, calls[i].Bar->b2));
    }
}

TEST(PlaneExtensionBars, AllowancesReachingTheNominalWidthAreRefused)
{
    // The two allowances add up to 10. A nominal width of 10 leaves 0 to divide the total by and
    // one of 8 leaves -2, so both must be refused before a size is asked for or a bar is laid.
    for (const double gabar : {10.0, 8.0}) {
        SCOPED_TRACE(gabar);
        ExtensionFixture x;
        x.lookup.Profiles[90] = Profile(90, gabar, 0, 'D');
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        x.plane->AddExtensionBars(500, 10, 1, true, 100, false, 0);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text,
                  QStringLiteral("Ширина доборника не больше припусков фрезеровки. Доборники не добавлены."));
        EXPECT_TRUE(x.source->Calls.empty());
        EXPECT_TRUE(x.source->SizesAsked.empty());
    }
}

TEST(PlaneExtensionBars, ByCountByWidthOrNothing)
{
    struct Case {
        const char *Name;
        bool ByWidth;
        bool WoodRules;
        bool NoSmallest, NoForSize;
        size_t Bars;
        std::optional<int32_t> Profile;
    };
    // By count the bars get no profile of their own; by width they get the one found for that
    // width, 91. Where a profile is needed and either look-up comes back empty, not even a first
    // bar may be laid.
    const Case cases[] = {
        {"count with the default profile", false, false, false, false, 2, std::nullopt},
        {"by width", true, false, false, false, 2, 91},
        {"by width without a profile that wide", true, false, false, true, 0, std::nullopt},
        {"wood rules without an extension profile", false, true, true, false, 0, std::nullopt},
        {"wood rules without a profile for the width", false, true, false, true, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ExtensionFixture x;
        if (c.NoSmallest)
            x.source->Smallest.reset();
        if (c.NoForSize)
            x.source->ForSize.reset();
        // Count 2, total 100 and width 30 are the same in every case. The width is handed on even
        // when the bars go by count, which is why 30 is expected in both cases that lay bars.
        x.plane->AddExtensionBars(500, 10, 2, c.WoodRules, 100, c.ByWidth, 30);
        ASSERT_EQ(x.source->Calls.size(), c.Bars);
        for (const FakeExtensionBars::Call &call : x.source->Calls) {
            EXPECT_EQ(call.Profile, c.Profile);
            EXPECT_EQ(call.ByWidth, c.ByWidth);
            EXPECT_DOUBLE_EQ(call.Width, 30);
        }
    }
    // A frame without the wooden module adds nothing.
    OpeningFixture plain;
    plain.Rectangle({0, 0}, {1000, 500})->AddExtensionBars(500, 10, 2, false, 0, false, 0);
    EXPECT_EQ(plain.Frame.Bars.size(), 4);
}

TEST(PlaneDiagnostics, DumpDebugHandsOneLinePerVertex)
{
    OpeningFixture f;
    const TPlane *plane = f.Rectangle({0, 0}, {1000, 500.5});
    QStringList lines;
    // The hook is global and refers to the local list, so it has to be cleared before the list
    // goes out of scope.
    DebugLogHook = [&lines](const QString &line, const QString &, const QString &) { lines.append(line); };
    plane->DumpDebug();
    DebugLogHook = nullptr;
    // Whole coordinates are printed without decimals and a fraction with a comma, 500.5 as 500,5.
    // Each line ends in a carriage return.
    const QStringList expected{
        QStringLiteral("===========================Проем==========================\r"),
        QStringLiteral("0 x = 0; y = 0\r"),
        QStringLiteral("1 x = 1000; y = 0\r"),
        QStringLiteral("2 x = 1000; y = 500,5\r"),
        QStringLiteral("3 x = 0; y = 500,5\r"),
    };
    EXPECT_EQ(lines, expected);
}

TEST(PlaneDecorAnchors, AnchorPointsOwnedUntilCleared)
{
    OpeningFixture f;
    TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
    EXPECT_FALSE(plane->AnchorPoints.has_value());
    // The plane holds each point through its own smart pointer, so the address handed out here
    // still holds after the second point is added.
    TGeoPoint *a = plane->AddAnchorPoint({1, 2});
    TGeoPoint *b = plane->AddAnchorPoint({3, 4});
    ASSERT_TRUE(plane->AnchorPoints.has_value());
    ASSERT_EQ(plane->AnchorPoints->size(), 2u);
    EXPECT_EQ((*plane->AnchorPoints)[1].get(), b);
    EXPECT_TRUE(SamePoint(*a, {1, 2}));
    plane->DecorAnchors.emplace(std::vector<DecorAnchor>{{a, nullptr, 0}});
    plane->DecorAnchorsWork.emplace(std::vector<DecorAnchor>{{b, nullptr, 0}});

    // The anchors refer to the points by plain pointer, so releasing the points must also drop the
    // anchors from both lists. The lists themselves stay set but empty; it takes the reset further
    // down to unset them.
    plane->ClearAnchorPoints();
    EXPECT_FALSE(plane->AnchorPoints.has_value());
    ASSERT_TRUE(plane->DecorAnchors.has_value());
    EXPECT_TRUE(plane->DecorAnchors->empty()) << "no anchor is left on a released point";
    EXPECT_TRUE(plane->DecorAnchorsWork->empty());

    plane->ResetDecorAnchors();
    EXPECT_FALSE(plane->DecorAnchors.has_value());
    EXPECT_FALSE(plane->DecorAnchorsWork.has_value());
}
