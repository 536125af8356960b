#include "designer/geometry/Arcs.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A lying bar from (0, 300) to (1000, 300), midpoint (500, 300), 60 wide, and loose bars whose
// corners the tests place on its axis or away from it.
struct AxisBars {
    PlainBar Bar{nullptr, 4};
    PlainBar A{nullptr, 4};
    PlainBar B{nullptr, 4};

    AxisBars()
    {
        SetStraight(Bar, {0, 300}, {1000, 300}, {0, 330}, {0, 270}, {1000, 270}, {1000, 330});
        for (PlainBar *x : {&A, &B})
            SetStraight(*x, {-1, -1}, {-1, -2}, {-1, -3}, {-1, -4}, {-1, -5}, {-1, -6});
    }
};

} // namespace

// Which bars are corner neighbours, at which end, and which end rests on a given bar: the
// end's test for e wins over b's.
TEST(ImpostCornerRules, CornerNeighboursAndTheEndRestingOnThem)
{
    struct Case {
        const char *Name;
        bool B1, B2, E1, E2; // slots holding A
        bool Any, AtBegin, AtEnd;
        int Rest; // EndRestingOn(A): 0 none, 1 b, 2 e
    } cases[] = {
        {"none", false, false, false, false, false, false, false, 0},
        {"b1", true, false, false, false, true, true, false, 1},
        {"b2", false, true, false, false, true, true, false, 1},
        {"e1", false, false, true, false, true, false, true, 2},
        {"e2", false, false, false, true, true, false, true, 2},
        {"b1 and e2: e wins", true, false, false, true, true, true, true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        AxisBars t;
        TBarLinks &l = t.Bar.Links;
        l.NeighbourB1 = c.B1 ? &t.A : nullptr;
        l.NeighbourB2 = c.B2 ? &t.A : nullptr;
        l.NeighbourE1 = c.E1 ? &t.A : nullptr;
        l.NeighbourE2 = c.E2 ? &t.A : nullptr;
        EXPECT_EQ(t.Bar.HasCornerNeighbours(), c.Any);
        EXPECT_EQ(t.Bar.HasCornerNeighboursAt(true), c.AtBegin);
        EXPECT_EQ(t.Bar.HasCornerNeighboursAt(false), c.AtEnd);
        EXPECT_EQ(t.A.IsCornerNeighbourOf(&t.Bar), c.Any);
        EXPECT_FALSE(t.B.IsCornerNeighbourOf(&t.Bar));
        EXPECT_EQ(t.Bar.EndRestingOn(&t.A), c.Rest == 0 ? nullptr : c.Rest == 1 ? &t.Bar.b : &t.Bar.e);
        EXPECT_EQ(t.Bar.EndRestingOn(&t.B), nullptr);
        EXPECT_EQ(t.Bar.EndRestingOn(nullptr), nullptr);
        if (!c.Any) {
            EXPECT_EQ(t.A.CornerCutBy(&t.Bar, true), nullptr);
            EXPECT_EQ(t.Bar.NearestLimitPoint(true), nullptr);
            EXPECT_EQ(t.Bar.NearestLimitPoint(false), nullptr);
        }
    }
}

// CornersOnAxis: a corner of this bar's end on the other bar's axis line gives 8 and 16 on the
// side of the other's b from its midpoint, 32 and 64 on the side of its e. CornerCutBy is the
// corner of the other bar that this one rests on, the last match winning, and needs this bar
// among the other's corner neighbours.
TEST(ImpostCornerRules, CornersOnTheAxisAndTheCornerRestingOnABar)
{
    struct Case {
        const char *Name;
        TGeoPoint C1, C2; // A's b1 and b2
        bool OnAxis;
        int32_t Flags;
        bool B1, B2, E1, E2; // Bar's corner slots holding A
        int Corner;          // of Bar cut by A: -1 none, 0 b1, 1 b2, 2 e1, 3 e2
    } cases[] = {
        {"b side, b1 neighbour", {200, 300}, {260, 300}, true, 8 | 16, true, false, false, false, 0},
        {"b side, both: the later b2", {200, 300}, {260, 300}, true, 8 | 16, true, true, false, false, 1},
        {"e side, e2 neighbour", {700, 300}, {760, 300}, true, 32 | 64, false, false, false, true, 3},
        {"e side but a b1 neighbour", {700, 300}, {760, 300}, true, 32 | 64, true, false, false, false, -1},
        {"one corner on the line beyond e", {1200, 300}, {1200, 200}, true, 32 | 64, false, false, true, false, 2},
        {"off the line", {200, 330}, {260, 200}, false, 0, true, true, true, true, -1},
        {"not a corner neighbour", {200, 300}, {260, 300}, true, 8 | 16, false, false, false, false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        AxisBars t;
        t.A.b1 = c.C1;
        t.A.b2 = c.C2;
        TBarLinks &l = t.Bar.Links;
        l.NeighbourB1 = c.B1 ? &t.A : nullptr;
        l.NeighbourB2 = c.B2 ? &t.A : nullptr;
        l.NeighbourE1 = c.E1 ? &t.A : nullptr;
        l.NeighbourE2 = c.E2 ? &t.A : nullptr;
        int32_t flags = -1;
        EXPECT_EQ(t.A.CornersOnAxis(&t.Bar, flags, true), c.OnAxis);
        EXPECT_EQ(flags, c.Flags);
        TGeoPoint *const corners[] = {&t.Bar.b1, &t.Bar.b2, &t.Bar.e1, &t.Bar.e2};
        EXPECT_EQ(t.A.CornerCutBy(&t.Bar, true), c.Corner < 0 ? nullptr : corners[c.Corner]);
    }
}

// The neighbours' corners on the axis segment on one side of the line across the midpoint, in
// the order b1, b2, e1, e2; the nearest of them to the midpoint on an end's half limits that
// end, the first of equally near ones winning.
TEST(ImpostCornerRules, CornersOnTheAxisLimitTheEnds)
{
    AxisBars t;
    TImpost &bar = t.Bar;
    const TGeoPoint k{0, -1}; // n(b->e)
    const int beginSide = SideOfLine(bar.Mid, PntAdd(bar.Mid, k), bar.b);
    t.A.b1 = {470, 300};  // 30 from the midpoint, begin half
    t.A.b2 = {470, 250};  // off the axis
    t.A.e1 = {420, 300};  // 80, begin half
    t.A.e2 = {1100, 300}; // on the axis line, beyond e
    t.B.b1 = {470, 300};  // as near as A's b1
    t.B.e2 = {510, 300};  // 10, end half

    std::vector<TGeoPoint *> found;
    bar.CollectCornersOnAxis(&t.A, k, beginSide, found);
    bar.CollectCornersOnAxis(nullptr, k, beginSide, found);
    EXPECT_EQ(found, (std::vector<TGeoPoint *>{&t.A.b1, &t.A.e1}));
    found.clear();
    bar.CollectCornersOnAxis(&t.B, k, -beginSide, found);
    EXPECT_EQ(found, (std::vector<TGeoPoint *>{&t.B.e2}));

    bar.Links.NeighbourB2 = &t.A;
    EXPECT_EQ(bar.NearestLimitPoint(true), &t.A.b1);
    bar.Links.NeighbourB2 = nullptr;
    bar.Links.NeighbourB1 = &t.A;
    bar.Links.NeighbourB2 = &t.B;
    EXPECT_EQ(bar.NearestLimitPoint(true), &t.A.b1); // B's b1 is as near, B's e2 on the other half
    EXPECT_EQ(bar.NearestLimitPoint(false), nullptr);
    bar.Links.NeighbourE1 = &t.B;
    EXPECT_EQ(bar.NearestLimitPoint(false), &t.B.e2);
}

// The ends a bar's corners touch: EndsTouchedByCorners by the other bar's corners on this bar's
// axis segment, bit 2 when a corner is as far from b as from e; EndTouchedBy by this bar's
// corners on the other's axis segment, the first of b1, b2, e1, e2 deciding.
TEST(ImpostCornerRules, EndsTouchedByCorners)
{
    struct Case {
        const char *Name;
        TGeoPoint C[4]; // A's b1, b2, e1, e2
        int Bits;
    } cases[] = {
        {"none on the axis", {{100, 200}, {100, 250}, {200, 200}, {200, 250}}, 0},
        {"near b", {{100, 300}, {100, 250}, {200, 200}, {200, 250}}, 1},
        {"halfway", {{500, 300}, {100, 250}, {200, 200}, {200, 250}}, 2},
        {"near each end", {{900, 300}, {20, 300}, {200, 200}, {200, 250}}, 3},
        {"beyond e", {{1100, 300}, {100, 250}, {200, 200}, {200, 250}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        AxisBars t;
        t.A.b1 = c.C[0];
        t.A.b2 = c.C[1];
        t.A.e1 = c.C[2];
        t.A.e2 = c.C[3];
        EXPECT_EQ(t.Bar.EndsTouchedByCorners(&t.A), c.Bits);
    }

    const struct {
        const char *Name;
        TGeoPoint B, E; // of the other bar's axis
        int End;
    } touches[] = {
        {"through b1", {0, 0}, {0, 600}, 1},
        {"through e1", {1000, 0}, {1000, 600}, 2},
        {"through b2 and e1: b decides", {-10, 270}, {1010, 270}, 1},
        {"through none", {500, 0}, {500, 600}, 0},
    };
    for (const auto &c : touches) {
        SCOPED_TRACE(c.Name);
        AxisBars t;
        SetStraight(t.A, c.B, c.E, {}, {}, {}, {});
        EXPECT_EQ(t.Bar.EndTouchedBy(&t.A), c.End);
    }
}

// The dimension points of an impost: an end counts when it runs through, when it rests on
// nothing, or when another impost on the bar it rests on continues the chain there; modes 3 and
// 4 count only the begin or the end side. Frame and door-frame bars count 2, T and Z frame bars
// 2 more.
TEST(ImpostCornerRules, SizePointCount)
{
    enum Post { NoPost, SameWay, OtherWay, Slanted, AtTheEnd, AddedPost };
    struct Case {
        const char *Name;
        uint8_t Flags;
        uint8_t JointB, JointE;
        Post OnBottom;
        int32_t Mode1, Mode3, Mode4;
    } cases[] = {
        {"resting on nothing", 0, 0, 0, NoPost, 2, 1, 1},
        {"on bars without other imposts", 1 | 2, 0, 0, NoPost, 0, 0, 0},
        {"running through at e", 1 | 2, 0, 1, NoPost, 1, 0, 1},
        {"running through at b", 1 | 2, 1, 0, NoPost, 1, 1, 0},
        {"a post running the same way continues", 1 | 2, 0, 0, SameWay, 1, 0, 1},
        {"a parallel post the other way does not", 1 | 2, 0, 0, OtherWay, 0, 0, 0},
        {"a slanted post continues", 1 | 2, 0, 0, Slanted, 1, 0, 1},
        {"a post holding the end point continues", 1 | 2, 0, 0, AtTheEnd, 1, 0, 1},
        {"an added post is skipped", 1 | 2, 0, 0, AddedPost, 0, 0, 0},
        {"only the begin rests", 1, 0, 0, NoPost, 1, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        PlainRectangle r;
        TImpost &m = *r.Mullion;
        m.Links.CornerFlags = c.Flags;
        m.Ends.JointB.Flags = c.JointB;
        m.Ends.JointE.Flags = c.JointE;
        if (c.OnBottom != NoPost) {
            TImpost &post = *r.AddBar(TBarKind::Impost);
            if (c.OnBottom == SameWay || c.OnBottom == AddedPost)
                SetStraight(post, {700, 300}, {700, 570}, {}, {}, {}, {});
            else if (c.OnBottom == OtherWay)
                SetStraight(post, {700, 570}, {700, 300}, {}, {}, {}, {});
            else if (c.OnBottom == Slanted)
                SetStraight(post, {700, 570}, {600, 300}, {}, {}, {}, {});
            else // on the mullion's line, the other way: only the shared point counts
                SetStraight(post, {500, 570}, {500, 300}, {}, {}, {}, {});
            post.Added = c.OnBottom == AddedPost;
            r.Bottom->Links.Abutting.append(&post);
        }
        EXPECT_EQ(m.DimPointCount(1), c.Mode1);
        EXPECT_EQ(m.DimPointCount(3), c.Mode3);
        EXPECT_EQ(m.DimPointCount(4), c.Mode4);
    }

    // The end rests on the corner neighbour of e1 at e1 when its pin flag is set.
    PlainRectangle r;
    TImpost &m = *r.Mullion;
    m.Links.CornerFlags = CornerFlag::PinE1;
    m.Links.NeighbourE1 = r.Bottom;
    EXPECT_EQ(m.DimPointCount(4), 0);
    TImpost &post = *r.AddBar(TBarKind::Impost);
    SetStraight(post, m.e1, {530, 100}, {}, {}, {}, {}); // parallel the other way, but e1 is its b
    r.Bottom->Links.Abutting.append(&post);
    EXPECT_EQ(m.DimPointCount(4), 1);
    // Two arcs never count each other.
    ASSERT_TRUE(MakeArc(m, m.b, m.e, {450, 300}));
    SetStraight(post, {700, 570}, {700, 300}, {}, {}, {}, {});
    ASSERT_TRUE(MakeArc(post, post.b, post.e, {650, 435}));
    EXPECT_EQ(m.DimPointCount(4), 0);

    const struct {
        TBarKind Kind;
        char ZT;
        int32_t Count;
    } frames[] = {{TBarKind::FrameBar, 'T', 4},
                  {TBarKind::FrameBar, 'Z', 4},
                  {TBarKind::FrameBar, 'L', 2},
                  {TBarKind::DoorFrameBar, 'T', 2}};
    for (const auto &f : frames) {
        r.Left->Kind = f.Kind;
        r.Left->ZT = f.ZT;
        EXPECT_EQ(r.Left->DimPointCount(1), f.Count) << f.ZT;
    }
}

// The side line away from the other bar: across b1's side when the other bar lies on the other
// side of the axis, else across b2's.
TEST(ImpostCornerRules, SideLineAwayFromTheOtherBar)
{
    PlainRectangle r;
    r.Mullion->Width = 60;
    TImpost &left = *r.AddTransom(300, true);   // on the mullion's b1 side (x < 500)
    TImpost &right = *r.AddTransom(300, false); // on its b2 side
    ASSERT_EQ(r.Mullion->SideOfAxis(r.Mullion->b1), r.Mullion->SideOfBarEnd(&left));
    ASSERT_NE(r.Mullion->SideOfAxis(r.Mullion->b1), r.Mullion->SideOfBarEnd(&right));
    EXPECT_NEAR(double(LineValueAt({530, 123}, r.Mullion->SideLineFacing(&left))), 0, 1e-9);
    EXPECT_NEAR(double(LineValueAt({470, 123}, r.Mullion->SideLineFacing(&right))), 0, 1e-9);
}

// The side lengths of a bar in millimetres by the openings beside its side pieces: with a sash,
// without one, and of the latter above a lying bar. Pieces along no opening count nowhere; a bar
// without an owner gives three zeros.
TEST(ImpostCornerRules, SideLengthsBySash)
{
    double lengths[3] = {-1, -1, -1};
    PlainBar loose(nullptr, 4);
    SetStraight(loose, {0, 0}, {100, 0}, {0, 30}, {0, -30}, {100, -30}, {100, 30});
    loose.SideLengthsBySash(lengths[0], lengths[1], lengths[2]);
    EXPECT_EQ(lengths[0], 0);
    EXPECT_EQ(lengths[1], 0);
    EXPECT_EQ(lengths[2], 0);

    // The mullion with a transom on its left and a sash in the opening on its right.
    RectangleFrame r;
    TImpost *transom = r.AddTransom(300, true);
    r.Frame.RebuildPlanes();
    ASSERT_EQ(r.Frame.Planes.size(), 3);
    TPlane *right = r.Frame.FindPlaneBySegment({530, 100}, {530, 200});
    ASSERT_TRUE(right);
    TMainFrame *sash = r.Frame.Sashes.append(TMainFrame::CreateEmpty());
    sash->ParentFrame = &r.Frame;
    sash->OwnPlane = TPlane::CreateCopy(*right);
    r.Frame.Scale = 2;

    const struct {
        const char *Name;
        TImpost *Bar;
        double NoSash, WithSash, Above;
    } cases[] = {
        {"mullion", r.Mullion, 2 * 420, 2 * 480, 0},
        {"transom", transom, 2 * 820, 0, 2 * 410},
        {"left frame bar", r.Left, 2 * 420, 0, 0},
        {"top frame bar", r.Top, 2 * 410, 2 * 410, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Bar->SideLengthsBySash(lengths[0], lengths[1], lengths[2]);
        EXPECT_NEAR(lengths[0], c.NoSash, 1e-6);
        EXPECT_NEAR(lengths[1], c.WithSash, 1e-6);
        EXPECT_NEAR(lengths[2], c.Above, 1e-6);
    }
}

// The opening with a side holding both points: the frame's own first, then its sashes'; none
// off every side.
TEST(ImpostCornerRules, FindPlaneBySegment)
{
    RectangleFrame r;
    r.Frame.RebuildPlanes();
    ASSERT_EQ(r.Frame.Planes.size(), 2);
    TPlane *left = r.Frame.FindPlaneBySegment({470, 100}, {470, 400});
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->SideContainsPoints({470, 100}, {470, 400}));
    EXPECT_NE(r.Frame.FindPlaneBySegment({530, 100}, {530, 400}), left);
    EXPECT_EQ(r.Frame.FindPlaneBySegment({300, 100}, {300, 400}), nullptr);

    TMainFrame *sash = r.Frame.Sashes.append(TMainFrame::CreateEmpty());
    sash->ParentFrame = &r.Frame;
    TPlane *inner = sash->Planes.append(TPlane::CreateCopy(*left));
    std::vector<std::unique_ptr<TGeoPoint>> moved; // 100 to the right
    for (TPlaneVertex &v : inner->Vertices) {
        moved.push_back(std::make_unique<TGeoPoint>(PntAdd(*v.Corner, {100, 0})));
        v.Corner = moved.back().get();
    }
    EXPECT_EQ(r.Frame.FindPlaneBySegment({300, 100}, {300, 400}), nullptr);
    EXPECT_EQ(r.Frame.FindPlaneBySegment({160, 100}, {160, 400}), inner);
    r.Frame.Sashes.clear();
}
