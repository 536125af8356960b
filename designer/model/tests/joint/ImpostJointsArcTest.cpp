#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"

#include <cmath>

namespace {

// The point of the line through p and q at that x.
TGeoPoint AtX(TGeoPoint p, TGeoPoint q, double x)
{
    return {x, p.Y + (q.Y - p.Y) * (x - p.X) / (q.X - p.X)};
}

} // namespace

// Welded, the arch and the post meet on the line from the outer circle's crossing with the post's
// outer edge to the inner circle's crossing with its inner edge; the overlap corners lie on that
// cut line at the post's overlap lines.
TEST(ImpostJointsArc, WeldedArchOnPosts)
{
    ArchFrame f;
    f.JoinAll();
    const TGeoPoint outer = Upper(f.Centre, f.R + 30, 0), inner = Upper(f.Centre, f.R - 30, 60);
    EXPECT_POINT(f.Arch->b2, outer);
    EXPECT_POINT(f.Arch->b1, inner);
    EXPECT_POINT(f.LeftPost->e1, outer);
    EXPECT_POINT(f.LeftPost->e2, inner);
    EXPECT_POINT(f.Arch->OverlapB2, AtX(inner, outer, -10));
    EXPECT_POINT(f.Arch->OverlapB1, AtX(inner, outer, 70));
    EXPECT_POINT(f.LeftPost->OverlapE1, AtX(inner, outer, -10));
    EXPECT_POINT(f.LeftPost->OverlapE2, AtX(inner, outer, 70));
    // The other end mirrors it.
    EXPECT_POINT(f.Arch->e1, Upper(f.Centre, f.R + 30, 1000));
    EXPECT_POINT(f.Arch->e2, Upper(f.Centre, f.R - 30, 940));
}

// Mechanical, an arch that abuts the post stops at the post's inner edge, its overlap corners on
// the circles widened by the post's W2.
TEST(ImpostJointsArc, ArchAbutsPost)
{
    ArchFrame f;
    f.Arch->Ends.JointKindB = TJointKind::Mechanical;
    f.Arch->Ends.JointB.Flags = 2;
    f.Arch->CheckGeometry();
    EXPECT_POINT(f.Arch->b2, Upper(f.Centre, f.R + 30, 60));
    EXPECT_POINT(f.Arch->b1, Upper(f.Centre, f.R - 30, 60));
    EXPECT_POINT(f.Arch->OverlapB2, Upper(f.Centre, f.R + 40, 60));
    EXPECT_POINT(f.Arch->OverlapB1, Upper(f.Centre, f.R - 40, 60));
}

// Mechanical, a post that abuts the arch stops at its inner edge; one that runs through goes out
// to the arch's outer edge and its overlap. Both corners lie on one circle, each on its own side.
TEST(ImpostJointsArc, PostAbutsOrRunsThroughArch)
{
    struct Row {
        uint8_t Flags;
        double Radius; // over the arch's axis radius
    };
    for (const Row row : {Row{2, -30}, Row{1, 40}}) {
        SCOPED_TRACE(int(row.Flags));
        ArchFrame f;
        TImpost &post = *f.LeftPost;
        post.Ends.JointKindE = TJointKind::Mechanical;
        post.Ends.JointE.Flags = row.Flags;
        post.CheckGeometry();
        EXPECT_POINT(post.e1, Upper(f.Centre, f.R + row.Radius, 0));
        EXPECT_POINT(post.e2, Upper(f.Centre, f.R + row.Radius, 60));
    }
}

// An arc polyline whose ends drifted from its bar's ends is filled again before the cut.
TEST(ImpostJointsArc, DriftedPolylineIsRefilled)
{
    ArchFrame f;
    f.Arch->be->Points[0] = {31, 301};
    f.LeftPost->CheckGeometry();
    EXPECT_POINT(f.Arch->be->Points[0], f.Arch->b);
    EXPECT_POINT(f.LeftPost->e1, Upper(f.Centre, f.R + 30, 0));
}

// Two half circles of radius 100 about the origin closing a ring: the bisector of the joint is
// the radius, so both ends are cut radially, corner and overlap corner on each side.
TEST(ImpostJointsArc, TwoArcsAreCutOnTheBisector)
{
    ArchFrame f;
    TImpost &upper = *f.Add(TBarKind::FrameBar);
    TImpost &lower = *f.Add(TBarKind::FrameBar);
    ASSERT_TRUE(MakeArc(upper, {-100, 0}, {100, 0}, {0, -100}));
    ASSERT_TRUE(MakeArc(lower, {100, 0}, {-100, 0}, {0, 100}));
    upper.Links.NeighbourB = upper.Links.NeighbourE = &lower;
    lower.Links.NeighbourB = lower.Links.NeighbourE = &upper;
    upper.CheckGeometry();
    lower.CheckGeometry();
    EXPECT_POINT(upper.e1, TGeoPoint({130, 0}));
    EXPECT_POINT(upper.e2, TGeoPoint({70, 0}));
    EXPECT_POINT(upper.OverlapE1, TGeoPoint({140, 0}));
    EXPECT_POINT(upper.OverlapE2, TGeoPoint({60, 0}));
    EXPECT_POINT(lower.b1, TGeoPoint({70, 0}));
    EXPECT_POINT(lower.b2, TGeoPoint({130, 0}));
    EXPECT_POINT(lower.OverlapB1, TGeoPoint({60, 0}));
    EXPECT_POINT(lower.OverlapB2, TGeoPoint({140, 0}));

    // A bar that is no neighbour, or a joint point that is no end of the neighbour's arc, cuts
    // nothing.
    upper.e1 = {};
    upper.JoinArcs(f.Arch, false);
    EXPECT_POINT(upper.e1, TGeoPoint({}));
    lower.be->Points[0] = {100, 1};
    upper.JoinArcs(&lower, false);
    EXPECT_POINT(upper.e1, TGeoPoint({}));
}

// A straight impost standing on the arch stops at the arch's inner outline arc; so does one
// whose end lies where the arch cuts both its corners.
TEST(ImpostJointsArc, ImpostUnderTheArch)
{
    ArchFrame f;
    f.JoinAll();
    f.BuildArchOutline();
    TImpost &mullion = *f.Add(TBarKind::Impost);
    SetStraight(mullion, {500, 700 - f.R}, {500, 570}, {}, {}, {}, {});
    mullion.Links.NeighbourB = f.Arch;
    mullion.Links.NeighbourE = f.Sill;
    mullion.CheckGeometry();
    const TGeoPoint left = Upper(f.Centre, f.R - 30, 470), right = Upper(f.Centre, f.R - 30, 530);
    EXPECT_POINT(mullion.b1, left);
    EXPECT_POINT(mullion.b2, right);
    EXPECT_POINT(mullion.e1, TGeoPoint({530, 540}));

    mullion.b1 = mullion.b2 = {};
    mullion.Links.NeighbourB1 = mullion.Links.NeighbourB2 = f.Arch;
    EXPECT_TRUE(mullion.JoinNeighbours(f.Arch, f.Arch));
    EXPECT_POINT(mullion.b1, left);
    EXPECT_POINT(mullion.b2, right);
}

// An arched transom between the posts is cut by its outline circles at the posts' inner edges.
TEST(ImpostJointsArc, ArchedTransomBetweenPosts)
{
    ArchFrame f;
    TImpost &transom = *f.Add(TBarKind::Impost);
    ASSERT_TRUE(MakeArc(transom, {30, 450}, {970, 450}, {500, 400}));
    transom.Links.NeighbourB = f.LeftPost;
    transom.Links.NeighbourE = f.RightPost;
    transom.CheckGeometry();
    const TGeoPoint centre = transom.be->Centre;
    const double radius = static_cast<double>(transom.be->Radius);
    EXPECT_POINT(transom.b1, Upper(centre, radius - 30, 60));
    EXPECT_POINT(transom.b2, Upper(centre, radius + 30, 60));
    EXPECT_POINT(transom.e1, Upper(centre, radius + 30, 940));
    EXPECT_POINT(transom.e2, Upper(centre, radius - 30, 940));

    // Without both neighbours an arched impost is not joined at all.
    transom.b1 = {};
    transom.Links.NeighbourE = nullptr;
    transom.CheckGeometry();
    EXPECT_POINT(transom.b1, TGeoPoint({}));
}

// The edge circle of an arc that a bar's axis meets nearer the bar's middle; none for a straight
// bar (the out record untouched) or when the axis meets neither edge (radius 0).
TEST(ImpostJointsArc, EdgeCircleFacing)
{
    ArchFrame f;
    TImpost &mullion = *f.Add(TBarKind::Impost);
    SetStraight(mullion, {500, 700 - f.R}, {500, 570}, {}, {}, {}, {});
    mullion.Links.NeighbourB1 = f.Arch;
    TGeoArc circle{};
    EXPECT_TRUE(mullion.EdgeCircleFacing(f.Arch, circle));
    EXPECT_NEAR(static_cast<double>(circle.Radius), f.R - 30, 1e-9);
    EXPECT_POINT(circle.Centre, f.Centre);

    circle.Radius = 7;
    EXPECT_FALSE(mullion.EdgeCircleFacing(f.Sill, circle));
    EXPECT_EQ(circle.Radius, 7);

    SetStraight(mullion, {2000, 0}, {2000, 100}, {}, {}, {}, {});
    EXPECT_FALSE(mullion.EdgeCircleFacing(f.Arch, circle));
    EXPECT_EQ(circle.Radius, 0);
}
