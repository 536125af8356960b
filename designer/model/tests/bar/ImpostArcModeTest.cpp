#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"

#include <cmath>

// Three points on one line give no arc: the bar stays straight and without arcs.
TEST(ImpostArcMode, NoArcThroughPointsOnALine)
{
    PlainRectangle r;
    TImpost &top = *r.Top;
    top.ArcMid = {500, 30};
    top.SetArcMode(1);
    EXPECT_EQ(top.Shape, TBarShape::Straight);
    EXPECT_EQ(top.be, nullptr);
    EXPECT_EQ(top.b1e2, nullptr);
}

// The top bar bent through a point above it becomes an arc with its outline arcs, and the side
// bars are joined to it again; bent back, its axis lies half its width outside the chord of its
// inner corners, its ends on the side bars' axes, which end there too.
TEST(ImpostArcMode, TopBarBentAndStraightenedAgain)
{
    PlainRectangle r;
    TImpost &top = *r.Top;
    top.ArcMid = {500, -100};
    top.SetArcMode(1);
    ASSERT_EQ(top.Shape, TBarShape::Arc);
    ASSERT_NE(top.be, nullptr);
    EXPECT_NE(top.b1e2, nullptr);
    EXPECT_NE(top.e1b2, nullptr);
    const TGeoPoint centre = top.be->Centre;
    EXPECT_NEAR(static_cast<double>(PntDistance(r.Left->b1, centre)), static_cast<double>(top.be->Radius) + 30, 1e-6);
    EXPECT_NEAR(static_cast<double>(r.Left->b1.X), 0, 1e-6);

    const TGeoPoint chordMiddle = PntMidpoint(top.b2, top.e1);
    top.SetArcMode(0);
    EXPECT_EQ(top.Shape, TBarShape::Straight);
    EXPECT_EQ(top.be, nullptr);
    EXPECT_EQ(top.e1b2, nullptr);
    EXPECT_POINT(top.b, TGeoPoint({970, chordMiddle.Y - 30}));
    EXPECT_POINT(top.e, TGeoPoint({30, chordMiddle.Y - 30}));
    EXPECT_POINT(r.Right->e, top.b);
    EXPECT_POINT(r.Left->b, top.e);
}
