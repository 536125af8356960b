#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/TrialTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The distance of p from the bar's axis line.
Extended FromAxis(const TImpost *bar, TGeoPoint p)
{
    return GeoAbs(LineValueAt(p, LineByPoints(bar->b, bar->e)));
}

bool OnAxisLine(const TImpost *bar, TGeoPoint p)
{
    return FromAxis(bar, p) < 1e-6L;
}

TEST(ImpostRotate, AnImpostPinnedAtItsPivotKeepsThePinnedCornerOnItsSide)
{
    // A transom along the top bar: its corner b2 (60, 60) is the inner corner of the frame.
    struct Case {
        TGeoPoint P;
        bool Turned;
    } cases[] = {
        {{500, 200}, true},
        {{300, 200}, true},
        {{70, 70}, false}, // nearer to the pinned corner than half the width
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.P.X << " " << c.P.Y);
        TrialRectangle rf;
        TImpost *t = rf.AddTransom(90, true);
        rf.Place();
        PointsRecord before({t});
        EXPECT_EQ(t->RotateAbout(&t->b, c.P, true, false), c.Turned);
        if (!c.Turned) {
            EXPECT_TRUE(before.Unchanged());
            continue;
        }
        EXPECT_TRUE(OnAxisLine(t, c.P));
        EXPECT_NEAR(double(FromAxis(t, {60, 60})), 30, 1e-6);
        EXPECT_POINT(t->b2, (TGeoPoint{60, 60}));
        EXPECT_EQ(t->Links.NeighbourB, rf.Left);
        EXPECT_EQ(t->Links.NeighbourE, rf.Mullion);
        EXPECT_NEAR(double(t->e.X), 500, 1e-6);
    }
}

TEST(ImpostRotate, ATurnThatTakesAnEndOffItsBarIsRefusedWithoutMarkingTheConstruction)
{
    // The transom of the test above, pinned at (60, 60): toward (90, 565) its axis, half a width
    // from the pinned corner, meets the mullion's axis line about 3400 below the frame.
    struct Case {
        TGeoPoint P;
        bool Turned;
    } cases[] = {
        {{500, 200}, true},
        {{90, 565}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.P.X << " " << c.P.Y);
        TrialRectangle rf;
        TImpost *t = rf.AddTransom(90, true);
        rf.Place();
        rf.ShowInWindow();
        rf.ClearModified();
        const double length = t->StoredLength;
        PointsRecord before({t});
        EXPECT_EQ(t->RotateAbout(&t->b, c.P, true, false), c.Turned);
        EXPECT_EQ(rf.Window.Modified, c.Turned) << "the transom's length changes only with the turn";
        EXPECT_EQ(rf.Recording.Modified, c.Turned ? 1 : 0);
        if (c.Turned) {
            EXPECT_TRUE(rf.Mullion->PointOnAxis(t->e));
            continue;
        }
        EXPECT_TRUE(before.Unchanged());
        EXPECT_EQ(t->StoredLength, length);
        EXPECT_EQ(t->Links.NeighbourB, rf.Left);
        EXPECT_EQ(t->Links.NeighbourE, rf.Mullion);
    }
}

TEST(ImpostRotate, AFrameBarKeepsItsOverlapCornerOnItsEdgeOrTurnsThroughThePivot)
{
    for (const bool throughPivot : {false, true}) {
        SCOPED_TRACE(throughPivot);
        TrialRectangle rf;
        rf.Place();
        const TGeoPoint pivot = rf.Left->b;
        const TGeoPoint overlapCorner = rf.Left->DimPntB;
        ASSERT_TRUE(rf.Left->RotateAbout(&rf.Left->b, {100, 570}, true, throughPivot));
        EXPECT_POINT(rf.Left->e, (TGeoPoint{100, 570}));
        EXPECT_NEAR(double(rf.Left->b.Y), 30, 1e-6);
        if (throughPivot)
            EXPECT_POINT(rf.Left->b, pivot);
        else
            EXPECT_NEAR(double(FromAxis(rf.Left, overlapCorner)), 30, 1e-6);
        // The bars on either side follow the turned bar.
        EXPECT_POINT(rf.Top->e, rf.Left->b);
        EXPECT_POINT(rf.Bottom->b, rf.Left->e);
    }
}

TEST(ImpostRotate, AFrameBarIsNotTurnedTowardAPointAtItsOverlapCorner)
{
    TrialRectangle rf;
    rf.Place();
    PointsRecord before({rf.Left, rf.Top, rf.Bottom});
    EXPECT_FALSE(rf.Left->RotateAbout(&rf.Left->b, {70, 70}, true, false));
    EXPECT_TRUE(before.Unchanged());
}

TEST(ImpostRotate, SashBarsFollowTheTurnedAxisOrAreAllPutBackWhenTheTurnIsRefused)
{
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        TrialRectangle rf;
        rf.Place();
        rf.AddSash();
        PointsRecord before({rf.Mullion, rf.SashLeft, rf.SashTop, rf.SashBottom});
        // Toward (1200, 500) the mullion's axis would pass beside the bottom bar.
        const TGeoPoint p = refused ? TGeoPoint{1200, 500} : TGeoPoint{600, 570};
        EXPECT_EQ(rf.Mullion->RotateAbout(&rf.Mullion->b, p, true, false), !refused);
        if (refused) {
            EXPECT_TRUE(before.Unchanged());
            continue;
        }
        EXPECT_POINT(rf.Mullion->b, (TGeoPoint{500, 30}));
        EXPECT_POINT(rf.Mullion->e, p);
        // The sash bar is shifted, keeping its direction, until its middle lies half of each
        // width and the overlap W1 from the turned axis.
        EXPECT_NEAR(double(rf.SashLeft->b.X), double(rf.SashLeft->e.X), 1e-6);
        EXPECT_NEAR(double(FromAxis(rf.Mullion, rf.SashLeft->Mid)), 30 + 30 + 20, 1e-6);
        EXPECT_POINT(rf.SashTop->e, rf.SashLeft->b);
    }
}

// Transoms right of the mullion: A on y = 300 and B, turned about its b at the mullion so that
// its far end comes near A's corners (940, 270) and (940, 330) at the right bar.
struct TurningTransoms : TrialRectangle {
    TImpost *A, *B;
    explicit TurningTransoms(double y)
    {
        A = AddTransom(300, false);
        B = AddTransom(y, false);
        Place();
    }
};

TEST(ImpostRotate, ATurnSnappedToACornerStillPassesTheChecksOrIsUndone)
{
    enum How { Flush, FlushOverOpening, OntoCorner };
    for (const How how : {Flush, FlushOverOpening, OntoCorner}) {
        SCOPED_TRACE(how);
        // Flush: B above A turns so that its lower side passes 2 from A's corner (940, 270) and
        // snaps through it; onto a corner: B below A turns so that its axis passes near (940, 330)
        // and snaps through it, its end region on A's.
        TurningTransoms t(how == OntoCorner ? 400 : 200);
        TGeoPoint opening[4] = {{600, 150}, {800, 150}, {800, 215}, {600, 215}};
        if (how == FlushOverOpening) {
            auto *fixed = new TPlane(&t.Recording, TProfileRecord{});
            for (TGeoPoint &c : opening)
                fixed->AddVertex(&c, nullptr);
            t.Recording.Planes.append(std::unique_ptr<TPlane>(fixed));
            auto *own = new TPlane(&t.Recording, TProfileRecord{});
            for (TGeoPoint *c : {&t.B->b1, &t.B->b2, &t.B->e1, &t.B->e2})
                own->AddVertex(c, t.B);
            t.Recording.Planes.append(std::unique_ptr<TPlane>(own));
        }
        const QList<TImpost *> rightAbutting = t.Right->Links.Abutting;
        PointsRecord before({t.B, t.A});
        const TGeoPoint p = how == OntoCorner ? TGeoPoint{950, 337} : TGeoPoint{970, 245};

        const bool turned = t.B->RotateAbout(&t.B->b, p, true, false);
        EXPECT_EQ(turned, how == Flush);
        if (turned) {
            EXPECT_POINT(t.B->b, (TGeoPoint{500, 200}));
            EXPECT_NEAR(double(FromAxis(t.B, {940, 270})), 30, 1e-6);
            continue;
        }
        EXPECT_TRUE(before.Unchanged());
        EXPECT_EQ(t.B->Links.NeighbourE, t.Right);
        EXPECT_EQ(t.Right->Links.Abutting, rightAbutting);
        EXPECT_EQ(t.B->Links.NeighbourE1, nullptr);
        EXPECT_EQ(t.B->Links.NeighbourE2, nullptr);
    }
}

} // namespace
