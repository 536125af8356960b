/*
 * Checks what the editing calls of a TShpros (runs, snapping, grids, arcs, moves, refitting to the
 * glass) do to its bars and junctions. The usual path is to build a Glazed, make one edit, and
 * compare the bars as text through DescribeBars, once for the whole layout and, where the edit
 * selects, once for the selection alone. ExpectConsistent then checks the links between segments
 * and junctions, which the random test relies on after every step. Each table case starts from a
 * fresh layout, so no case depends on the order of the table.
 */
#include "designer/model/muntin/Shpros.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "designer/model/tests/ShprosTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// A layout at scale 1 whose bars are given before it is bound to an opening of the frame with
// the glass from the corner to the far corner (the light 42 inside it).
struct Glazed {
    // Despite its name, size is handed on as the far corner and not as an extent: the grid test
    // passes {1042, 642} with the corner {-42, -42} and finds the light ending at y = 600, which
    // is 42 inside 642.
    explicit Glazed(std::vector<Segment> bars = {}, TGeoPoint size = {1000, 500}, TGeoPoint corner = {0, 0})
    {
        // The lookup is set before Rectangle and Attach, so that it is already in place when the
        // opening is made and the layout is bound to it.
        f.Frame.OVBase = &Lookup;
        Layout.Scale = 1;
        for (const auto &[a, b] : bars)
            Layout.Segms->AddStraightAt(a, b);
        // Whatever is selected after this comes from the edit under test, which lets the tests
        // compare the selection exactly.
        Layout.ClearSelection();
        Plane = f.Rectangle(corner, size);
        // Attach comes after the bars because it also fits existing bars to the glass;
        // FitToContourFollowsTheGlass depends on this order and makes no further call.
        Layout.Attach(Plane);
    }
    // Members are destroyed from the last to the first, so the layout goes before the fixture with
    // its plane, and the fixture before the lookup its frame points to. Keep Lookup above f and
    // Layout below both.
    FakeProfileLookup Lookup;
    OpeningFixture f;
    TPlane *Plane = nullptr;
    TShpros Layout;
};

} // namespace

// Each mode is checked by two sets of bars: what the layout holds afterwards and what is selected.
// A run cuts the bars it crosses and is itself cut there, so one horizontal run over one vertical
// bar gives four pieces, of which only the two new ones are selected.
TEST(ShprosEdit, AddLineSplitsWhatItCrossesAndSelectsTheNewBar)
{
    struct Case {
        const char *Name;
        std::vector<Segment> Existing;
        TGeoPoint At;
        TShLineMode Mode;
        // Bars is filled by insert and compared as a whole, so the order of the texts does not
        // matter. Within a text the ends have a fixed order: the bar laid from (300, 0) to (0,
        // 300) is expected as "0,300-300,0".
        Bars All, Selected;
    };
    const Case cases[] = {
        {"across one vertical bar",
         {{{500, 0}, {500, 500}}},
         {200, 250},
         TShLineMode::Horizontal,
         {"0,250-500,250", "500,250-1000,250", "500,0-500,250", "500,250-500,500"},
         {"0,250-500,250", "500,250-1000,250"}},
        {"to the nearest bars",
         {{{300, 0}, {300, 500}}, {{700, 0}, {700, 500}}},
         {500, 250},
         TShLineMode::HorizontalToBars,
         {"300,0-300,250", "300,250-300,500", "300,250-700,250", "700,0-700,250", "700,250-700,500"},
         {"300,250-700,250"}},
        {"vertical across two horizontal bars",
         {{{0, 100}, {1000, 100}}, {{0, 400}, {1000, 400}}},
         {500, 50},
         TShLineMode::Vertical,
         {"0,100-500,100", "500,100-1000,100", "0,400-500,400", "500,400-1000,400", "500,0-500,100", "500,100-500,400",
          "500,400-500,500"},
         {"500,0-500,100", "500,100-500,400", "500,400-500,500"}},
        {"vertical between bars, from a point beside them",
         {{{0, 100}, {1000, 100}}, {{0, 400}, {1000, 400}}},
         {500, 250},
         TShLineMode::VerticalToBars,
         {"0,100-500,100", "500,100-1000,100", "0,400-500,400", "500,400-1000,400", "500,100-500,400"},
         {"500,100-500,400"}},
        // The top end lands 0.6 beside the end of the slanted bar and takes its x.
        {"an end snaps onto a junction",
         {{{300, 0}, {0, 300}}},
         {300.6, 250},
         TShLineMode::Vertical,
         {"0,300-300,0", "300,0-300,500"},
         {"300,0-300,500"}},
        {"outside the glass", {{{500, 0}, {500, 500}}}, {1200, 250}, TShLineMode::Horizontal, {"500,0-500,500"}, {}},
        {"not a run", {{{500, 0}, {500, 500}}}, {200, 250}, TShLineMode::Select, {"500,0-500,500"}, {}},
    };
    // In the plain modes the run goes from contour to contour; in the ToBars modes it stops at the
    // nearest bar on either side of the point, so from x = 500 between bars at 300 and 700 it
    // covers only 300 to 700. A point off the glass or the Select mode must leave the layout as it
    // was.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Glazed g(c.Existing);
        g.Layout.AddLine(c.At.X, c.At.Y, c.Mode);
        EXPECT_EQ(DescribeBars(g.Layout), c.All);
        EXPECT_EQ(DescribeBars(g.Layout, true), c.Selected);
        ExpectConsistent(g.Layout);
    }
}

// The bars as text would not show two junctions lying on the same spot, so the junctions are
// counted directly.
TEST(ShprosEdit, AddedBarAcrossAnotherMeetsItInAFourBarJunction)
{
    Glazed g({{{500, 0}, {500, 500}}});
    g.Layout.AddLine(200, 250, TShLineMode::Horizontal);
    // Expected are (0, 250), (500, 250) and (1000, 250). If each piece brought its own junction to
    // the crossing, the count would go above 3.
    int32_t onLine = 0;
    for (const TShJunction &j : g.Layout.Juncs->Items)
        onLine += j.Pos.Y == 250 ? 1 : 0;
    EXPECT_EQ(onLine, 3) << "two on the contour, one at the crossing";
    const int32_t centre = g.Layout.Juncs->Find({500, 250});
    // Find gives a negative index when no junction is there, and the cast to size_t below would
    // turn that into a huge one; hence the assertion that ends the test.
    ASSERT_GE(centre, 0);
    EXPECT_EQ(g.Layout.Juncs->Items[size_t(centre)].BarCount, 4);
}

// Calls SnapEnds directly on a layout that has junctions but no bars or glass. Both ends must come
// out with one common coordinate, or the run would no longer be parallel to its axis. When each
// end has its own junction near it, the distance from CursorPoint to the two candidates decides.
TEST(ShprosEdit, SnapEndsTakesTheJunctionNearAnEnd)
{
    struct Case {
        const char *Name;
        std::vector<TGeoPoint> Junctions;
        TGeoPoint First, Second, Cursor;
        TShAxis Axis;
        Extended Expected; // the aligned coordinate of both ends
    };
    // Offsets of 0.4 to 0.8 snap, while 1.5 and more do not: at x = 301.5 the junction at 300 is
    // out of reach and the one at 302 is taken. With candidates 300 and 302, a cursor at 300.2 is
    // 0.2 and 1.8 away and gives 300; at 301 both are 1 away and the second end wins.
    const Case cases[] = {
        {"none near", {{300, 0}, {302, 500}}, {310, 0}, {310, 500}, {}, TShAxis::Vertical, 310},
        {"one at the first end", {{300, 0}, {302, 500}}, {300.5, 0}, {300.5, 500}, {}, TShAxis::Vertical, 300},
        {"one at the second end", {{300, 0}, {302, 500}}, {301.5, 0}, {301.5, 500}, {}, TShAxis::Vertical, 302},
        {"both agree", {{300, 0}, {300.0005, 500}}, {300.5, 0}, {300.5, 500}, {}, TShAxis::Vertical, 300},
        {"disagree, the first nearer the cursor",
         {{300, 0}, {302, 500}},
         {300.8, 0},
         {301.5, 500},
         {300.2, 250},
         TShAxis::Vertical,
         300},
        {"disagree, the second nearer the cursor",
         {{300, 0}, {302, 500}},
         {300.8, 0},
         {301.5, 500},
         {301.9, 250},
         TShAxis::Vertical,
         302},
        {"disagree, as near: the second",
         {{300, 0}, {302, 500}},
         {300.8, 0},
         {301.5, 500},
         {301, 250},
         TShAxis::Vertical,
         302},
        {"horizontal", {{0, 200}, {1000, 203}}, {0, 200.4}, {1000, 200.4}, {}, TShAxis::Horizontal, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TShpros layout;
        layout.Scale = 1;
        for (const TGeoPoint &p : c.Junctions)
            layout.Juncs->Items.push_back({.Pos = p});
        // The cursor must be set before SnapEnds, which takes no cursor argument. The cases with
        // an empty cursor are those where at most one candidate is near or the two practically
        // agree.
        layout.CursorPoint = c.Cursor;
        TGeoPoint first = c.First, second = c.Second;
        layout.SnapEnds(first, second, c.Axis);
        const bool vertical = c.Axis == TShAxis::Vertical;
        // Exact equality is intended: the coordinate is taken over from the junction, not
        // averaged. With junctions at 300 and 300.0005 both ends get 300, the value at the first
        // end.
        EXPECT_EQ(vertical ? first.X : first.Y, c.Expected);
        EXPECT_EQ(vertical ? second.X : second.Y, c.Expected);
        EXPECT_EQ(vertical ? first.Y : first.X, vertical ? c.First.Y : c.First.X) << "the other coordinate stays";
    }
}

TEST(ShprosEdit, RunWithoutACrossingPairAddsNothing)
{
    Glazed g;
    // The glass contour is gone, the region kept: a point inside finds nothing to run to.
    g.Layout.Glass.Segs.clear();
    // 7 and 8 are marks that no run on this glass would give, so they show that a failed run
    // leaves its output arguments untouched.
    Extended y1 = 7, y2 = 8;
    EXPECT_FALSE(g.Layout.RunVertical({500, 250}, false, y1, y2));
    EXPECT_EQ(y1, 7);
    EXPECT_EQ(y2, 8);
    // AddLine has to heed the failed run as well; otherwise it would lay a bar between meaningless
    // ends.
    g.Layout.AddLine(500, 250, TShLineMode::Vertical);
    EXPECT_TRUE(g.Layout.IsEmpty());
}

// The gaps are equal between the edges of the bars, not between their axes. Two columns of width
// 20 in a light of 1000 leave (1000 - 40) / 3 = 320 per gap, so the axes lie at 320 + 10 = 330 and
// at 330 + 340 = 670.
TEST(ShprosEdit, BuildGridLeavesEqualGapsInTheLight)
{
    struct Case {
        int32_t Cols, Rows;
        std::vector<double> Xs, Ys; // bar axes from the light's corner
        int32_t Segments, Junctions, StoredCols, StoredRows;
    };
    // For 2 x 1 the two vertical bars are cut once and the horizontal one twice, giving 4 + 3 = 7
    // segments; 6 ends on the contour and 2 crossings make 8 junctions. A negative count works as
    // 0 and is stored as 0. A 0 x 0 grid still removes the bar laid beforehand.
    const Case cases[] = {
        {2, 1, {330, 670}, {300}, 7, 8, 2, 1},
        {0, 0, {}, {}, 0, 0, 0, 0},
        {-1, 1, {}, {300}, 1, 2, 0, 1},
        {1, 2, {500}, {196.67, 403.33}, 7, 8, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Cols << " x " << c.Rows);
        // The light 1000 x 600 from (0, 0); the glass 42 beyond it.
        Glazed g({{{100, -42}, {100, 642}}}, {1042, 642}, {-42, -42});
        g.Layout.ProfileWidth = 20;
        g.Layout.ProfileId = 31;
        ASSERT_EQ(g.Layout.LightMin.X, 0);
        ASSERT_EQ(g.Layout.LightMax.Y, 600);
        g.Layout.BuildGrid(c.Cols, c.Rows);
        // The axes are read off the junctions on the top and left edges of the glass, one per
        // vertical and one per horizontal bar. Finding them at -42 also shows that the bars run on
        // to the glass edge, although the spacing is worked out in the light.
        Bars axes;
        for (const TShJunction &j : g.Layout.Juncs->Items) {
            if (j.Pos.Y == -42)
                axes.insert("x " + Number(j.Pos.X));
            if (j.Pos.X == -42)
                axes.insert("y " + Number(j.Pos.Y));
        }
        // Both sides pass through Number, so the computed 196.666... and the 196.67 in the table
        // come to the same text.
        Bars expected;
        for (double x : c.Xs)
            expected.insert("x " + Number(x));
        for (double y : c.Ys)
            expected.insert("y " + Number(y));
        EXPECT_EQ(axes, expected);
        EXPECT_EQ(g.Layout.Segms->Count(), c.Segments);
        EXPECT_EQ(g.Layout.Juncs->Count(), c.Junctions);
        EXPECT_EQ(g.Layout.GridCols, c.StoredCols);
        EXPECT_EQ(g.Layout.GridRows, c.StoredRows);
        // Unlike AddLine, a grid leaves nothing selected.
        EXPECT_EQ(g.Layout.SelectedCount(), 0);
        for (const TShSegment &s : g.Layout.Segms->Items)
            EXPECT_EQ(s.ProfileId, 31);
        ExpectConsistent(g.Layout);
    }
}

// A layout that was never attached has no light to divide. BuildGrid must then return before it
// removes the existing bar or stores the new counts.
TEST(ShprosEdit, BuildGridWithoutContoursDoesNothing)
{
    TShpros layout;
    layout.Scale = 1;
    layout.Segms->AddStraightAt({0, 0}, {10, 0});
    layout.BuildGrid(2, 2);
    EXPECT_EQ(layout.Segms->Count(), 1);
    EXPECT_EQ(layout.GridCols, 0);
}

// The rebuild starts from the stored GridCols and GridRows, not from the present bars. The origin
// and scale passed are those already in force, so the rebuild alone accounts for the result.
TEST(ShprosEdit, SetOriginWithRebuildLaysTheGridOutAgain)
{
    Glazed g;
    g.Layout.ProfileWidth = 20;
    g.Layout.BuildGrid(2, 2);
    const Bars grid = DescribeBars(g.Layout);
    // Two bars each way, each cut twice by the others: 4 x 3 = 12 pieces.
    ASSERT_EQ(g.Layout.Segms->Count(), 12);
    // Edits by hand are dropped by the rebuild.
    g.Layout.Segms->Items[0].Selected = 1;
    g.Layout.DeleteSelected();
    g.Layout.AddLine(500, 30, TShLineMode::Vertical);
    g.Layout.SetOrigin({0, 0}, 1, true);
    EXPECT_EQ(DescribeBars(g.Layout), grid);
    EXPECT_EQ(g.Layout.GridCols, 2);
    EXPECT_EQ(g.Layout.GridRows, 2);
    ExpectConsistent(g.Layout);
}

// Covers both orders of crossing, which end differently. An arc inserted over an existing bar is
// cut into pieces that no longer have Kind 1, while a straight bar inserted over an arc leaves two
// pieces that are still arcs.
TEST(ShprosEdit, InsertArcAndLine)
{
    TGeoArc arc{};
    const TGeoPoint s{200, 400}, e{800, 400};
    // The chord is 600 long and the third point 300 above its middle, so this is a half circle of
    // radius 300 about (500, 400). It meets the line x = 500 at (500, 100), the split point in the
    // expected texts.
    ASSERT_TRUE(ArcBy3Points(&s, &e, {500, 100}, arc));
    struct Case {
        const char *Name;
        std::vector<Segment> Existing;
        const TGeoArc *Arc;
        Bars All, Selected;
        int32_t Arcs;
    };
    // A null arc adds nothing and selects nothing; the existing bar stays whole.
    const Case cases[] = {
        {"nothing to cross", {}, &arc, {"200,400-800,400"}, {"200,400-800,400"}, 1},
        {"no arc", {{{500, 0}, {500, 500}}}, nullptr, {"500,0-500,500"}, {}, 0},
        {"across a vertical bar",
         {{{500, 0}, {500, 500}}},
         &arc,
         {"500,0-500,100", "500,100-500,500", "200,400-500,100", "500,100-800,400"},
         {"200,400-500,100", "500,100-800,400"},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Glazed g(c.Existing);
        g.Layout.InsertArc(s, e, c.Arc);
        EXPECT_EQ(DescribeBars(g.Layout), c.All);
        EXPECT_EQ(DescribeBars(g.Layout, true), c.Selected);
        const auto arcs = std::count_if(g.Layout.Segms->Items.begin(), g.Layout.Segms->Items.end(),
                                        [](const TShSegment &x) { return x.Kind == 1; });
        EXPECT_EQ(arcs, c.Arcs);
        ExpectConsistent(g.Layout);
    }

    Glazed g;
    g.Layout.InsertArc(s, e, &arc);
    const TShSegment made = g.Layout.Segms->Items[0];
    EXPECT_EQ(made.Radius, arc.Radius);
    EXPECT_EQ(made.Centre.X, arc.Centre.X);
    EXPECT_EQ(made.Centre.Y, arc.Centre.Y);
    EXPECT_EQ(made.Middle.Y, arc.Middle.Y);

    // A straight bar across the arc bar splits it into two arcs of the same circle.
    g.Layout.InsertLine({500, 0}, {500, 500});
    // InsertLine replaces the selection: the arc selected by the insertion before it no longer
    // appears here.
    EXPECT_EQ(DescribeBars(g.Layout, true), (Bars{"500,0-500,100", "500,100-500,500"}));
    ASSERT_EQ(g.Layout.Segms->Count(), 4);
    for (int32_t i = 0; i < g.Layout.Segms->Count(); ++i) {
        const TShSegment &piece = g.Layout.Segms->Items[size_t(i)];
        if (piece.Kind != 1)
            continue;
        // The radius must survive the split almost exactly. The middle of a piece is a newly
        // computed point on the circle, so it gets the wider tolerance of 0.01.
        EXPECT_NEAR(double(piece.Radius), double(arc.Radius), 1e-9);
        EXPECT_NEAR(double(PntDistance(piece.Middle, arc.Centre)), double(arc.Radius), 0.01);
        const TGeoPoint a = g.Layout.Juncs->Items[size_t(piece.BeginJunc)].Pos;
        const TGeoPoint b = g.Layout.Juncs->Items[size_t(piece.EndJunc)].Pos;
        // The strict comparison matters: the middle of the whole arc, (500, 100), is now an end of
        // both pieces, so a piece that had kept it would fail here.
        EXPECT_TRUE(std::min(a.X, b.X) < piece.Middle.X && piece.Middle.X < std::max(a.X, b.X))
            << "the middle lies within its shortened span";
    }
    ExpectConsistent(g.Layout);
}

// A move shifts the junctions on the line, and the bars that share them stretch or shrink. Moving
// x = 500 to 600 turns the horizontal pieces 0-500 and 500-1000 into 0-600 and 600-1000, without a
// gap or a new bar.
TEST(ShprosEdit, MovingBarsKeepsThoseThatMeetThemConnected)
{
    const std::vector<Segment> cross{{{0, 250}, {1000, 250}}, {{500, 0}, {500, 500}}};
    const std::vector<Segment> tee{{{0, 250}, {500, 250}}, {{500, 0}, {500, 500}}};
    // The three ways differ in what they need: Line finds its bars by the From coordinate, Align
    // ignores From and works on the selection, and Selected uses both the selection and From.
    enum Op { Line, Align, Selected };
    struct Case {
        const char *Name;
        std::vector<Segment> Existing;
        Op How;
        Extended From, To;
        bool Vertical;
        Bars All;
    };
    const Case cases[] = {
        {"cross, vertical line",
         cross,
         Line,
         500,
         600,
         true,
         {"0,250-600,250", "600,250-1000,250", "600,0-600,250", "600,250-600,500"}},
        {"tee, vertical line", tee, Line, 500, 600, true, {"0,250-600,250", "600,0-600,250", "600,250-600,500"}},
        {"cross, horizontal line",
         cross,
         Line,
         250,
         100,
         false,
         {"0,100-500,100", "500,100-1000,100", "500,0-500,100", "500,100-500,500"}},
        {"cross, horizontal bars aligned",
         cross,
         Align,
         0,
         100,
         false,
         {"0,100-500,100", "500,100-1000,100", "500,0-500,100", "500,100-500,500"}},
        {"nothing selected",
         cross,
         Selected,
         250,
         100,
         false,
         {"0,250-500,250", "500,250-1000,250", "500,0-500,250", "500,250-500,500"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Glazed g;
        // InsertLine, rather than bars given to the constructor, cuts the bars where they cross,
        // so the moves start from pieces that share the junction at (500, 250).
        for (const auto &[a, b] : c.Existing)
            g.Layout.InsertLine(a, b);
        g.Layout.ClearSelection();
        if (c.How == Align) {
            for (int32_t i = 0; i < g.Layout.Segms->Count(); ++i)
                g.Layout.Segms->Items[size_t(i)].Selected = g.Layout.Segms->IsHorizontal(i) ? 1 : 0;
            g.Layout.AlignSelected(c.To, c.Vertical);
        } else if (c.How == Line) {
            g.Layout.MoveLine(c.From, c.To, c.Vertical);
        } else {
            g.Layout.MoveSelected(c.To, c.Vertical, c.From, true);
        }
        EXPECT_EQ(DescribeBars(g.Layout), c.All);
        // This holds for the Align case too, where bars were selected just before, so
        // AlignSelected drops the selection when it is done.
        EXPECT_EQ(g.Layout.SelectedCount(), 0);
        ExpectConsistent(g.Layout);
    }
}

// The fitting happens inside the Glazed constructor, when Attach meets bars laid for another size.
// Loose ends are brought to the contour in either direction: 800 goes out to 1000 on a wider
// glass, and 900 comes back to 800 on a narrower one.
TEST(ShprosEdit, FitToContourFollowsTheGlass)
{
    // The member Bars hides the type of the same name inside this struct, so the type of All has
    // to be written ::Bars.
    struct Case {
        const char *Name;
        std::vector<Segment> Bars; // laid before the layout is bound to the opening
        TGeoPoint Glass;           // the opening's size
        ::Bars All;
    };
    // Each bar taken alone would leave the glass at its own place: the first, from (50, 0) to
    // (500, 600), crosses y = 500 at x = 425. They are expected to stay joined instead, all ending
    // in one junction at (500, 500).
    std::vector<Segment> fan; // twelve bars from the top edge meeting below the glass
    for (int k = 0; k < 12; ++k)
        fan.push_back({{50.0 + 75 * k, 0}, {500, 600}});
    const Case cases[] = {
        {"a loose end is run out as the glass grows", {{{0, 250}, {800, 250}}}, {1000, 500}, {"0,250-1000,250"}},
        {"bars outside the shrunk glass go, the loose end comes back",
         {{{0, 250}, {900, 250}}, {{900, 250}, {1000, 250}}, {{900, 0}, {900, 250}}, {{900, 250}, {900, 500}}},
         {800, 500},
         {"0,250-800,250"}},
        {"an end without a crossing takes its bar away",
         {{{0, 250}, {1200, 250}}, {{1000, 100}, {1200, 250}}},
         {1000, 500},
         {"0,250-1000,250"}},
        {"every bar of a junction outside is cut back", fan, {1000, 500}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Glazed g(c.Bars, c.Glass);
        // The number of bars tells the fan from the other cases. Its All is empty and is not
        // compared; the junction and its bar count are checked instead. Another case with twelve
        // bars would land in this branch by mistake.
        if (c.Bars.size() == 12) {
            const int32_t meet = g.Layout.Juncs->Find({500, 500});
            ASSERT_GE(meet, 0);
            EXPECT_EQ(g.Layout.Juncs->Items[size_t(meet)].BarCount, 12);
            EXPECT_EQ(g.Layout.Segms->Count(), 12);
        } else {
            EXPECT_EQ(DescribeBars(g.Layout), c.All);
        }
        ExpectConsistent(g.Layout);
    }
}

// Any sequence of edits keeps every junction index in range and each bar count equal to the
// segment ends at the junction.
TEST(ShprosEdit, RandomEditingStepsKeepTheLayoutConsistent)
{
    // The fixed seed makes the generator give the same numbers on each run.
    std::mt19937 random(57);
    // Gives multiples of 10 from one step before 0 to one step beyond the range: for 1000 there
    // are 103 values, -10 to 1010. Points therefore also fall on the contour and just outside it.
    // The cast to double comes before the subtraction, as the generator's numbers are unsigned.
    const auto coord = [&random](int range) { return double(random() % (range / 10 + 3)) * 10 - 10; };
    for (int round = 0; round < 12; ++round) {
        Glazed g;
        g.Layout.ProfileWidth = 20;
        for (int step = 0; step < 40; ++step) {
            const TGeoPoint p{coord(1000), coord(500)}, q{coord(1000), coord(500)};
            // The count guards the delete step: with no segments, the modulo below would divide by
            // zero.
            const int32_t segs = g.Layout.Segms->Count();
            switch (random() % 9) {
            case 0:
            case 1: {
                const TShLineMode modes[] = {TShLineMode::Horizontal, TShLineMode::Vertical,
                                             TShLineMode::HorizontalToBars, TShLineMode::VerticalToBars};
                g.Layout.AddLine(p.X, p.Y, modes[random() % 4]);
                break;
            }
            case 2:
                g.Layout.InsertLine(p, q);
                break;
            case 3: {
                TGeoArc arc{};
                // The third point lies 30 and 40 off the middle of the chord. Where the three
                // points give no arc, the step changes nothing.
                if (ArcBy3Points(&p, &q, {(p.X + q.X) / 2 + 30, (p.Y + q.Y) / 2 - 40}, arc))
                    g.Layout.InsertArc(p, q, &arc);
                break;
            }
            case 4:
                if (segs > 0) {
                    g.Layout.ClearSelection();
                    g.Layout.Segms->Items[random() % segs].Selected = 1;
                    g.Layout.DeleteSelected();
                }
                break;
            case 5:
                if (g.Layout.Juncs->Count() > 0) {
                    // The position is copied, since MoveLine changes the junctions it was read
                    // from.
                    const TGeoPoint at = g.Layout.Juncs->Items[random() % g.Layout.Juncs->Count()].Pos;
                    const bool vertical = random() % 2;
                    g.Layout.MoveLine(vertical ? at.X : at.Y, vertical ? p.X : p.Y, vertical);
                }
                break;
            case 6:
                g.Layout.BuildGrid(int32_t(random() % 3), int32_t(random() % 3));
                break;
            case 7:
                // The new glass measures 190 to 1410 by 190 to 910, so bars from earlier steps may
                // have to be cut back, run out or dropped.
                g.Layout.Attach(g.f.Rectangle({0, 0}, {coord(1200) + 200, coord(700) + 200}));
                break;
            default:
                g.Layout.SelectAt(p.X, p.Y, random() % 2, false);
                g.Layout.Normalize();
            }
            SCOPED_TRACE(testing::Message() << "round " << round << " step " << step);
            ExpectConsistent(g.Layout);
            // Stops at the first step that breaks the layout; the trace above names the round and
            // step, and later failures would only follow from this one.
            if (testing::Test::HasFailure())
                return;
        }
    }
}

// A run must end on the curve itself and not on its chord or bounding box, so the upper end is
// checked against the arc's centre and radius.
TEST(ShprosEdit, RunsMeetAnArchedTop)
{
    FakeProfileLookup lookup;
    OpeningFixture f;
    f.Frame.OVBase = &lookup;
    TShpros layout;
    layout.Attach(Shapes::ArchedTop(f));
    const auto arc = std::find_if(layout.Glass.Segs.begin(), layout.Glass.Segs.end(),
                                  [](const TPrimInf &s) { return s.Kind == 1; });
    ASSERT_NE(arc, layout.Glass.Segs.end());
    for (const double x : {100.0, 500.0, 900.0}) {
        SCOPED_TRACE(x);
        Extended y1 = 0, y2 = 0;
        ASSERT_TRUE(layout.RunVertical({x, 350}, false, y1, y2));
        // RunVertical is not held to an order of its two results, so they are sorted here.
        const Extended top = std::min(y1, y2), bottom = std::max(y1, y2);
        EXPECT_NEAR(double(PntDistance({x, top}, arc->Centre)), arc->Radius, 1e-6) << "on the arch";
        EXPECT_NEAR(double(bottom), double(layout.GlassMax.Y), 1e-6);
        // The distance alone would also accept the opposite side of the circle; this bound ties
        // the end to the arch above the starting point.
        EXPECT_LT(top, 200);
    }
    layout.AddLine(500, 350, TShLineMode::Vertical);
    layout.AddLine(300, 350, TShLineMode::Horizontal);
    // The horizontal run crosses the vertical one at (500, 350), giving two pieces of each. Only
    // the two of the run added last remain selected.
    EXPECT_EQ(layout.Segms->Count(), 4);
    EXPECT_EQ(layout.SelectedCount(), 2);
    ExpectConsistent(layout);
}
