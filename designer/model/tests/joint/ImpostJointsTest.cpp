#include "designer/model/tests/JointTestSupport.h"

namespace {

const TGeoPoint Stale{-1, -1};

void MakeStale(TImpost &bar)
{
    for (TGeoPoint *p : {&bar.b1, &bar.b2, &bar.e1, &bar.e2, &bar.OverlapB1, &bar.OverlapB2, &bar.OverlapE1,
                         &bar.OverlapE2})
        *p = Stale;
}

struct EndCut {
    TGeoPoint Corner1, Corner2, Overlap1, Overlap2;
};

void ExpectEnd(TImpost &bar, bool atB, const EndCut &x)
{
    EXPECT_POINT(atB ? bar.b1 : bar.e1, x.Corner1);
    EXPECT_POINT(atB ? bar.b2 : bar.e2, x.Corner2);
    EXPECT_POINT(atB ? bar.OverlapB1 : bar.OverlapE1, x.Overlap1);
    EXPECT_POINT(atB ? bar.OverlapB2 : bar.OverlapE2, x.Overlap2);
}

} // namespace

// Four welded frame bars 60 wide (W2 10) around 1000 x 600: every corner is mitred, the outline
// on the box and its inner box, the overlap corners 10 further out and in.
TEST(ImpostJoints, WeldedRectangleGetsMitredCorners)
{
    PlainRectangle r;
    struct Row {
        TImpost *Bar;
        EndCut AtB, AtE;
    };
    const Row rows[] = {
        {r.Left, {{0, 0}, {60, 60}, {-10, -10}, {70, 70}}, {{60, 540}, {0, 600}, {70, 530}, {-10, 610}}},
        {r.Bottom, {{0, 600}, {60, 540}, {-10, 610}, {70, 530}}, {{940, 540}, {1000, 600}, {930, 530}, {1010, 610}}},
        {r.Right, {{1000, 600}, {940, 540}, {1010, 610}, {930, 530}}, {{940, 60}, {1000, 0}, {930, 70}, {1010, -10}}},
        {r.Top, {{1000, 0}, {940, 60}, {1010, -10}, {930, 70}}, {{60, 60}, {0, 0}, {70, 70}, {-10, -10}}},
    };
    for (const Row &row : rows)
        MakeStale(*row.Bar);
    for (const Row &row : rows)
        row.Bar->CheckGeometry();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Bar->GetCaption().toStdString());
        ExpectEnd(*row.Bar, true, row.AtB);
        ExpectEnd(*row.Bar, false, row.AtE);
    }
    // The mullion stops at the inner edges of the top and bottom bars.
    MakeStale(*r.Mullion);
    r.Mullion->CheckGeometry();
    EXPECT_POINT(r.Mullion->b1, TGeoPoint({470, 60}));
    EXPECT_POINT(r.Mullion->b2, TGeoPoint({530, 60}));
    EXPECT_POINT(r.Mullion->e1, TGeoPoint({530, 540}));
    EXPECT_POINT(r.Mullion->e2, TGeoPoint({470, 540}));
}

// The top-left corner made mechanical: the bar that runs through (flag 1) goes out to the other
// bar's far edge, past its overlap unless that one is an L section; the bar that abuts (flag 2,
// or 3 on the side of a bar that continues) stops at the other's near edge; flags 0 leave the
// end as it was.
TEST(ImpostJoints, MechanicalCornerRunsThroughOrAbuts)
{
    struct Row {
        const char *Name;
        uint8_t LeftFlags, TopFlags;
        char TopZT;
        EndCut LeftB, TopE;
    };
    const EndCut staleEnd{Stale, Stale, Stale, Stale};
    const EndCut topAbuts{{60, 60}, {60, 0}, {60, 70}, {60, -10}};
    const EndCut leftAbuts{{0, 60}, {60, 60}, {-10, 60}, {70, 60}};
    const EndCut topRunsThrough{{-10, 60}, {-10, 0}, {-10, 70}, {-10, -10}};
    const Row rows[] = {
        {"left runs through a T", 1, 2, 'T', {{0, -10}, {60, -10}, {-10, -10}, {70, -10}}, topAbuts},
        {"left runs through an L", 1, 2, 'L', {{0, 0}, {60, 0}, {-10, 0}, {70, 0}}, topAbuts},
        {"node reversed", 2, 1, 'T', leftAbuts, topRunsThrough},
        {"left abuts a continuing bar", 3, 1, 'T', leftAbuts, topRunsThrough},
        {"left without flags", 0, 1, 'T', staleEnd, topRunsThrough},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        PlainRectangle r;
        r.Left->Ends.JointKindB = TJointKind::Mechanical;
        r.Left->Ends.JointB.Flags = row.LeftFlags;
        r.Top->Ends.JointKindE = TJointKind::Mechanical;
        r.Top->Ends.JointE.Flags = row.TopFlags;
        r.Top->ZT = row.TopZT;
        MakeStale(*r.Left);
        MakeStale(*r.Top);
        r.Left->CheckGeometry();
        r.Top->CheckGeometry();
        ExpectEnd(*r.Left, true, row.LeftB);
        ExpectEnd(*r.Top, false, row.TopE);
        // The welded ends of the same bars are still mitred.
        EXPECT_POINT(r.Left->e1, TGeoPoint({60, 540}));
        EXPECT_POINT(r.Top->b1, TGeoPoint({1000, 0}));
    }
}

// Two straight bars in line are cut square at their joint, overlap corners included, welded or
// mechanical: parallel side lines have no mitre.
TEST(ImpostJoints, BarsInLineAreCutSquare)
{
    for (TJointKind jointKind : {TJointKind::Welded, TJointKind::Mechanical}) {
        SCOPED_TRACE(int(jointKind));
        RectangleFrame r(&PlainBar::Make);
        TImpost &a = *r.AddBar(TBarKind::FrameBar);
        TImpost &b = *r.AddBar(TBarKind::FrameBar);
        SetStraight(a, {0, 0}, {100, 0}, Stale, Stale, Stale, Stale);
        SetStraight(b, {100, 0}, {200, 0}, Stale, Stale, Stale, Stale);
        MakeStale(a);
        MakeStale(b);
        a.Links.NeighbourE = &b;
        b.Links.NeighbourB = &a;
        a.Ends.JointKindE = b.Ends.JointKindB = jointKind;
        a.Ends.JointE.Flags = 1;
        b.Ends.JointB.Flags = 2;
        if (jointKind == TJointKind::Welded) {
            EXPECT_TRUE(a.JoinWelded(&b));
            EXPECT_TRUE(b.JoinWelded(&a));
        } else {
            a.JoinWith(&b);
            b.JoinWith(&a);
        }
        ExpectEnd(a, false, {{100, -30}, {100, 30}, {100, -40}, {100, 40}});
        ExpectEnd(b, true, {{100, 30}, {100, -30}, {100, 40}, {100, -40}});
    }
}

// An impost end: it stops at the neighbour's edge unless it runs through (flags exactly 1 of the
// two), when it goes on to the neighbour's far side.
TEST(ImpostJoints, ImpostEndStopsOrRunsThrough)
{
    struct Row {
        uint8_t Flags;
        TGeoPoint B1, B2;
    };
    const Row rows[] = {
        {0, {470, 60}, {530, 60}},
        {1, {470, 0}, {530, 0}},
        {2, {470, 60}, {530, 60}},
        {3, {470, 60}, {530, 60}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.Flags));
        PlainRectangle r;
        TImpost &m = *r.Mullion;
        MakeStale(m);
        m.Ends.JointB.Flags = row.Flags;
        m.Ends.EndMarkB = 1;
        m.CheckGeometry();
        EXPECT_POINT(m.b1, row.B1);
        EXPECT_POINT(m.b2, row.B2);
        EXPECT_EQ(m.Ends.EndMarkB, 0);
        EXPECT_POINT(m.e1, TGeoPoint({530, 540}));
        EXPECT_POINT(m.e2, TGeoPoint({470, 540}));
    }
}

// A straight impost is cut square where it has no neighbour; its other end is joined only when it
// has no neighbour either.
TEST(ImpostJoints, ImpostWithoutNeighbourIsCutSquare)
{
    PlainRectangle r;
    TImpost &m = *r.Mullion;
    MakeStale(m);
    m.Links.NeighbourB = nullptr;
    m.CheckGeometry();
    EXPECT_POINT(m.b1, TGeoPoint({470, 30}));
    EXPECT_POINT(m.b2, TGeoPoint({530, 30}));
    EXPECT_POINT(m.e1, Stale);

    m.Links.NeighbourE = nullptr;
    m.CheckGeometry();
    EXPECT_POINT(m.e1, TGeoPoint({530, 570}));
    EXPECT_POINT(m.e2, TGeoPoint({470, 570}));
}

// An impost end where two bars meet is cut by both: corner 1 by the first, corner 2 by the second.
// When one of them gives no crossing the end is cut against its neighbour as usual, never left
// with a stale corner.
TEST(ImpostJoints, EndBetweenTwoBars)
{
    PlainRectangle r;
    TImpost &transom = *r.AddTransom(300, true); // from the left bar to the mullion
    TImpost &post = *r.AddBar(TBarKind::Impost);
    SetStraight(post, {450, 0}, {450, 600}, {}, {}, {}, {});
    transom.Links.NeighbourE1 = r.Mullion;
    transom.Links.NeighbourE2 = &post;
    MakeStale(transom);
    transom.CheckGeometry();
    EXPECT_POINT(transom.e1, TGeoPoint({470, 270}));
    EXPECT_POINT(transom.e2, TGeoPoint({420, 330}));

    // The bottom bar runs along the transom: no crossing on corner 2's side.
    transom.Links.NeighbourE2 = r.Bottom;
    MakeStale(transom);
    EXPECT_FALSE(transom.JoinNeighbours(transom.Links.NeighbourE1, transom.Links.NeighbourE2));
    EXPECT_POINT(transom.e1, Stale);
    transom.CheckGeometry();
    EXPECT_POINT(transom.e1, TGeoPoint({470, 270}));
    EXPECT_POINT(transom.e2, TGeoPoint({470, 330}));
    EXPECT_FALSE(transom.JoinNeighbours(nullptr, r.Mullion));
}

// The geometry check leaves alone what it cannot join: an axis that is not a number, a door-frame
// bar, and the end of a frame bar without a neighbour (the other end is still joined).
TEST(ImpostJoints, CheckGeometryRefusals)
{
    PlainRectangle r;
    TImpost &left = *r.Left;
    MakeStale(left);
    left.b.X = std::numeric_limits<double>::quiet_NaN();
    left.CheckGeometry();
    EXPECT_POINT(left.b1, Stale);
    EXPECT_POINT(left.e1, Stale);

    left.b.X = 30;
    left.Kind = TBarKind::DoorFrameBar;
    left.CheckGeometry();
    EXPECT_POINT(left.e1, Stale);

    left.Kind = TBarKind::FrameBar;
    left.Links.NeighbourB = nullptr;
    left.CheckGeometry();
    EXPECT_POINT(left.b1, Stale);
    EXPECT_POINT(left.e1, TGeoPoint({60, 540}));
}

// A bound impost takes its midpoint from its ends before it is joined.
TEST(ImpostJoints, BoundImpostRefreshesItsMidpoint)
{
    PlainRectangle r;
    TImpost &m = *r.Mullion;
    m.Mid = {0, 0};
    m.CheckGeometry();
    EXPECT_POINT(m.Mid, TGeoPoint({0, 0}));
    m.Bound = 1;
    m.CheckGeometry();
    EXPECT_POINT(m.Mid, TGeoPoint({500, 300}));
    EXPECT_POINT(m.b1, TGeoPoint({470, 60}));
}
