/*
 * Checks how a bar's two ends find the bars they stop on. PlainRectangle supplies a frame with
 * vertical bars at x = 30, 500 and 970 and horizontal ones at y = 30 and 570; a test places a bar
 * in it, calls FitAlongAxis, Move or ExtendToNeighbours, and compares the ends with hand-computed
 * crossings. FitAlongAxis searches for neighbours and rewrites the links on both sides, whereas
 * ExtendToNeighbours starts from neighbours that are already linked. Move is checked on straight
 * bars and, through ArcOnPosts, on an arc.
 */
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A transom of the plain rectangle lying somewhere on the line y = 300, with no neighbours yet.
struct LooseTransom {
    PlainRectangle Rf;
    TImpost *Bar;
    explicit LooseTransom(TGeoPoint b, TGeoPoint e)
    {
        Bar = Rf.AddTransom(300, true);
        // AddTransom has joined the bar to the left bar and the mullion. Both sides of that link
        // are undone, since a leftover Abutting entry would upset the counts of 0 and 1 checked
        // after fitting.
        Rf.Left->RemoveAbutting(Bar);
        Rf.Mullion->RemoveAbutting(Bar);
        Bar->Links.NeighbourB = Bar->Links.NeighbourE = nullptr;
        Bar->b = b;
        Bar->e = e;
    }
};

TEST(ImpostFitting, TheEndsGoToTheFirstBarsMetWalkingOutFromTheMiddle)
{
    // The walk starts at the middle of b and e, so an end can also move inwards. In the last row
    // the middle is x = 550: the mullion at 500 comes first toward b, and b moves from -100 to
    // 500.
    struct Case {
        TGeoPoint B, E;
        TGeoPoint FitB, FitE;
        int NbB, NbE; // 0 left, 1 mullion, 2 right
    } cases[] = {
        {{200, 300}, {300, 300}, {30, 300}, {500, 300}, 0, 1},
        {{600, 300}, {700, 300}, {500, 300}, {970, 300}, 1, 2},
        {{300, 300}, {200, 300}, {500, 300}, {30, 300}, 1, 0},
        // The mullion lies toward b from the middle and is met before the left bar.
        {{-100, 300}, {1200, 300}, {500, 300}, {970, 300}, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.B.X << " " << c.E.X);
        LooseTransom t(c.B, c.E);
        // The order must match the indices used in NbB and NbE.
        TImpost *bars[] = {t.Rf.Left, t.Rf.Mullion, t.Rf.Right};
        t.Bar->FitAlongAxis();
        EXPECT_POINT(t.Bar->b, c.FitB);
        EXPECT_POINT(t.Bar->e, c.FitE);
        EXPECT_EQ(t.Bar->Links.NeighbourB, bars[c.NbB]);
        EXPECT_EQ(t.Bar->Links.NeighbourE, bars[c.NbE]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(bars[i]->Links.Abutting.count(t.Bar), i == c.NbB || i == c.NbE ? 1 : 0) << i;
        // The stored side is the side of the neighbour's axis on which the bar's opposite end
        // lies, so it is compared using the already fitted ends.
        EXPECT_EQ(t.Bar->Links.NbSideB, bars[c.NbB]->SideOfAxis(t.Bar->e));
        EXPECT_EQ(t.Bar->Links.NbSideE, bars[c.NbE]->SideOfAxis(t.Bar->b));
    }
}

TEST(ImpostFitting, AnEndWithNothingCrossedKeepsItsPlaceUnlessItsJointRunsThrough)
{
    for (const uint8_t flags : {0, 1, 2}) {
        // The middle is x = -450: nothing lies further toward b, while toward e the left bar at x
        // = 30 is the first one met.
        LooseTransom t({-500, 300}, {-400, 300});
        t.Bar->Links.NeighbourB = t.Rf.Right;
        t.Bar->Ends.JointB.Flags = flags;
        t.Bar->FitAlongAxis();
        EXPECT_EQ(t.Bar->Links.NeighbourB, t.Rf.Right);
        // With flags 1 the end is put on the axis of the neighbour it already had, the right bar
        // at x = 970, although that lies on the far side of the frame. With 0 or 2 only the link
        // is kept.
        EXPECT_POINT(t.Bar->b, (flags == 1 ? TGeoPoint{970, 300} : TGeoPoint{-500, 300}));
        EXPECT_EQ(t.Bar->Links.NeighbourE, t.Rf.Left);
        EXPECT_POINT(t.Bar->e, (TGeoPoint{30, 300}));
    }
}

TEST(ImpostFitting, MoveAnswersWhetherBothEndsLandedOnBars)
{
    // Left of the frame only the b side has nothing to find: a through joint there is crossed
    // with the old neighbour, the right bar.
    struct Case {
        const char *name;
        TGeoPoint B, E;
        uint8_t FlagsB;
        bool Landed;
    } cases[] = {
        {"inside the frame", {200, 300}, {300, 300}, 0, true},
        {"left of the frame", {-500, 300}, {-400, 300}, 0, false},
        {"left of the frame, b runs through", {-500, 300}, {-400, 300}, 1, true},
        {"left of the frame, b abuts", {-500, 300}, {-400, 300}, 2, false},
        {"below the frame", {200, 700}, {300, 700}, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LooseTransom t(c.B, c.E);
        // This old neighbour matters only where the search toward b finds nothing. Keeping it as a
        // link does not count as landing: the rows with flags 0 and 2 left of the frame still
        // expect false.
        t.Bar->Links.NeighbourB = t.Rf.Right;
        t.Bar->Ends.JointB.Flags = c.FlagsB;
        EXPECT_EQ(t.Bar->Move(), c.Landed);
    }
}

TEST(ImpostFitting, APinnedCornerFoundAtTheOtherEndSwapsEndsAndNeighbours)
{
    // The flag names the pinned corner, and its distances to the two fitted ends decide the swap.
    // The tie shows that fitted ends are meant: x = 265 is 235 from both 30 and 500, but would be
    // nearer to the original e at 300 than to b at 200.
    struct Case {
        uint8_t Flag;
        TGeoPoint Corner;
        bool Swapped;
    } cases[] = {
        {0x08, {480, 330}, true},   // b1 lies at the mullion
        {0x08, {265, 330}, false},  // b1 equally far from both ends
        {0x10, {60, 270}, false},   // b2 at the left bar, its own end
        {0x20, {60, 270}, true},    // e1 at the left bar
        {0x40, {470, 330}, false},  // e2 at the mullion
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Flag));
        LooseTransom t({200, 300}, {300, 300});
        t.Bar->Links.CornerFlags = c.Flag;
        TGeoPoint *corner = c.Flag == 0x08 ? &t.Bar->b1 : c.Flag == 0x10 ? &t.Bar->b2 : c.Flag == 0x20 ? &t.Bar->e1 : &t.Bar->e2;
        *corner = c.Corner;
        t.Bar->FitAlongAxis();
        EXPECT_POINT(t.Bar->b, (c.Swapped ? TGeoPoint{500, 300} : TGeoPoint{30, 300}));
        EXPECT_EQ(t.Bar->Links.NeighbourB, c.Swapped ? t.Rf.Mullion : t.Rf.Left);
        EXPECT_EQ(t.Bar->Links.NeighbourE, c.Swapped ? t.Rf.Left : t.Rf.Mullion);
        // The sides still come from the bars found toward the old b and e.
        EXPECT_EQ(t.Bar->Links.NbSideB, t.Rf.Left->SideOfAxis(t.Bar->e));
        EXPECT_EQ(t.Bar->Links.NbSideE, t.Rf.Mullion->SideOfAxis(t.Bar->b));
    }
}

TEST(ImpostFitting, MoveFitsAStraightBarAndSetsItsAxis)
{
    LooseTransom t({200, 310}, {300, 290});
    EXPECT_TRUE(t.Bar->Move());
    EXPECT_EQ(t.Bar->Links.NeighbourB, t.Rf.Left);
    EXPECT_EQ(t.Bar->Links.NeighbourE, t.Rf.Mullion);
    // The axis falls 20 over 100, a slope of -0.2. From (200, 310) that gives 310 + 170 * 0.2 =
    // 344 at x = 30 and 310 - 300 * 0.2 = 250 at x = 500.
    EXPECT_POINT(t.Bar->b, (TGeoPoint{30, 344}));
    EXPECT_POINT(t.Bar->e, (TGeoPoint{500, 250}));
    EXPECT_POINT(t.Bar->Mid, (TGeoPoint{265, 297}));
}

TEST(ImpostFitting, ExtendToNeighboursCrossesTheNeighbourAxes)
{
    PlainRectangle rf;
    TImpost *t = rf.AddTransom(300, true);
    t->b = {100, 310};
    t->e = {400, 290};
    t->ExtendToNeighbours();
    // The slope is -20/300, so going back 70 from b to x = 30 raises y to about 314.67, and going
    // on 100 from e to x = 500 lowers it to about 283.33.
    EXPECT_POINT(t->b, (TGeoPoint{30, 310 + 70 * 20 / 300.0L}));
    EXPECT_POINT(t->e, (TGeoPoint{500, 290 - 100 * 20 / 300.0L}));
    EXPECT_POINT(t->Mid, PntMidpoint(t->b, t->e));
}

TEST(ImpostFitting, ANeighbourInLineTakesTheEndHalfwayOnlyWhenItRunsTheSameWay)
{
    PlainRectangle rf;
    TImpost *bar = rf.AddBar(TBarKind::Impost);
    TImpost *n = rf.AddBar(TBarKind::Impost);
    SetStraight(*bar, {100, 0}, {200, 0}, {}, {}, {}, {});
    bar->Links.NeighbourB = n;
    SetStraight(*n, {0, 0}, {50, 0}, {}, {}, {}, {});
    bar->ExtendToNeighbours();
    // 87.5 is halfway between the middles of the two bars, 25 and 150. Halfway between the facing
    // ends, 50 and 100, would be 75.
    EXPECT_POINT(bar->b, (TGeoPoint{87.5, 0}));

    SetStraight(*bar, {100, 0}, {200, 0}, {}, {}, {}, {});
    // Same place, opposite direction: the neighbour now has its b at the gap, and the bar's end
    // must stay put.
    SetStraight(*n, {50, 0}, {0, 0}, {}, {}, {}, {});
    bar->ExtendToNeighbours();
    EXPECT_POINT(bar->b, (TGeoPoint{100, 0}));
}

TEST(ImpostFitting, AFrameSideTakesItsNeighboursEndsAlong)
{
    PlainRectangle rf;
    rf.Left->b = {50, 100};
    rf.Left->e = {50, 400};
    rf.Left->ExtendToNeighbours();
    EXPECT_POINT(rf.Left->b, (TGeoPoint{50, 30}));
    EXPECT_POINT(rf.Left->e, (TGeoPoint{50, 570}));
    // The sides run head to tail, so the left bar's b is the top bar's e and its e is the bottom
    // bar's b. Both must follow to x = 50 or the corners would open.
    EXPECT_POINT(rf.Top->e, (TGeoPoint{50, 30}));
    EXPECT_POINT(rf.Bottom->b, (TGeoPoint{50, 570}));
}

TEST(ImpostFitting, AFrameSideTakesOverTheImpostEndItCrossesUnlessNearerTheImpostMiddle)
{
    for (const Extended x : {600.0L, 700.0L}) {
        SCOPED_TRACE(static_cast<double>(x));
        PlainRectangle rf;
        TImpost *t = rf.AddTransom(300, false); // from the mullion to the right bar, middle at 735
        // The top bar is turned into a vertical side at x, ending above the transom, so that
        // extending its e crosses the line y = 300.
        TImpost *side = rf.Top;
        side->Links.NeighbourB = nullptr;
        side->Links.NeighbourE = t;
        side->b = {x, 100};
        side->e = {x, 200};
        side->ExtendToNeighbours();
        EXPECT_POINT(side->e, (TGeoPoint{x, 300}));
        // At x = 600 the crossing is 100 from the transom's b and 135 from its middle, so the end
        // is handed over. At x = 700 it is 200 from b but 35 from the middle, so the transom stays
        // on the mullion.
        const bool handed = x == 600;
        EXPECT_EQ(t->Links.NeighbourB, handed ? side : rf.Mullion);
        EXPECT_POINT(t->b, (handed ? TGeoPoint{x, 300} : TGeoPoint{500, 300}));
        EXPECT_EQ(rf.Mullion->Links.Abutting.contains(t), !handed);
        EXPECT_EQ(side->Links.Abutting.contains(t), handed);
    }
}

TEST(ImpostFitting, NeighbourTowardsAPointOnTheAxisLine)
{
    PlainRectangle rf;
    TImpost *m = rf.Mullion;
    struct Case {
        // Only the direction from the mullion's middle counts, so a point beyond the top bar still
        // gives the top bar. The middle itself, y = 300, and a point 10 off the axis give null.
        TGeoPoint P;
        TImpost *Expected;
    } cases[] = {
        {{500, 100}, rf.Top}, {{500, -100}, rf.Top}, {{500, 500}, rf.Bottom},
        {{510, 100}, nullptr}, {{500, 300}, nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(m->NeighbourTowards(c.P), c.Expected) << c.P.X << " " << c.P.Y;

    TImpost *nb = nullptr;
    EXPECT_EQ(m->NeighbourTowardsInner(nb, {500, 200}), rf.Top);
    // The inner variant also rejects a point past the neighbour's axis, here y = 0 against the top
    // bar at y = 30. The out argument still holds the top bar afterwards.
    EXPECT_EQ(m->NeighbourTowardsInner(nb, {500, 0}), nullptr);
    EXPECT_EQ(nb, rf.Top);
}

// An arc bar on the circle of radius 400 about (500, 500) from (260, 180) to (740, 180), ending
// on two vertical bars at x = 150 and x = 850 whose overlap lines lie at x = 160 and x = 840.
struct ArcOnPosts {
    PlainRectangle Rf;
    TImpost *Arc;
    TImpost *PostB;
    TImpost *PostE;
    ArcOnPosts()
    {
        PostB = Rf.AddBar(TBarKind::FrameBar);
        PostE = Rf.AddBar(TBarKind::FrameBar);
        SetStraight(*PostB, {150, 700}, {150, 200}, {}, {}, {}, {});
        SetStraight(*PostE, {850, 200}, {850, 700}, {}, {}, {}, {});
        // The overlap lines lie 10 inside the post axes, so the two ways of ending the arc give
        // different crossings.
        PostB->OverlapB1 = {160, 700};
        PostB->OverlapE2 = {160, 200};
        PostE->OverlapB1 = {840, 200};
        PostE->OverlapE2 = {840, 700};
        Arc = Rf.AddBar(TBarKind::FrameBar);
        Arc->Shape = TBarShape::Arc;
        Arc->b = {260, 180};
        Arc->e = {740, 180};
        Arc->be = std::make_unique<TGeoArc>();
        ArcBy3Points(&Arc->b, &Arc->e, {500, 100}, *Arc->be);
        Arc->Links.NeighbourB = PostB;
        Arc->Links.NeighbourE = PostE;
    }
};

TEST(ImpostFitting, AnArcBarEndsOnItsNeighboursAxesOrOnTheirSideLines)
{
    for (const int profType : {0, 19}) {
        SCOPED_TRACE(profType);
        ArcOnPosts a;
        a.Arc->ProfType = profType;
        const Extended x = profType == 19 ? 160 : 150;
        // Upper crossing of the circle with the vertical at x: about 306.35 for x = 150 and 289.29
        // for x = 160. The right end mirrors it about x = 500, hence 1000 - x.
        const Extended y = 500 - std::sqrt(400.0L * 400 - (500 - x) * (500 - x));
        a.Arc->Move();
        EXPECT_POINT(a.Arc->b, (TGeoPoint{x, y}));
        EXPECT_POINT(a.Arc->e, (TGeoPoint{1000 - x, y}));
        EXPECT_POINT(a.Arc->be->Points[0], a.Arc->b);
        EXPECT_POINT(a.Arc->be->Points[ArcPointCount - 1], a.Arc->e);
        // Ending on the axis makes the post's end follow to the shared point. Ending on the side
        // line, with profile type 19, leaves the post at y = 200.
        EXPECT_POINT(a.PostB->e, (profType == 19 ? TGeoPoint{150, 200} : a.Arc->b));
        EXPECT_POINT(a.PostE->b, (profType == 19 ? TGeoPoint{850, 200} : a.Arc->e));
    }
}

} // namespace
