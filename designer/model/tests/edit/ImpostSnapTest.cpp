#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A plain bar that counts the neighbour searches a snap asks for.
class SnapBar : public PlainBar {
public:
    using PlainBar::PlainBar;
    static std::unique_ptr<TImpost> Make(TMainFrame *owner, uint8_t profType)
    {
        return std::make_unique<SnapBar>(owner, profType);
    }
    void FindNeighbours() override { ++FindCalls; }
    int FindCalls = 0;
};

// The rectangle with two transoms right of the mullion: the fixed one A on y = 300, 60 wide
// (corners at y = 270 and 330), and the moved one B, 30 wide (reach 10), drawn from (500, 340)
// to (970, 340). B's plus side is toward -y.
struct TwoTransoms : RectangleFrame {
    TImpost *A;
    TImpost *B;
    TwoTransoms() : RectangleFrame(&SnapBar::Make)
    {
        A = AddTransom(300, false);
        B = AddTransom(340, false);
        B->Width = 30;
    }
    void Place(TGeoPoint b, TGeoPoint e)
    {
        B->b = b;
        B->e = e;
        B->Mid = PntMidpoint(b, e);
    }
    int FindCalls() const { return static_cast<SnapBar *>(B)->FindCalls; }
};

// Signed distance of p from B's axis line, positive on B's plus side.
Extended SignedFromAxis(const TImpost *bar, TGeoPoint p)
{
    const TGeoPoint plus = VecTurnedCw(UnitVector(bar->b, bar->e));
    return PntDot(PntSub(p, ProjectPntOnLine(LineByPoints(bar->b, bar->e), p)), plus);
}

TEST(ImpostSnap, TheAxisOrASideLineIsLaidThroughTheCornerWithinReach)
{
    struct Case {
        Extended Y;          // the line the bar is moved to, parallel to it
        Extended AxisY;      // where its axis ends up
    } cases[] = {
        {325, 330},      // axis 5 from the corners at 330
        {320.01L, 330},  // just within reach
        {320, 315},      // exactly at reach: not the axis, but the minus side line 15 lower
        {350, 345},      // the plus side line 5 from them
        {255, 255},      // above A: the minus side line through the corners at 270
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<double>(c.Y));
        TwoTransoms t;
        t.B->Links.NeighbourB1 = t.Top;
        ASSERT_TRUE(t.B->SnapToCorners({735, c.Y}, false, true, true));
        EXPECT_POINT(t.B->b, (TGeoPoint{500, c.AxisY}));
        EXPECT_POINT(t.B->e, (TGeoPoint{970, c.AxisY}));
        EXPECT_EQ(t.B->Links.NeighbourB, t.Mullion);
        EXPECT_EQ(t.B->Links.NeighbourE, t.Right);
        EXPECT_EQ(t.B->Links.NeighbourB1, nullptr);
        EXPECT_EQ(t.B->Links.CornerFlags, 0);
        EXPECT_EQ(t.FindCalls(), 1);
    }
}

// Asked to, a snap finds the frame's openings again: the left one, and the right one above the
// fixed transom and below the snapped one, which overlap.
TEST(ImpostSnap, RebuildsTheOpeningsWhenAsked)
{
    for (const bool rebuild : {false, true}) {
        SCOPED_TRACE(rebuild);
        TwoTransoms t;
        ASSERT_TRUE(t.B->SnapToCorners({735, 325}, rebuild, true, true));
        EXPECT_EQ(t.Frame.Planes.size(), rebuild ? 3 : 0);
    }
}

TEST(ImpostSnap, AnAxisSnappedToAFrameCornerRecordsTheBarsMeetingThere)
{
    // A transom left of the mullion moved 5 above the inner corner (60, 540) of the left and
    // bottom bars; its e finds the mullion's corner (470, 540), where no other bar meets.
    RectangleFrame rf(&SnapBar::Make);
    TImpost *bar = rf.AddTransom(500, true);
    bar->Width = 30;
    bar->Links.NeighbourE1 = rf.Top;
    ASSERT_TRUE(bar->SnapToCorners({265, 535}, false, true, true));
    EXPECT_POINT(bar->b, (TGeoPoint{30, 540}));
    EXPECT_POINT(bar->e, (TGeoPoint{500, 540}));
    EXPECT_EQ(bar->Links.NeighbourB1, rf.Bottom);
    EXPECT_EQ(bar->Links.NeighbourB2, rf.Left);
    EXPECT_EQ(bar->Links.NeighbourE1, nullptr);
    EXPECT_EQ(bar->Links.NeighbourE2, nullptr);
}

TEST(ImpostSnap, TheBarsMeetingAtACornerAreOrderedByTheBarsSides)
{
    // A diagonal bar leaving the inner corner (60, 540) up to the right: its b2 and e2 side,
    // toward the turned direction, faces the left bar, its b1 and e1 side the bottom bar.
    PlainRectangle rf;
    TImpost *bar = rf.AddBar(TBarKind::Impost);
    for (const bool atBegin : {true, false}) {
        SCOPED_TRACE(atBegin);
        TImpost *first = nullptr, *second = nullptr;
        if (atBegin)
            SetStraight(*bar, {60, 540}, {300, 300}, {}, {}, {}, {});
        else
            SetStraight(*bar, {300, 300}, {60, 540}, {}, {}, {}, {});
        ASSERT_TRUE(rf.Frame.GetBarsAroundEnd(bar, atBegin, {60, 540}, first, second));
        EXPECT_EQ(first, rf.Left);
        EXPECT_EQ(second, rf.Bottom);
        EXPECT_FALSE(rf.Frame.GetBarsAroundEnd(bar, atBegin, {470, 540}, first, second));
    }
}

TEST(ImpostSnap, WithOneBarAtBothEndsEachEndTakesTheCornerNearerToIt)
{
    // A vertical bar beside the mullion whose both ends are taken to lie on the mullion: the line
    // x = 535 passes 5 from the mullion's corners (530, 60) and (530, 540).
    RectangleFrame rf(&SnapBar::Make);
    TImpost *bar = rf.AddBar(TBarKind::Impost);
    SetStraight(*bar, {535, 100}, {535, 500}, {}, {}, {}, {});
    bar->Width = 30;
    bar->Links.NeighbourB = bar->Links.NeighbourE = rf.Mullion;
    ASSERT_TRUE(bar->SnapToCorners({535, 300}, false, true, true));
    EXPECT_POINT(bar->b, (TGeoPoint{530, 30}));
    EXPECT_POINT(bar->e, (TGeoPoint{530, 570}));
    EXPECT_EQ(bar->Links.NeighbourB, rf.Top);
    EXPECT_EQ(bar->Links.NeighbourE, rf.Bottom);
}

TEST(ImpostSnap, OnlyImpostsOnTheBarsOwnSideOfTheNeighbourCount)
{
    // A transom left of the mullion has its end corners at (470, 330) and (470, 270), 5 from
    // the line y = 325 but across the mullion from the moved bar.
    RectangleFrame rf(&SnapBar::Make);
    rf.AddTransom(300, true);
    TImpost *bar = rf.AddTransom(340, false);
    bar->Width = 30;
    bar->Links.NeighbourB1 = rf.Top;
    bar->Links.CornerFlags = 0x08;
    EXPECT_FALSE(bar->SnapToCorners({735, 325}, false, true, true));
    EXPECT_POINT(bar->b, (TGeoPoint{500, 340}));
    EXPECT_POINT(bar->e, (TGeoPoint{970, 340}));
    EXPECT_EQ(bar->Links.NeighbourB1, rf.Top);
    EXPECT_EQ(bar->Links.CornerFlags, 0x08);
    EXPECT_EQ(static_cast<SnapBar *>(bar)->FindCalls, 0);
}

TEST(ImpostSnap, AnEndThatRunsThroughIsNeverSnapped)
{
    TwoTransoms t;
    t.B->Ends.JointB.Flags = 1;
    t.B->Ends.JointE.Flags = 1;
    EXPECT_FALSE(t.B->SnapToCorners({735, 325}, false, true, true));
    EXPECT_POINT(t.B->b, (TGeoPoint{500, 340}));
}

// The moved line y = 350 puts B's plus side line 5 from A's corners at (530, 330) and
// (940, 330); with b held (a rotation about it) the axis turns about b instead of shifting.
TEST(ImpostSnap, AHeldEndTurnsTheAxisThroughItAsATangent)
{
    struct Case {
        bool SnapAtB;      // b may find its corner too
        bool BFree;
        bool Turned;       // the axis passes through the old b at a slant
        TGeoPoint FitB;
    } cases[] = {
        {false, true, false, {500, 345}},
        {false, false, true, {500, 340}},
        {true, false, false, {500, 345}}, // side corners at both ends: a parallel shift
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.SnapAtB << c.BFree);
        TwoTransoms t;
        t.B->Ends.JointB.Flags = c.SnapAtB ? 0 : 1;
        ASSERT_TRUE(t.B->SnapToCorners({735, 350}, false, c.BFree, true));
        EXPECT_POINT(t.B->b, c.FitB);
        EXPECT_EQ(t.B->e.Y != c.FitB.Y, c.Turned);
        EXPECT_NEAR(static_cast<double>(SignedFromAxis(t.B, {940, 330})), 15, 1e-9);
        EXPECT_EQ(t.B->Links.NeighbourE, t.Right);
    }
}

TEST(ImpostSnap, AFailedTangentLeavesTheBarExactlyAsItWas)
{
    // With b held at (938, 340), only 10.2 from the corner (940, 330) that the plus side line
    // finds, no tangent of radius 15 exists; with both ends free the bar shifts instead.
    for (const bool bFree : {false, true}) {
        SCOPED_TRACE(bFree);
        TwoTransoms t;
        t.Place({938, 340}, {960, 340});
        t.B->Ends.JointB.Flags = 1;
        t.B->Links.NeighbourB1 = t.Top;
        t.B->Links.NeighbourE2 = t.Left;
        t.B->Links.CornerFlags = 0x40;
        const TImpost &bar = *t.B;
        const TGeoPoint before[] = {bar.b, bar.e, bar.Mid, bar.b1, bar.b2, bar.e1, bar.e2};
        const QList<TImpost *> mullionAbutting = t.Mullion->Links.Abutting, rightAbutting = t.Right->Links.Abutting;

        EXPECT_EQ(t.B->SnapToCorners({735, 340}, false, bFree, true), bFree);
        if (bFree) {
            EXPECT_POINT(bar.b, (TGeoPoint{500, 345}));
            EXPECT_EQ(bar.Links.NeighbourB1, nullptr);
            continue;
        }
        const TGeoPoint after[] = {bar.b, bar.e, bar.Mid, bar.b1, bar.b2, bar.e1, bar.e2};
        for (int i = 0; i < 7; ++i)
            EXPECT_TRUE(PntCompare(after[i], before[i])) << i;
        EXPECT_EQ(bar.Links.NeighbourB, t.Mullion);
        EXPECT_EQ(bar.Links.NeighbourE, t.Right);
        EXPECT_EQ(bar.Links.NeighbourB1, t.Top);
        EXPECT_EQ(bar.Links.NeighbourE2, t.Left);
        EXPECT_EQ(bar.Links.CornerFlags, 0x40);
        EXPECT_EQ(t.Mullion->Links.Abutting, mullionAbutting);
        EXPECT_EQ(t.Right->Links.Abutting, rightAbutting);
        EXPECT_EQ(t.FindCalls(), 0);
    }
}

} // namespace
