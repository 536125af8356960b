/*
 * Moves single bars of a freshly built frame through MoveTo or MoveThroughPoint and compares the
 * resulting corner points and links with worked coordinates. Each test adds its transoms first,
 * then calls Place, and adds the sash and the window after that where it needs them. The last
 * preparation is a PointsRecord of the bars that could be touched, so a refused move can be shown
 * to leave them as they were. The bars are 60 wide: the mullion's axis lies on x = 500, the top
 * and bottom bars' on y = 30 and y = 570, and the left sash bar's on x = 560.
 */
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/TrialTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ImpostMove, ABarNotYetPlacedIsNeverMoved)
{
    // Both values of the neighbour argument are tried, so the refusal cannot depend on that
    // choice.
    for (const bool keepNeighbours : {false, true}) {
        TrialRectangle rf;
        TImpost *t = rf.AddTransom(300, true);
        rf.Place();
        rf.AddSash();
        // Bound is cleared only after Place and AddSash, so that the zero is the sole obstacle:
        // the same frame with Bound left alone accepts the mullion's move to x = 520 in other
        // tests.
        t->Bound = 0;
        rf.Mullion->Bound = 0;
        // The left sash bar is recorded too, because it rests on the mullion and would show a move
        // that was refused only after dragging it along.
        PointsRecord before({t, rf.Mullion, rf.SashLeft});
        EXPECT_FALSE(t->MoveTo({265, 200}, keepNeighbours, true));
        EXPECT_FALSE(rf.Mullion->MoveTo({520, 300}, keepNeighbours, true));
        EXPECT_TRUE(before.Unchanged());
    }
}

TEST(ImpostMove, AFreeMoveLaysTheImpostThroughThePointOnTheBarsItEndsOn)
{
    TrialRectangle rf;
    TImpost *t = rf.AddTransom(300, true);
    rf.Place();
    // Only the height of the point counts for a horizontal bar. The x of 200 does not become its
    // middle, which is halfway between the ends: (30 + 500) / 2 = 265.
    ASSERT_TRUE(t->MoveTo({200, 200}, false, true));
    EXPECT_POINT(t->b, (TGeoPoint{30, 200}));
    EXPECT_POINT(t->e, (TGeoPoint{500, 200}));
    EXPECT_POINT(t->Mid, (TGeoPoint{265, 200}));
    // Corners stand half a width, 30, in from the neighbour's axis and 30 off the bar's own. Thus
    // b1 is (30 + 30, 200 + 30), while e1 is (500 - 30, 200 - 30), so the corners numbered 1 lie
    // on opposite sides of the axis.
    EXPECT_POINT(t->b1, (TGeoPoint{60, 230}));
    EXPECT_POINT(t->e1, (TGeoPoint{470, 170}));
    EXPECT_EQ(t->Links.NeighbourB, rf.Left);
    EXPECT_EQ(t->Links.NeighbourE, rf.Mullion);
}

TEST(ImpostMove, AnImpostLeavingTheBarsItEndsOnIsRefusedUnlessItsEndsRunThrough)
{
    // y = 620 passes below the ends of the left bar and of the mullion (y = 570), out of reach of
    // their corners.
    struct Case {
        // One flagged end is not enough: with 1 and 0 the other end still has to meet its bar, so
        // the move is refused. The row with 3 shows that a further bit set beside the lowest one
        // does not change the result.
        uint8_t FlagsB, FlagsE;
        bool Moved;
    } cases[] = {{0, 0, false}, {1, 0, false}, {1, 1, true}, {3, 3, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.FlagsB) << " " << int(c.FlagsE));
        TrialRectangle rf;
        TImpost *t = rf.AddTransom(300, true);
        rf.Place();
        t->Ends.JointB.Flags = c.FlagsB;
        t->Ends.JointE.Flags = c.FlagsE;
        PointsRecord before({t});
        EXPECT_EQ(t->MoveTo({265, 620}, false, true), c.Moved);
        if (c.Moved) {
            // An end that runs through lies on the neighbour's axis line prolonged, here 50 beyond
            // the neighbour's own end at y = 570.
            EXPECT_POINT(t->b, (TGeoPoint{30, 620}));
            EXPECT_POINT(t->e, (TGeoPoint{500, 620}));
            continue;
        }
        EXPECT_TRUE(before.Unchanged());
        // The bar stays linked to the bars it ends on, so that they still take it along.
        EXPECT_EQ(t->Links.NeighbourB, rf.Left);
        EXPECT_EQ(t->Links.NeighbourE, rf.Mullion);
        EXPECT_TRUE(rf.Left->Links.Abutting.contains(t));
        EXPECT_TRUE(rf.Mullion->Links.Abutting.contains(t));
        // A second, permitted move tests the links in use: the mullion goes to x = 520 and must
        // pull the refused bar's end with it, at its old height of 300.
        ASSERT_TRUE(rf.Mullion->MoveTo({520, 300}, false, true));
        EXPECT_POINT(t->e, (TGeoPoint{520, 300}));
    }
}

TEST(ImpostMove, TheBarsAbuttingOnAMovedBarAndTheSashBarsRestingOnItFollow)
{
    TrialRectangle rf;
    TImpost *left = rf.AddTransom(300, true);
    TImpost *right = rf.AddTransom(200, false);
    rf.Place();
    rf.AddSash();
    // The mullion is vertical, so the point shifts it by 20 in x and its y of 250 has no effect.
    ASSERT_TRUE(rf.Mullion->MoveTo({520, 250}, false, true));
    EXPECT_POINT(rf.Mullion->b, (TGeoPoint{520, 30}));
    EXPECT_POINT(rf.Mullion->e, (TGeoPoint{520, 570}));
    EXPECT_POINT(left->e, (TGeoPoint{520, 300}));
    EXPECT_POINT(left->e1, (TGeoPoint{490, 270}));
    EXPECT_POINT(right->b, (TGeoPoint{520, 200}));
    // The sash bar moves by the same vector, and the sash's own bars follow it.
    EXPECT_POINT(rf.SashLeft->b, (TGeoPoint{580, 90}));
    EXPECT_POINT(rf.SashLeft->e, (TGeoPoint{580, 510}));
    EXPECT_POINT(rf.SashTop->e, (TGeoPoint{580, 90}));
    EXPECT_POINT(rf.SashBottom->b, (TGeoPoint{580, 510}));
    // The sash bar opposite stays on x = 910, so the sash becomes narrower instead of moving as a
    // whole.
    EXPECT_POINT(rf.SashRight->b, (TGeoPoint{910, 510}));
}

// Four points of an opening that no bar moves.
struct FixedOpening {
    // The plane is given the addresses of these points, so the object has to stay alive and in
    // place while moves are tried against it.
    TGeoPoint Corners[4];
    void AddTo(TMainFrame &frame)
    {
        auto *plane = new TPlane(&frame, TProfileRecord{});
        for (TGeoPoint &c : Corners)
            plane->AddVertex(&c, nullptr);
        // Ownership of the plane passes to the frame here; the raw pointer was needed only to add
        // the vertices.
        frame.Planes.append(std::unique_ptr<TPlane>(plane));
    }
};

// The opening covered by a bar's outline: its corners with no side bars, so that its region is
// the outline itself and not inset along the bar's sides.
void AddBarOpening(TMainFrame &frame, TImpost *bar)
{
    // The vertices are the bar's own corner points by address, so this opening travels with the
    // bar and can run into a fixed one during a move.
    auto *plane = new TPlane(&frame, TProfileRecord{});
    for (TGeoPoint *c : {&bar->b1, &bar->b2, &bar->e1, &bar->e2})
        plane->AddVertex(c, nullptr);
    frame.Planes.append(std::unique_ptr<TPlane>(plane));
}

// Each case makes the move fail for a different reason, and the same full restoration is expected
// whichever it is.
TEST(ImpostMove, ARefusedMovePutsBackEveryBarItMoved)
{
    enum How { PastTheFrame, SashBarStuck, OpeningsOverlap, RulesBroken };
    for (const How how : {PastTheFrame, SashBarStuck, OpeningsOverlap, RulesBroken}) {
        SCOPED_TRACE(how);
        TrialRectangle rf;
        TImpost *left = rf.AddTransom(300, true);
        TImpost *right = rf.AddTransom(200, false);
        rf.Place();
        rf.AddSash();
        rf.ShowInWindow();
        FakeRules rules;
        rules.Pass = how != RulesBroken;
        // The left edge at x = 540 is chosen to be clear of the mullion at rest, whose right side
        // is at 500 + 30 = 530, and to be crossed after the move, when that side is at 550.
        FixedOpening opening{{{540, 350}, {700, 350}, {700, 450}, {540, 450}}};
        TGeoPoint p{520, 300};
        if (how == PastTheFrame) {
            p = {1100, 300};
        } else if (how == SashBarStuck) {
            // A second sash bar on the mullion that cannot move.
            TImpost *stuck = PlainBar::Make(rf.Sash, 3).release();
            // The sash's list owns the bar, while the mullion's SashBars only refers to it. The
            // second link is what makes the mullion try to take the bar along.
            rf.Sash->Bars.append(std::unique_ptr<TImpost>(stuck));
            rf.Mullion->SashBars.append(stuck);
        } else if (how == OpeningsOverlap) {
            opening.AddTo(rf.Recording);
            AddBarOpening(rf.Recording, rf.Mullion);
        }
        PointsRecord before({rf.Mullion, left, right, rf.SashLeft, rf.SashTop, rf.SashBottom});
        EXPECT_FALSE(rf.Mullion->MoveTo(p, false, true));
        EXPECT_TRUE(before.Unchanged());
        // The openings are found again only after the rules refused the bar.
        EXPECT_EQ(rf.Recording.Rebuilds, how == RulesBroken ? 1 : 0);
    }
}

TEST(ImpostMove, TheRulesOfTheProfileSystemAreCheckedWhileTheMoveToolsAreOnAndNoSizeIsPending)
{
    // The last three rows have rules that would refuse, yet expect the move to succeed. That
    // proves the rules are not consulted when the tools are off, a size is pending or the frame is
    // not shown.
    struct Case {
        bool Shown, ToolsOn;
        uint8_t Pending;
        bool Allow, Moved, Checked;
    } cases[] = {
        {true, true, 0, true, true, true},
        {true, true, 0, false, false, true},
        {true, false, 0, false, true, false},
        {true, true, 1, false, true, false},
        {false, true, 0, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Shown << c.ToolsOn << int(c.Pending) << c.Allow);
        TrialRectangle rf;
        TImpost *t = rf.AddTransom(300, true);
        rf.Place();
        if (c.Shown)
            rf.ShowInWindow();
        rf.Window.ArcToolsEnabled = c.ToolsOn;
        rf.Window.SizeEntryPending = c.Pending;
        // The rules object is not handed to the bar or the frame. It takes part by being alive, so
        // it has to be created before the move.
        FakeRules rules;
        rules.Pass = c.Allow;
        PointsRecord before({t, rf.Left, rf.Mullion});
        EXPECT_EQ(t->MoveTo({265, 200}, false, true), c.Moved);
        // This must stop the test on a mismatch, since the first entry is read next.
        ASSERT_EQ(rules.Checked.size(), c.Checked ? 1u : 0u);
        if (c.Checked) {
            EXPECT_EQ(rules.Checked[0], &rf.Recording);
        }
        if (c.Moved) {
            EXPECT_POINT(t->b, (TGeoPoint{30, 200}));
        } else {
            EXPECT_TRUE(before.Unchanged());
            EXPECT_EQ(rf.Recording.Rebuilds, 1);
        }
    }
}

TEST(ImpostMove, ASashBarIsCheckedAgainstTheRulesOfItsRootFrame)
{
    TrialRectangle rf;
    rf.Place();
    rf.AddSash();
    // Only the sash is given the window, not the root frame, yet the frame passed to the rules
    // must be the root one.
    rf.Sash->OwnerForm = &rf.Window;
    FakeRules rules;
    EXPECT_TRUE(rf.SashLeft->MoveTo({580, 300}, true, false));
    ASSERT_EQ(rules.Checked.size(), 1u);
    EXPECT_EQ(rules.Checked[0], &rf.Recording);
}

// Two transoms right of the mullion, A on y = 300 and B on y = 340, both 60 wide: a move of B to
// y = 325 brings its axis within reach (20) of A's corners on y = 330.
struct SnappingTransoms : TrialRectangle {
    TImpost *A, *B;
    SnappingTransoms()
    {
        // Both transoms must exist before Place. They then end on the mullion and the right bar,
        // so A's corners there come within reach of B's axis.
        A = AddTransom(300, false);
        B = AddTransom(340, false);
        Place();
        ShowInWindow();
    }
};

TEST(ImpostMove, AMoveSnappedToACornerStillPassesTheChecksOrIsUndoneWithItsLinks)
{
    enum How { Passes, OpeningsOverlap, RulesBroken };
    for (const How how : {Passes, OpeningsOverlap, RulesBroken}) {
        SCOPED_TRACE(how);
        SnappingTransoms t;
        FakeRules rules;
        rules.Pass = how != RulesBroken;
        // At rest B's upper side is at 340 - 30 = 310, clear of the opening's lower edge at 305.
        // Snapped to y = 330 it is at 300, which is 5 inside the opening.
        FixedOpening opening{{{600, 240}, {800, 240}, {800, 305}, {600, 305}}};
        if (how == OpeningsOverlap) {
            opening.AddTo(t.Recording);
            AddBarOpening(t.Recording, t.B);
        }
        // These link values are set by hand so that a refusal has something distinctive to
        // restore; default values could match by chance.
        t.B->Links.NeighbourB1 = t.Top;
        t.B->Links.CornerFlags = 0x40;
        // The lists are copied whole, and comparing them covers order as well as content: a bar
        // taken out and appended again at another place would be noticed.
        const QList<TImpost *> mullionAbutting = t.Mullion->Links.Abutting, rightAbutting = t.Right->Links.Abutting;
        PointsRecord before({t.B, t.A});

        const bool moved = t.B->MoveTo({735, 325}, false, true);
        EXPECT_EQ(moved, how == Passes);
        if (moved) {
            // The axis lands on 330, the height of A's corner, and not on the 325 that was asked
            // for.
            EXPECT_POINT(t.B->b, (TGeoPoint{500, 330}));
            EXPECT_POINT(t.B->e, (TGeoPoint{970, 330}));
            // The snap does not cause a second consultation of the rules: one check serves the
            // whole move.
            EXPECT_EQ(rules.Checked.size(), 1u);
            continue;
        }
        EXPECT_TRUE(before.Unchanged());
        EXPECT_EQ(t.B->Links.NeighbourB, t.Mullion);
        EXPECT_EQ(t.B->Links.NeighbourE, t.Right);
        EXPECT_EQ(t.B->Links.NeighbourB1, t.Top);
        EXPECT_EQ(t.B->Links.CornerFlags, 0x40);
        EXPECT_EQ(t.Mullion->Links.Abutting, mullionAbutting);
        EXPECT_EQ(t.Right->Links.Abutting, rightAbutting);
        // The snap rebuilt the openings; they are found again for the bar put back.
        EXPECT_EQ(t.Recording.Rebuilds, 2);
    }
}

TEST(ImpostMove, AnArcMovesAlongItsSymmetryLineOnly)
{
    for (const bool allow : {true, false}) {
        SCOPED_TRACE(allow);
        TrialRectangle rf;
        TImpost *t = rf.AddTransom(300, true);
        t->Shape = TBarShape::Arc;
        t->be = std::make_unique<TGeoArc>();
        // The arc runs from (30, 300) over (265, 250) to (500, 300), a rise of 50. Taking its
        // middle to y = 200 therefore brings its ends to y = 250.
        ASSERT_TRUE(ArcBy3Points(&t->b, &t->e, {265, 250}, *t->be));
        rf.Place();
        rf.ShowInWindow();
        FakeRules rules;
        rules.Pass = allow;
        // The copy keeps the old centre and points for comparison after the move.
        const TGeoArc before = *t->be;
        PointsRecord points({t});

        // The point lies 35 off the symmetry line x = 265: only its height counts.
        EXPECT_EQ(t->MoveTo({300, 200}, false, true), allow);
        if (allow) {
            EXPECT_POINT(t->be->Centre, PntAdd(before.Centre, {0, -50}));
            EXPECT_POINT(t->be->Middle, (TGeoPoint{265, 200}));
            EXPECT_POINT(t->b, (TGeoPoint{30, 250}));
            EXPECT_POINT(t->e, (TGeoPoint{500, 250}));
            // The ends are held twice, in the bar and as the arc's first and last points, and both
            // must agree after the move.
            EXPECT_POINT(t->be->Points[0], t->b);
            EXPECT_POINT(t->be->Points[ArcPointCount - 1], t->e);
        } else {
            EXPECT_TRUE(points.Unchanged());
            EXPECT_POINT(t->be->Centre, before.Centre);
            EXPECT_POINT(t->be->Middle, before.Middle);
            EXPECT_POINT(t->be->Points[ArcPointCount / 2], before.Points[ArcPointCount / 2]);
        }
    }
}

TEST(ImpostMove, ASashBarLaidThroughAPointTakesItsParentBarAlongOrStaysWithIt)
{
    TrialRectangle rf;
    rf.Place();
    rf.AddSash();
    PointsRecord before({rf.Mullion, rf.SashLeft, rf.SashTop});

    // The mullion would have to leave the top and bottom bars.
    rf.SashLeft->MoveThroughPoint({1100, 300});
    EXPECT_TRUE(before.Unchanged());

    // The mullion keeps its distance of 60 from the sash bar, so a sash bar at 580 puts it at 520.
    // The refused point above would have put it at 1040, beyond the right bar on x = 970.
    rf.SashLeft->MoveThroughPoint({580, 300});
    EXPECT_POINT(rf.Mullion->b, (TGeoPoint{520, 30}));
    EXPECT_POINT(rf.SashLeft->b, (TGeoPoint{580, 90}));
    EXPECT_POINT(rf.SashLeft->e, (TGeoPoint{580, 510}));
    EXPECT_POINT(rf.SashTop->e, (TGeoPoint{580, 90}));
    EXPECT_POINT(rf.SashTop->Mid, (TGeoPoint{745, 90}));
}

TEST(ImpostMove, ASashBarLaidThroughAPointTakesAlongOnlyTheNeighboursThatEndOnIt)
{
    for (const bool endsOnIt : {true, false}) {
        SCOPED_TRACE(endsOnIt);
        TrialRectangle rf;
        rf.Place();
        rf.AddSash();
        // No parent bar to move first.
        rf.Mullion->SashBars.clear();
        // The link is recorded on both bars, so both lists are emptied. The sash bar then moves by
        // itself, and what happens to its neighbours depends on their own links.
        rf.SashLeft->ParentBars.clear();
        if (!endsOnIt)
            rf.SashTop->Links.NeighbourE = rf.Top; // the top sash bar ends on another bar
        rf.SashLeft->MoveThroughPoint({580, 300});
        EXPECT_POINT(rf.SashLeft->b, (TGeoPoint{580, 90}));
        EXPECT_POINT(rf.SashLeft->e, (TGeoPoint{580, 510}));
        EXPECT_POINT(rf.SashBottom->b, (TGeoPoint{580, 510}));
        // With its end linked elsewhere the top sash bar stays at 560, and its middle at (560 +
        // 910) / 2 = 735. Otherwise the end goes to 580 and the middle to 745.
        EXPECT_POINT(rf.SashTop->e, (endsOnIt ? TGeoPoint{580, 90} : TGeoPoint{560, 90}));
        EXPECT_POINT(rf.SashTop->Mid, (endsOnIt ? TGeoPoint{745, 90} : TGeoPoint{735, 90}));
    }
}

TEST(ImpostMove, AMoveOffTheFrameIsRefusedWithoutMarkingTheConstruction)
{
    // The left transom ends on the mullion: a move of the mullion changes its length.
    struct Case {
        const char *name;
        bool MoveTransom;
        TGeoPoint P;
        bool KeepNeighbours, Moved;
    } cases[] = {
        {"the mullion inside", false, {520, 300}, false, true},
        {"the mullion inside, keeping its neighbours", false, {520, 300}, true, true},
        {"the mullion far right of the frame", false, {1100, 300}, false, false},
        {"the transom far below the frame", true, {265, 5000}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TrialRectangle rf;
        TImpost *left = rf.AddTransom(300, true);
        rf.Place();
        rf.ShowInWindow();
        // Building and showing the frame may leave marks, so they are cleared last; a mark found
        // afterwards comes from the move.
        rf.ClearModified();
        const double leftLength = left->StoredLength;
        PointsRecord before({rf.Mullion, left});
        TImpost *bar = c.MoveTransom ? left : rf.Mullion;

        EXPECT_EQ(bar->MoveTo(c.P, c.KeepNeighbours, true), c.Moved);
        EXPECT_EQ(rf.Window.Modified, c.Moved);
        EXPECT_EQ(rf.Recording.Modified, c.Moved ? 1 : 0);
        if (c.Moved) {
            EXPECT_POINT(rf.Mullion->b, (TGeoPoint{520, 30}));
            EXPECT_POINT(rf.Mullion->e, (TGeoPoint{520, 570}));
            // The transom follows in both accepted cases, so keeping the neighbours does not stop
            // bars that end on the mullion from being taken along.
            EXPECT_POINT(left->e, (TGeoPoint{520, 300}));
            EXPECT_NE(left->StoredLength, leftLength);
            continue;
        }
        EXPECT_TRUE(before.Unchanged());
        EXPECT_EQ(left->StoredLength, leftLength);
        // The expected neighbours depend on the bar moved: the transom runs between the left bar
        // and the mullion, the mullion between the top and bottom bars.
        EXPECT_EQ(bar->Links.NeighbourB, c.MoveTransom ? rf.Left : rf.Top);
        EXPECT_EQ(bar->Links.NeighbourE, c.MoveTransom ? rf.Mullion : rf.Bottom);
    }
}

} // namespace
