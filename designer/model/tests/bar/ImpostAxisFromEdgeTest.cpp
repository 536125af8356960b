#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"

#include <cmath>

namespace {

// A round window of four quarter arcs about (500, 500), clockwise on the screen from the left
// point over the top: contour radius 500, the bars 60 wide but still laid out for 40 (axis
// radius 480, outline radii 460 and 500, the outer e1-b2 arc on the contour).
struct RoundWindow {
    static constexpr double Sides[5][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const TGeoPoint Centre{500, 500};
    std::unique_ptr<LooseFrameBar> Bars[4];

    RoundWindow()
    {
        for (int i = 0; i < 4; ++i) {
            Bars[i] = std::make_unique<LooseFrameBar>(60);
            LooseFrameBar &bar = *Bars[i];
            const auto at = [&](double r, int k) {
                return TGeoPoint{Centre.X + r * Sides[k][0], Centre.Y + r * Sides[k][1]};
            };
            const auto mid = [&](double r) {
                const double s = std::sqrt(0.5);
                return TGeoPoint{Centre.X + r * s * (Sides[i][0] + Sides[i + 1][0]),
                                 Centre.Y + r * s * (Sides[i][1] + Sides[i + 1][1])};
            };
            EXPECT_TRUE(MakeArc(bar, at(480, i), at(480, i + 1), mid(480)));
            bar.DimPntB = at(500, i);
            bar.DimPntE = at(500, i + 1);
            bar.b1e2 = ArcOf(Centre, 460, at(460, i), at(460, i + 1));
            bar.e1b2 = ArcOf(Centre, 500, at(500, i + 1), at(500, i));
        }
        for (int i = 0; i < 4; ++i) {
            Bars[i]->Links.NeighbourB = Bars[(i + 3) % 4].get();
            Bars[i]->Links.NeighbourE = Bars[(i + 1) % 4].get();
        }
    }
};

} // namespace

// A straight bar: the axis goes w/2 from the edge line on the side where it lies now, as a stub
// of length 2 in its old direction about the new midpoint.
TEST(ImpostAxisFromEdge, StraightBarOnItsSide)
{
    struct Row {
        const char *Name;
        double AxisX; // the present axis, vertical from y = 100 down to y = 500
        double Expected;
    };
    const Row rows[] = {{"axis right of the edge", 45, 30}, {"axis left of the edge", -45, -30}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        LooseFrameBar bar(60);
        SetStraight(bar, {row.AxisX, 100}, {row.AxisX, 500}, {}, {}, {}, {});
        bar.DimPntB = {0, 0};
        bar.DimPntE = {0, 600};
        bar.AxisFromEdge();
        EXPECT_POINT(bar.Mid, (TGeoPoint{row.Expected, 300}));
        EXPECT_POINT(bar.b, (TGeoPoint{row.Expected, 299}));
        EXPECT_POINT(bar.e, (TGeoPoint{row.Expected, 301}));
    }
}

// An arc bar of a round window: the axis takes the contour radius less w/2, the arc middle point
// moves onto it, and the ends shared with the concentric neighbours move in from the edge points
// together with the neighbours' ends and the polyline ends of both arcs.
TEST(ImpostAxisFromEdge, ConcentricArcNeighboursShareBothEnds)
{
    RoundWindow w;
    LooseFrameBar &bar = *w.Bars[0];
    bar.AxisFromEdge();
    const double s = std::sqrt(0.5);
    EXPECT_NEAR(double(bar.be->Radius), 470, 1e-9);
    EXPECT_POINT(bar.be->Centre, w.Centre);
    EXPECT_POINT(bar.ArcMid, (TGeoPoint{500 - 470 * s, 500 - 470 * s}));
    EXPECT_POINT(bar.be->Middle, bar.ArcMid);
    const TGeoPoint left{30, 500}, top{500, 30};
    EXPECT_POINT(bar.b, left);
    EXPECT_POINT(bar.e, top);
    EXPECT_POINT(bar.be->Points[0], left);
    EXPECT_POINT(bar.be->Points[ArcPointCount - 1], top);
    EXPECT_POINT(w.Bars[3]->e, left);
    EXPECT_POINT(w.Bars[3]->be->Points[ArcPointCount - 1], left);
    EXPECT_POINT(w.Bars[1]->b, top);
    EXPECT_POINT(w.Bars[1]->be->Points[0], top);
}

// The edge on the inner side: the axis goes w/2 out from it. A neighbour about another centre
// keeps its end, and so does this bar.
TEST(ImpostAxisFromEdge, InnerEdgeAndNeighbourOfAnotherCentre)
{
    RoundWindow w;
    LooseFrameBar &bar = *w.Bars[0];
    bar.DimPntB = {40, 500}; // on the inner outline arc
    bar.DimPntE = {500, 40};
    w.Bars[3]->be->Centre.X += 1;
    const TGeoPoint b = bar.b;
    bar.AxisFromEdge();
    EXPECT_NEAR(double(bar.be->Radius), 490, 1e-9);
    EXPECT_TRUE(SamePoint(bar.b, b));
    EXPECT_POINT(bar.e, (TGeoPoint{500, 10}));
}

// The arc at a point: the first of the outline arcs and the axis arc whose circle passes within 1
// of it; a point on none, or a straight bar, has none. An arc bar rebuilds its axis arc on no
// point of any of them and changes nothing.
TEST(ImpostArcAtPoint, FirstArcWithinOne)
{
    RoundWindow w;
    LooseFrameBar &bar = *w.Bars[0];
    EXPECT_EQ(bar.ArcAtPoint({500, 40.5}), bar.b1e2.get());
    EXPECT_EQ(bar.ArcAtPoint({500, -0.5}), bar.e1b2.get());
    EXPECT_EQ(bar.ArcAtPoint({500, 20}), bar.be.get());
    EXPECT_EQ(bar.ArcAtPoint({500, 10}), nullptr);
    LooseFrameBar straight(60);
    EXPECT_EQ(straight.ArcAtPoint({}), nullptr);

    bar.DimPntB = {500, 10};
    const Extended radius = bar.be->Radius;
    bar.AxisFromEdge();
    EXPECT_EQ(bar.be->Radius, radius);
}

// The polyline end nearer to a point; the last on a tie.
TEST(ImpostNearerArcEnd, NearerEndOrTheLast)
{
    TGeoArc arc{};
    arc.Points[0] = {0, 0};
    arc.Points[ArcPointCount - 1] = {100, 0};
    EXPECT_EQ(TImpost::NearerArcEnd(arc, {10, 5}), &arc.Points[0]);
    EXPECT_EQ(TImpost::NearerArcEnd(arc, {90, 5}), &arc.Points[ArcPointCount - 1]);
    EXPECT_EQ(TImpost::NearerArcEnd(arc, {50, 5}), &arc.Points[ArcPointCount - 1]);
}

// The arch of the joint tests flattened through a new middle point: its axis arc passes through b,
// e and that point, and the posts beside it are cut again by its new outline.
TEST(ImpostRecalcArcChain, ArchAndThePostsBesideIt)
{
    ArchFrame f;
    f.JoinAll();
    TImpost &arch = *f.Arch;
    arch.ArcMid = {500, 150};
    arch.RecalcArcChain();
    const TGeoArc &axis = *arch.be;
    EXPECT_POINT(axis.Middle, arch.ArcMid);
    EXPECT_NEAR(double(PntDistance(arch.b, axis.Centre)), double(axis.Radius), 1e-9);
    EXPECT_NEAR(double(PntDistance(arch.ArcMid, axis.Centre)), double(axis.Radius), 1e-9);
    EXPECT_GT(double(axis.Radius), f.R);
    EXPECT_NEAR(double(PntDistance(f.LeftPost->e1, axis.Centre)), double(arch.e1b2->Radius), 1e-6);
    EXPECT_NEAR(double(PntDistance(f.RightPost->b2, axis.Centre)), double(arch.e1b2->Radius), 1e-6);

    // A straight bar has no arc to rebuild.
    const TGeoPoint b = f.Sill->b;
    f.Sill->RecalcArcChain();
    EXPECT_TRUE(SamePoint(f.Sill->b, b));
}
