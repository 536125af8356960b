#include "designer/geometry/Arcs.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

TEST(ImpostPoints, IndexTableNamesTheTwelvePoints)
{
    RectangleFrame r;
    TImpost &bar = *r.Mullion;
    const TGeoPoint *const expected[] = {&bar.b,         &bar.e,         &bar.Mid,     &bar.b1,
                                         &bar.b2,        &bar.e1,        &bar.e2,      &bar.OverlapB2,
                                         &bar.OverlapE1, &bar.DimPntB,   &bar.DimPntE, &bar.HandlePnt};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(bar.PointByIndex(i), expected[i]) << i;
        EXPECT_EQ(bar.IndexOfPoint(expected[i]), i) << i;
    }
    EXPECT_EQ(bar.PointByIndex(12), nullptr);
    EXPECT_EQ(bar.PointByIndex(-1), nullptr);
}

TEST(ImpostPoints, IndexOfPointGoesByIdentityNotCoordinates)
{
    RectangleFrame r;
    TImpost &bar = *r.Mullion;
    const TGeoPoint copyOfB = bar.b;
    EXPECT_EQ(bar.IndexOfPoint(&copyOfB), -1);
    EXPECT_EQ(bar.IndexOfPoint(&bar.OverlapB1), -1); // a point of the bar without an index
    EXPECT_EQ(bar.IndexOfPoint(&r.Top->b), -1);
    EXPECT_EQ(bar.IndexOfPoint(nullptr), -1);
    // The address of a point stays valid while the bar lives.
    const TGeoPoint *pinned = bar.PointByIndex(3);
    bar.b1 = {1, 1};
    EXPECT_EQ(pinned->X, 1);
}

TEST(ImpostPoints, FindPointMatchesNearOrEqual)
{
    RectangleFrame r;
    TImpost &bar = *r.Mullion;
    EXPECT_EQ(bar.FindPoint({530.005L, 60.005L}, true), &bar.b2);
    EXPECT_EQ(bar.FindPoint({530.005L, 60.005L}, false), nullptr);
    EXPECT_EQ(bar.FindPoint({530, 60}, false), &bar.b2);
    EXPECT_EQ(bar.FindPoint({530.02L, 60}, true), nullptr);

    EXPECT_TRUE(bar.HasOutlineCorner(&bar.e1));
    const TGeoPoint nearE2{470.004L, 540};
    EXPECT_TRUE(bar.HasOutlineCorner(&nearE2));
    EXPECT_FALSE(bar.HasOutlineCorner(&bar.Mid));
}

TEST(ImpostPoints, ContainsPointsOfTheLongSidesOnly)
{
    RectangleFrame r;
    TImpost &bar = *r.Mullion;
    EXPECT_TRUE(bar.ContainsPoint({470, 300}));  // on the side b1-e2
    EXPECT_TRUE(bar.ContainsPoint({530, 100}));  // on the side b2-e1
    EXPECT_FALSE(bar.ContainsPoint({500, 200})); // on the axis between the sides
    EXPECT_TRUE(bar.ContainsPoint(bar.Mid)); // but its own points count
    EXPECT_TRUE(bar.ContainsBoth({470, 100}, {530, 500}));
    EXPECT_FALSE(bar.ContainsBoth({470, 100}, {500, 500}));
    EXPECT_TRUE(bar.PointOnAxis({500, 300}));
    EXPECT_FALSE(bar.PointOnAxis({470, 300}));
    EXPECT_TRUE(bar.PointOnSideLines({470, -1000})); // the side lines run on past the bar
    EXPECT_FALSE(bar.PointOnSideLines({471, 300}));
}

TEST(ImpostPoints, ArcBarContainsPointsOfItsOutlineArcs)
{
    RectangleFrame r;
    TImpost &bar = *r.Mullion;
    bar.Shape = TBarShape::Arc;
    bar.b1 = {0, 100};
    bar.e2 = {200, 100};
    bar.b1e2 = std::make_unique<TGeoArc>();
    ASSERT_TRUE(ArcBy3Points(&bar.b1, &bar.e2, {100, 0}, *bar.b1e2));
    EXPECT_TRUE(bar.ContainsPoint({100, 0.5L}));
    EXPECT_FALSE(bar.ContainsPoint({100, 200})); // on the circle, outside the sweep
}

TEST(ImpostPoints, EndAndNeighbourAccessors)
{
    RectangleFrame r;
    TImpost &m = *r.Mullion;
    m.Ends.JointKindB = TJointKind::Mechanical;
    EXPECT_EQ(m.OtherEnd(&m.b), &m.e);
    EXPECT_EQ(m.OtherEnd(&m.e), &m.b);
    EXPECT_EQ(m.NeighbourAtEnd(&m.b), r.Top);
    EXPECT_EQ(m.NeighbourAtEnd(&m.Mid), r.Bottom); // anything but b counts as e
    EXPECT_EQ(m.OtherEndNeighbour(&m.b), r.Bottom);
    EXPECT_EQ(m.EndAtNeighbour(r.Top), &m.b);
    EXPECT_EQ(m.EndAtNeighbour(r.Bottom), &m.e);
    EXPECT_EQ(m.EndAtNeighbour(r.Left), nullptr) << "the mullion does not end on the left bar";
    EXPECT_EQ(m.EndAwayFromNeighbour(r.Top), &m.e);
    EXPECT_EQ(m.OtherNeighbour(r.Top), r.Bottom);
    m.Links.NbSideB = -1;
    m.Links.NbSideE = 1;
    EXPECT_EQ(m.NbSideOf(r.Top), -1);
    EXPECT_EQ(m.NbSideOf(r.Bottom), 1);
    EXPECT_EQ(m.EndOfCorner(&m.b2), &m.b);
    EXPECT_EQ(m.EndOfCorner(&m.e1), &m.e);
    EXPECT_EQ(m.EndOfDimPnt(&m.DimPntB), &m.b);
    EXPECT_EQ(m.EndOfDimPnt(&m.DimPntE), &m.e);

    const auto atB = m.EndJoint(&m.b);
    EXPECT_EQ(atB.first, &m.Ends.JointKindB);
    EXPECT_EQ(atB.second, &m.Ends.JointB);
    EXPECT_EQ(m.EndJoint(&m.e).second, &m.Ends.JointE);
    const auto atMid = m.EndJoint(&m.Mid);
    EXPECT_EQ(atMid.first, nullptr);
    EXPECT_EQ(atMid.second, nullptr);
}

TEST(ImpostPoints, CornersAcrossAndAlong)
{
    RectangleFrame r;
    TImpost &m = *r.Mullion;
    EXPECT_EQ(m.CornerAcross({470, 60}), &m.b2);
    EXPECT_EQ(m.CornerAcross({530, 60}), &m.b1);
    EXPECT_EQ(m.CornerAcross({530, 540}), &m.e2);
    EXPECT_EQ(m.CornerAcross({470, 540}), &m.e1);
    EXPECT_EQ(m.CornerAcross({470, 300}), nullptr);

    EXPECT_EQ(m.CornerAlong({470.005L, 60}), &m.e2);
    EXPECT_EQ(m.CornerAlong({530, 60}), &m.e1);
    EXPECT_EQ(m.CornerAlong({530, 540}), &m.b2);
    EXPECT_EQ(m.CornerAlong({470, 540}), &m.b1);

    // At a corner of the abutting mullion on the top bar's inner side b2-e1, the stretch that
    // does not cross the mullion runs to e1 from the mullion's left corner, to b2 from its right.
    TImpost &top = *r.Top;
    EXPECT_EQ(top.CornerAlong({470, 60}), &top.e1);
    EXPECT_EQ(top.CornerAlong({530, 60}), &top.b2);
    EXPECT_EQ(top.CornerAlong({300, 60}), nullptr); // on the side, no abutting corner there
    EXPECT_EQ(top.CornerAlong({300, 30}), nullptr); // not on the bar
}

TEST(ImpostPoints, BarWithSideAtAndTouches)
{
    RectangleFrame r;
    TImpost *transom = r.AddTransom(300, true);
    TImpost &m = *r.Mullion;
    EXPECT_EQ(m.BarWithSideAt({500, 0}), r.Top);       // the top bar's outer side line
    EXPECT_EQ(m.BarWithSideAt({0, 540}), r.Bottom);
    EXPECT_EQ(m.BarWithSideAt({200, 270}), transom);
    EXPECT_EQ(m.BarWithSideAt({200, 280}), nullptr);

    EXPECT_TRUE(m.TouchesBar({470, 100}, {470, 200}, transom));
    EXPECT_TRUE(m.TouchesBar({470, 100}, {470, 200}, &m));
    EXPECT_FALSE(m.TouchesBar({470, 100}, {470, 200}, r.Top)); // not abutting on the mullion
    EXPECT_FALSE(m.TouchesBar({470, 100}, {530, 200}, &m));    // the points on different sides

    // A sash bar also touches along its overlap line.
    m.OverlapB2 = {540, 60};
    m.OverlapE1 = {540, 540};
    EXPECT_FALSE(m.TouchesBar({540, 100}, {540, 200}, &m));
    r.Frame.KindCode = TFrameKind::TurnL;
    EXPECT_TRUE(m.TouchesBar({540, 100}, {540, 200}, &m));
}

TEST(ImpostPoints, CornerCutByFindsTheCornerAtTheCuttingEnd)
{
    RectangleFrame r;
    TImpost &top = *r.Top;
    TImpost &m = *r.Mullion;
    EXPECT_EQ(m.CornerCutBy(&top, true), nullptr); // not a corner neighbour
    EXPECT_FALSE(m.IsCornerNeighbourOf(&top));

    // The mullion's begin corners lie on the top bar's axis line, both on the side of its e.
    m.b1 = {400, 30};
    m.b2 = {460, 30};
    top.Links.NeighbourE1 = &m;
    EXPECT_TRUE(m.IsCornerNeighbourOf(&top));
    int32_t flags = 0;
    EXPECT_TRUE(m.CornersOnAxis(&top, flags, true));
    EXPECT_EQ(flags, 32 | 64);
    EXPECT_EQ(m.CornerCutBy(&top, true), &top.e1);
    EXPECT_EQ(m.CornerCutBy(&top, false), nullptr); // the end corners are off the axis line
    EXPECT_EQ(m.EndTouchedBy(&top), 1);
    EXPECT_EQ(r.Frame.FindCrossingImpost(&m, true), &top);
    EXPECT_EQ(r.Frame.FindCrossingImpost(&m, false), nullptr);
}
