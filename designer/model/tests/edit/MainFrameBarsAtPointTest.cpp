// The bars on either side of a direction at a point: around a bar's end, and along the sides of
// an opening's vertex.
#include "designer/model/tests/GlazedRectangle.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Names the bars of the rectangle in a failure.
const char *NameOf(const RectangleFrame &r, const TImpost *bar, const TImpost *extra = nullptr)
{
    if (bar == r.Left)
        return "left";
    if (bar == r.Bottom)
        return "bottom";
    if (bar && bar == extra)
        return "extra";
    return bar ? "other" : "none";
}

} // namespace

// At the inner corner (60, 540) the left bar runs up and the bottom bar right; a diagonal bar
// toward (360, 240) may meet there too. The first out is the nearest bar turning from the given
// bar's direction d toward (d.y, -d.x), the second the nearest the other way.
TEST(BarsAroundEnd, TheNearestBarOnEachSideOfTheBarsDirection)
{
    struct Case {
        const char *Name;
        TGeoPoint Far; // the given bar's other end
        bool WithDiagonal;
        const char *First, *Second;
    } cases[] = {
        {"between the left bar and the diagonal", {300, 100}, true, "left", "extra"},
        {"between the diagonal and the bottom bar", {400, 400}, true, "extra", "bottom"},
        {"along the left bar: it counts as on the second side", {60, 300}, true, "bottom", "left"},
        {"1e-9 radians off the left bar is along it", {60 + 5e-7, 60}, false, "bottom", "left"},
        {"1e-5 radians off the left bar is beside it", {60 + 0.0048, 60}, false, "left", "bottom"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        PlainRectangle rf;
        TImpost *extra = nullptr;
        if (c.WithDiagonal) {
            extra = rf.AddBar(TBarKind::Impost);
            SetStraight(*extra, {90, 540}, {390, 240}, {60, 540}, {120, 540}, {420, 240}, {360, 240});
        }
        TImpost *bar = rf.AddBar(TBarKind::Impost);
        SetStraight(*bar, {60, 540}, c.Far, {}, {}, {}, {});
        TImpost *first = nullptr, *second = nullptr;
        ASSERT_TRUE(rf.Frame.GetBarsAroundEnd(bar, true, {60, 540}, first, second));
        EXPECT_STREQ(NameOf(rf, first, extra), c.First);
        EXPECT_STREQ(NameOf(rf, second, extra), c.Second);
    }
}

// Where fewer than two other bars meet the point there is no pair, and the outs stay as they were.
TEST(BarsAroundEnd, OneOtherBarGivesNoPair)
{
    PlainRectangle rf;
    TImpost *bar = rf.AddBar(TBarKind::Impost);
    // Only the mullion has a corner at (470, 540).
    SetStraight(*bar, {300, 300}, {470, 540}, {}, {}, {}, {});
    TImpost *first = rf.Top, *second = rf.Right;
    EXPECT_FALSE(rf.Frame.GetBarsAroundEnd(bar, false, {470, 540}, first, second));
    EXPECT_EQ(first, rf.Top);
    EXPECT_EQ(second, rf.Right);
}

// At the left opening's vertex (60, 540) the sides lie on the left and the bottom bar; the first out
// is the one on the turned side (d.y, -d.x) of the direction, whichever way the opening runs round.
TEST(BarsAtVertex, TheSideBarsOrderedByTheDirection)
{
    struct Case {
        const char *Name;
        TGeoPoint From, To;
        const char *First, *Second;
    } cases[] = {
        {"up and right, out of the corner", {60, 540}, {300, 300}, "left", "bottom"},
        {"the same line the other way", {300, 300}, {60, 540}, "bottom", "left"},
        {"along the left side: the bottom side decides", {60, 540}, {60, 100}, "left", "bottom"},
        {"along the bottom side: the left side decides", {60, 540}, {400, 540}, "left", "bottom"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        GlazedRectangle g;
        TImpost *first = nullptr, *second = nullptr;
        ASSERT_TRUE(g.R.Frame.GetBarsAtVertex({60, 540}, c.From, c.To, first, second));
        EXPECT_STREQ(NameOf(g.R, first), c.First);
        EXPECT_STREQ(NameOf(g.R, second), c.Second);
    }
}

// A bar leaving an opening's vertex finds the same pair by its end as by the vertex.
TEST(BarsAtVertex, AgreesWithTheBarsAroundTheEndOfABarLeavingTheVertex)
{
    GlazedRectangle g;
    TImpost *bar = g.R.AddBar(TBarKind::Impost);
    SetStraight(*bar, {300, 300}, {60, 540}, {}, {}, {}, {});
    TImpost *byEnd[2] = {}, *byVertex[2] = {};
    ASSERT_TRUE(g.R.Frame.GetBarsAroundEnd(bar, false, {60, 540}, byEnd[0], byEnd[1]));
    ASSERT_TRUE(g.R.Frame.GetBarsAtVertex({60, 540}, {60, 540}, {300, 300}, byVertex[0], byVertex[1]));
    EXPECT_EQ(byVertex[0], byEnd[0]);
    EXPECT_EQ(byVertex[1], byEnd[1]);
}

// The vertex of a sash's opening lies on the sash's bars, which the outer frame does not hold; a
// point that is no opening's vertex gives nothing and leaves the outs alone.
TEST(BarsAtVertex, ASashsOpeningAndAPointThatIsNoVertex)
{
    GlazedRectangle g;
    HandSash sash(g.R.Frame, *g.RightPlane, {600, 100}, {900, 500});
    TImpost *side = sash.Frame->FindBarBySegment({600, 100}, {600, 500});
    TImpost *bottom = sash.Frame->FindBarBySegment({600, 500}, {900, 500});
    ASSERT_NE(side, nullptr);
    ASSERT_NE(bottom, nullptr);

    TImpost *first = nullptr, *second = nullptr;
    ASSERT_TRUE(g.R.Frame.GetBarsAtVertex({600, 500}, {600, 500}, {800, 300}, first, second));
    EXPECT_EQ(first, side);
    EXPECT_EQ(second, bottom);

    first = g.R.Top;
    second = g.R.Right;
    EXPECT_FALSE(g.R.Frame.GetBarsAtVertex({250, 300}, {250, 300}, {300, 200}, first, second));
    EXPECT_EQ(first, g.R.Top);
    EXPECT_EQ(second, g.R.Right);
}
