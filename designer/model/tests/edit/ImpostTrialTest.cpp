#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/tests/TrialTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ImpostTrial, RestorePointsPutsBackWhatSavePointsKept)
{
    PlainRectangle rf;
    TImpost *t = rf.AddTransom(300, true);
    t->DimPntB = {1, 2};
    PointsRecord before({t});
    t->SavePoints();
    for (int i = 0; i < 12; ++i)
        *t->PointByIndex(i) = {-7, -7};
    t->RestorePoints();
    EXPECT_TRUE(before.Unchanged());
    EXPECT_POINT(t->HandlePnt, (TGeoPoint{-7, -7})); // not one of the trial points
}

TEST(ImpostTrial, RefitEndsPutsTheEndsBackOnTheNeighboursOrChangesNothing)
{
    // The mullion moved to x = 520, or shortened to start below the transom.
    for (const bool moved : {true, false}) {
        SCOPED_TRACE(moved);
        PlainRectangle rf;
        TImpost *t = rf.AddTransom(300, true);
        const auto before = PointsOf(t);
        PointsRecord unchanged({t});
        if (moved)
            for (int i = 0; i < 7; ++i)
                rf.Mullion->PointByIndex(i)->X += 20;
        else
            rf.Mullion->b.Y = 400;
        EXPECT_EQ(t->RefitEnds(), moved);
        if (!moved) {
            EXPECT_TRUE(unchanged.Unchanged());
            continue;
        }
        EXPECT_POINT(t->e, (TGeoPoint{520, 300}));
        EXPECT_POINT(t->Mid, (TGeoPoint{275, 300}));
        EXPECT_POINT(t->e1, (TGeoPoint{490, 270}));
        for (int i = 0; i < 11; ++i)
            EXPECT_POINT(t->SavedPoints[i], before[i]) << i;
        ASSERT_TRUE(t->Ends.RgnE);
        EXPECT_TRUE(t->Ends.RgnE->contains(500, 300));
    }
}

TEST(ImpostTrial, AFrameBarIsRefittedToTheLinesOfItsNeighbours)
{
    // The top bar lowered and cut short: a frame side still meets its line.
    PlainRectangle rf;
    SetStraight(*rf.Top, {600, 50}, {400, 50}, {}, {}, {}, {});
    ASSERT_TRUE(rf.Left->RefitEnds());
    EXPECT_POINT(rf.Left->b, (TGeoPoint{30, 50}));
    EXPECT_POINT(rf.Left->e, (TGeoPoint{30, 570}));
}

TEST(ImpostTrial, AnImpostsEndRegionMustStayClearOfTheBarsNextToItOnTheSameNeighbour)
{
    struct Case {
        double Y;          // the transom left of the mullion
        double OtherY;     // a second transom, 0 for none
        bool OtherLeft;    // on the same side of the mullion
        uint8_t Pinned;    // corner flags
        int ProfType;
        bool Overlap;
    } cases[] = {
        {300, 0, true, 0, 4, false},
        {80, 0, true, 0, 4, true},          // beside the frame corners at the top
        {80, 0, true, 0x10 | 0x20, 4, false}, // a corner pinned at each end
        {80, 0, true, 0x10, 4, true},       // the end e is still tested
        {80, 0, true, 0, 6, false},         // a cover strip
        {300, 340, true, 0, 4, true},       // a transom 40 away on the same side
        {300, 340, false, 0, 4, false},     // ... across the mullion
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Y << " " << c.OtherY << " " << c.OtherLeft << " " << int(c.Pinned));
        TrialRectangle rf;
        TImpost *t = rf.AddTransom(c.Y, true);
        if (c.OtherY != 0)
            rf.AddTransom(c.OtherY, c.OtherLeft);
        rf.Place();
        t->Links.CornerFlags = c.Pinned;
        t->ProfType = c.ProfType;
        EXPECT_EQ(t->EndRegionsOverlap(), c.Overlap);
    }
}

TEST(ImpostTrial, AFrameBarsEndRegionIsTestedAgainstTheBarNextToItOnItsNeighbour)
{
    // A vertical impost at x = 100 under the top bar; the top bar's list ordered along it.
    for (const bool impostNext : {true, false}) {
        SCOPED_TRACE(impostNext);
        TrialRectangle rf;
        TImpost *v = rf.AddBar(TBarKind::Impost);
        SetStraight(*v, {100, 30}, {100, 570}, {70, 60}, {130, 60}, {130, 540}, {70, 540});
        v->Links.NeighbourB = rf.Top;
        v->Links.NeighbourE = rf.Bottom;
        rf.Place();
        rf.Top->Links.Abutting = {rf.Right, impostNext ? v : rf.Mullion, rf.Left};
        EXPECT_EQ(rf.Left->EndRegionsOverlap(), impostNext);
    }
}

TEST(ImpostTrial, TheEndsOfAbuttingBarsMustStayClearOfBarsThatDoNotAbut)
{
    enum Other { Near, NearButAbutting, Far };
    for (const Other other : {Near, NearButAbutting, Far}) {
        SCOPED_TRACE(other);
        TrialRectangle rf;
        rf.AddTransom(300, true);
        TImpost *x = rf.AddBar(TBarKind::Impost);
        const double y = other == Far ? 100 : 300;
        SetStraight(*x, {530, y}, {970, y}, {530, y + 30}, {530, y - 30}, {940, y - 30}, {940, y + 30});
        rf.Place();
        if (other == NearButAbutting)
            rf.Mullion->Links.Abutting.append(x);
        EXPECT_EQ(rf.Mullion->AbuttingRegionsOverlap(), other == Near);
    }
}

TEST(ImpostTrial, HasHingeMarkerLooksForAHingeAmongTheMarkers)
{
    PlainRectangle rf;
    const auto add = [&rf](uint8_t kind) {
        rf.Left->Fittings.append(std::make_unique<TFittings>(nullptr))->MarkerKind = kind;
    };
    EXPECT_FALSE(rf.Left->HasHingeMarker());
    add(TFittings::Handle);
    EXPECT_FALSE(rf.Left->HasHingeMarker());
    add(TFittings::Hinge1);
    EXPECT_TRUE(rf.Left->HasHingeMarker());
    rf.Left->Fittings.clear();
    add(TFittings::Hinge2);
    EXPECT_TRUE(rf.Left->HasHingeMarker());
}

TEST(ImpostTrial, FindNeighboursPinsTheCornersThatLieOnPointsOfOtherBars)
{
    // A transom along the top bar: b2 (60, 60) is a corner of the left and of the top bar, e1
    // (470, 60) a corner of the mullion. The later bar in the list wins.
    for (const bool topAdded : {false, true}) {
        SCOPED_TRACE(topAdded);
        PlainRectangle rf;
        TImpost *t = rf.AddTransom(90, true);
        rf.Top->Added = topAdded ? 1 : 0;
        t->Links.StopB = &rf.Top->b;
        t->Links.CornerFlags = 0x41;
        t->FindNeighbours();
        EXPECT_EQ(t->Links.CornerFlags, 0x10 | 0x20);
        EXPECT_EQ(t->Links.CornerPnt[1], topAdded ? &rf.Left->b2 : &rf.Top->e1);
        EXPECT_EQ(t->Links.CornerPnt[2], &rf.Mullion->b1);
        EXPECT_EQ(t->Links.StopB, nullptr);
    }
}

TEST(ImpostTrial, ABarWithoutFrameFindsNoNeighbours)
{
    PlainRectangle rf;
    TImpost *t = rf.AddTransom(90, true);
    t->Owner = nullptr;
    t->Links.CornerFlags = 0x13;
    t->Links.StopE = &rf.Top->b;
    t->FindNeighbours();
    EXPECT_EQ(t->Links.CornerFlags, 0);
    EXPECT_EQ(t->Links.StopE, nullptr);
}

TEST(ImpostTrial, FindNeighboursStopsTheEndsWhereTheyRestOnCornerNeighbours)
{
    // A bar r with a corner neighbour, its axis along the mullion's left side x = 470 where the
    // transom's end corners e1 (470, 320) and e2 (470, 380) lie: e1 is nearer r's middle.
    PlainRectangle rf;
    TImpost *t = rf.AddTransom(350, true);
    TImpost *r = rf.AddBar(TBarKind::Impost);
    SetStraight(*r, {470, 30}, {470, 570}, {}, {}, {}, {});
    r->Links.NeighbourB1 = rf.Top;
    t->FindNeighbours();
    EXPECT_EQ(t->Links.CornerFlags, 2);
    EXPECT_EQ(t->Links.StopE, &t->e1);
    EXPECT_EQ(t->Links.StopB, nullptr);

    // The transom with a corner neighbour at e whose corners lie on its axis: the one nearest
    // its middle stops it.
    SetStraight(*r, {420, 100}, {420, 290}, {380, 300}, {440, 300}, {}, {});
    r->Links.NeighbourB1 = nullptr;
    t->Links.NeighbourE1 = r;
    t->b.Y = t->e.Y = t->Mid.Y = 300;
    t->FindNeighbours();
    EXPECT_EQ(t->Links.CornerFlags, 2);
    EXPECT_EQ(t->Links.StopE, &r->b1);
}

} // namespace
