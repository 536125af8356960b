#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// A closed contour of frame bars running clockwise on the screen (y down), so that the inside
// lies on the -n side of each edge. Bar i runs from vertex i to vertex i + 1 (its edge points);
// its axis ends start on the vertices.
struct ContourRing {
    std::vector<std::unique_ptr<LooseFrameBar>> Bars;

    ContourRing(std::initializer_list<TGeoPoint> vertices, std::initializer_list<double> widths)
    {
        const std::vector<TGeoPoint> v(vertices);
        const std::vector<double> w(widths);
        for (size_t i = 0; i < v.size(); ++i) {
            Bars.push_back(std::make_unique<LooseFrameBar>(w[i]));
            LooseFrameBar &bar = *Bars.back();
            bar.DimPntB = bar.b = v[i];
            bar.DimPntE = bar.e = v[(i + 1) % v.size()];
            bar.Mid = PntMidpoint(bar.b, bar.e);
        }
        for (size_t i = 0; i < Bars.size(); ++i) {
            Bars[i]->Links.NeighbourB = Bars[(i + Bars.size() - 1) % Bars.size()].get();
            Bars[i]->Links.NeighbourE = Bars[(i + 1) % Bars.size()].get();
        }
    }
    LooseFrameBar &operator[](size_t i) { return *Bars[i]; }
};

// The distance of p from the line through a and b.
double DistanceToLine(TGeoPoint p, TGeoPoint a, TGeoPoint b)
{
    return std::fabs(static_cast<double>(LineValueAt(p, LineByPoints(a, b))));
}

// A half-circle arch of contour radius 500 about (500, 500), 60 wide, on posts 80 wide down to
// a sill at y = 1100. The arch's axis starts on a circle through (500, 20) and its outer (e1-b2)
// arc bulges through (500, 0).
struct HalfCircleArch {
    ContourRing Ring{{{0, 1100}, {0, 500}, {1000, 500}, {1000, 1100}}, {80, 60, 80, 60}};
    LooseFrameBar &Arch = Ring[1];

    HalfCircleArch()
    {
        // The ends a little above the chord, so that the nearer crossing is the upper one.
        EXPECT_TRUE(MakeArc(Arch, {20, 490}, {980, 490}, {500, 20}));
        Arch.e1b2 = std::make_unique<TGeoArc>();
        Arch.e1b2->Centre = {500, 500};
        Arch.e1b2->Radius = 500;
        Arch.e1b2->Middle = {500, 0};
    }
};

} // namespace

// Straight bars: the axis runs half the bar's own width inside its edge, each end where it meets
// the neighbour's axis, half the neighbour's width inside the neighbour's edge. A slanted
// neighbour at 135 degrees is met 30 from both edges.
TEST(ImpostAxisFromContour, StraightBarsHalfTheirWidthsInside)
{
    ContourRing ring{{{0, 0}, {1000, 0}, {1000, 600}, {300, 600}, {0, 300}}, {60, 60, 60, 60, 80}};
    for (auto &bar : ring.Bars)
        bar->AxisFromContour();
    EXPECT_POINT(ring[0].b, (TGeoPoint{40, 30}));
    EXPECT_POINT(ring[0].e, (TGeoPoint{970, 30}));
    EXPECT_POINT(ring[1].b, (TGeoPoint{970, 30}));
    EXPECT_POINT(ring[1].e, (TGeoPoint{970, 570}));
    const TGeoPoint slantedCorner = ring[4].b;
    EXPECT_NEAR(double(slantedCorner.X), 40, 1e-9);
    EXPECT_NEAR(DistanceToLine(slantedCorner, {300, 600}, {0, 300}), 30, 1e-9);
    EXPECT_POINT(ring[3].e, slantedCorner);
}

// A contour vertex on a straight line: the two collinear bars have no crossing, so their shared
// end stays where it was while their other ends are re-derived.
TEST(ImpostAxisFromContour, CollinearBarsKeepTheirSharedEnd)
{
    ContourRing ring{{{0, 0}, {500, 0}, {1000, 0}, {1000, 600}, {0, 600}}, {60, 60, 60, 60, 60}};
    ring[0].e = ring[1].b = {480, 25};
    ring[0].AxisFromContour();
    ring[1].AxisFromContour();
    EXPECT_POINT(ring[0].b, (TGeoPoint{30, 30}));
    EXPECT_TRUE(SamePoint(ring[0].e, {480, 25}));
    EXPECT_TRUE(SamePoint(ring[1].b, {480, 25}));
    EXPECT_POINT(ring[1].e, (TGeoPoint{970, 30}));
}

// A half circle: the chord passes through the contour centre, so the bulge of the outer arc, not
// the chord's midpoint, puts the axis inside (radius 470, not 530). The ends lie where that
// circle meets the posts' axes 40 in; the polyline runs over the top. A post then ends on the
// arch's axis circle, at the crossing nearer its present end.
TEST(ImpostAxisFromContour, HalfCircleArchTakesItsSideFromTheBulge)
{
    HalfCircleArch f;
    f.Arch.AxisFromContour();
    const double y = 500 - std::sqrt(470.0 * 470 - 460.0 * 460);
    EXPECT_POINT(f.Arch.be->Centre, (TGeoPoint{500, 500}));
    EXPECT_NEAR(double(f.Arch.be->Radius), 470, 1e-9);
    EXPECT_POINT(f.Arch.b, (TGeoPoint{40, y}));
    EXPECT_POINT(f.Arch.e, (TGeoPoint{960, y}));
    EXPECT_POINT(f.Arch.be->Points[0], f.Arch.b);
    EXPECT_POINT(f.Arch.be->Points[ArcPointCount - 1], f.Arch.e);
    EXPECT_POINT(f.Arch.be->Points[ArcPointCount / 2], (TGeoPoint{500, 30}));

    LooseFrameBar &post = f.Ring[2];
    post.b = {960, 450};
    post.AxisFromContour();
    EXPECT_POINT(post.b, (TGeoPoint{960, y}));
    EXPECT_POINT(post.e, (TGeoPoint{960, 1070}));
}

// The arch frame of the joint tests, joined and measured: its contour gives back the arch's axis
// (radius R about (500, 700), ends on the posts' axes) from a displaced one.
TEST(ImpostAxisFromContour, ArchOfAJoinedFrame)
{
    ArchFrame f;
    f.JoinAll();
    f.BuildArchOutline();
    for (TImpost *bar : f.Frame.Bars) {
        TGeoPoint *atB, *atE;
        bar->DimensionPoints(atB, atE);
    }
    TImpost &arch = *f.Arch;
    ASSERT_TRUE(MakeArc(arch, {35, 310}, {965, 310}, {500, 760 - f.R}));
    arch.AxisFromContour();
    EXPECT_POINT(arch.be->Centre, f.Centre);
    EXPECT_NEAR(double(arch.be->Radius), f.R, 1e-9);
    EXPECT_POINT(arch.b, (TGeoPoint{30, 300}));
    EXPECT_POINT(arch.e, (TGeoPoint{970, 300}));
}

// Arc bars other than frame bars are left alone.
TEST(ImpostAxisFromContour, ArcImpostUnchanged)
{
    HalfCircleArch f;
    f.Arch.Kind = TBarKind::Impost;
    const TGeoArc before = *f.Arch.be;
    f.Arch.AxisFromContour();
    EXPECT_EQ(f.Arch.be->Radius, before.Radius);
    EXPECT_TRUE(SamePoint(f.Arch.be->Centre, before.Centre));
    EXPECT_TRUE(SamePoint(f.Arch.b, {20, 490}));
}

// A pointed arch of two arcs of contour radius 1000 (about (1000, 500) and (0, 500)) over a sill,
// each bar 60 wide, their axes starting on the radius 980. Where the arcs meet, the end lies
// where the circles fitted to both bars' edge points cross; the other end of an arc meets the
// sill's axis. Without a way to fit (no arc flag) the end between the arcs stays.
TEST(ImpostAxisFromContour, ArcNeighboursMeetOnTheirFittedCircles)
{
    const double h = std::sqrt(3.0) / 2;
    const auto on = [](TGeoPoint c, double r, double dx, double dy) { return TGeoPoint{c.X + r * dx, c.Y + r * dy}; };
    const TGeoPoint left{1000, 500}, right{0, 500}; // the centres of the left and the right arc
    for (const bool byRadius : {true, false}) {
        SCOPED_TRACE(byRadius ? "by radius" : "no arc flag");
        ContourRing ring{{{0, 500}, on(left, 1000, -0.5, -h), {1000, 500}}, {60, 60, 60}};
        struct Arc {
            TGeoPoint Centre, From, Mid, To; // directions from the centre
        };
        const Arc arcs[] = {{left, {-1, 0}, {-h, -0.5}, {-0.5, -h}}, {right, {0.5, -h}, {h, -0.5}, {1, 0}}};
        for (size_t i = 0; i < 2; ++i) {
            LooseFrameBar &bar = ring[i];
            const Arc &a = arcs[i];
            ASSERT_TRUE(MakeArc(bar, on(a.Centre, 980, a.From.X, a.From.Y), on(a.Centre, 980, a.To.X, a.To.Y),
                                on(a.Centre, 980, a.Mid.X, a.Mid.Y)));
            bar.b1 = on(a.Centre, 940, a.From.X, a.From.Y);
            bar.e2 = on(a.Centre, 940, a.To.X, a.To.Y);
            bar.e1b2 = std::make_unique<TGeoArc>();
            bar.e1b2->Centre = a.Centre;
            bar.e1b2->Radius = 1000;
            bar.e1b2->Middle = on(a.Centre, 1000, a.Mid.X, a.Mid.Y);
            bar.ArcFlag2 = byRadius;
        }
        LooseFrameBar &arch = ring[0];
        const TGeoPoint oldE = arch.e;
        arch.AxisFromContour();
        EXPECT_POINT(arch.be->Centre, left);
        EXPECT_NEAR(double(arch.be->Radius), 970, 1e-9);
        EXPECT_POINT(arch.b, (TGeoPoint{1000 - std::sqrt(970.0 * 970 - 30 * 30), 470}));
        if (byRadius)
            EXPECT_POINT(arch.e, (TGeoPoint{500, 500 - std::sqrt(970.0 * 970 - 500 * 500)}));
        else
            EXPECT_TRUE(SamePoint(arch.e, oldE));
    }
}

// The contour circle of an arc frame bar whose edge points moved up by 50 (or apart beyond the
// diameter): by radius the centre keeps its side of the inner chord; by height the middle point
// keeps its distance from the edge point and its side. Radius out is half the width inside.
TEST(ImpostFitContourArc, ByRadiusOrByHeight)
{
    struct Row {
        const char *Name;
        uint8_t ByHeight, ByRadius;
        TGeoPoint EdgeB, EdgeE;
        bool Fitted;
        TGeoPoint Centre;
        double Radius;
    };
    const Row rows[] = {
        {"by radius", 0, 1, {100, 450}, {900, 450}, true, {500, 750}, 470},
        {"by radius wins", 1, 1, {100, 450}, {900, 450}, true, {500, 750}, 470},
        {"by height", 1, 0, {100, 450}, {900, 450}, true, {500, 2725.0 / 3}, 1825.0 / 3 - 30},
        {"radius does not reach", 0, 1, {-100, 450}, {1100, 450}, true, {500, 1575}, 1245},
        {"neither", 0, 0, {100, 450}, {900, 450}, false, {}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        // The outer arc about (500, 800) of radius 500 from (100, 500) over (500, 300) to
        // (900, 500); the inner corners on the radius 440.
        LooseFrameBar bar(60);
        bar.Shape = TBarShape::Arc;
        bar.b1 = {500 - 352, 536};
        bar.e2 = {500 + 352, 536};
        bar.e1b2 = std::make_unique<TGeoArc>();
        bar.e1b2->Centre = {500, 800};
        bar.e1b2->Radius = 500;
        bar.e1b2->Middle = {500, 300};
        bar.ArcFlag1 = row.ByHeight;
        bar.ArcFlag2 = row.ByRadius;
        TGeoPoint centre;
        double radius = 0;
        ASSERT_EQ(bar.FitContourArc(row.EdgeE, row.EdgeB, centre, radius), row.Fitted);
        if (!row.Fitted)
            continue;
        EXPECT_POINT(centre, row.Centre);
        EXPECT_NEAR(radius, row.Radius, 1e-6);
    }
}

// The axis ends of a contour just laid out, from the outline corners b1 and e2 on the contour: a
// right angle puts b (w/2)·√2 from b1 along the bisector, an obtuse corner w/2 from both sides.
// A butt-jointed end is left; a corner without an angle (the neighbour's b1 on this b1) stops
// both ends.
TEST(ImpostAxisEndsFromCorners, OnTheCornerBisectors)
{
    struct Row {
        const char *Name;
        size_t Bar;
        TJointKind KindB;
        bool Degenerate;
    };
    const Row rows[] = {
        {"right angles", 0, TJointKind::Welded, false},
        {"obtuse at b", 4, TJointKind::Welded, false},
        {"butt joint at b", 0, TJointKind::Mechanical, false},
        {"no angle at b", 0, TJointKind::Welded, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        ContourRing ring{{{0, 0}, {1000, 0}, {1000, 600}, {300, 600}, {0, 300}}, {60, 60, 60, 60, 60}};
        for (auto &bar : ring.Bars) {
            bar->b1 = bar->DimPntB;
            bar->e2 = bar->DimPntE;
            bar->b = bar->e = {-1, -1};
        }
        LooseFrameBar &bar = ring[row.Bar];
        bar.Ends.JointKindB = row.KindB;
        if (row.Degenerate)
            ring[row.Bar + 4].b1 = bar.b1;
        bar.AxisEndsFromCorners();
        if (row.Degenerate || row.KindB != TJointKind::Welded) {
            EXPECT_TRUE(SamePoint(bar.b, {-1, -1}));
        } else if (row.Bar == 0) {
            EXPECT_POINT(bar.b, (TGeoPoint{30, 30}));
            EXPECT_NEAR(double(PntDistance(bar.b, bar.b1)), 30 * std::sqrt(2.0), 1e-9);
        } else {
            EXPECT_NEAR(double(bar.b.X), 30, 1e-9);
            EXPECT_NEAR(DistanceToLine(bar.b, {300, 600}, {0, 300}), 30, 1e-9);
        }
        if (row.Degenerate)
            EXPECT_TRUE(SamePoint(bar.e, {-1, -1}));
        else if (row.Bar == 0)
            EXPECT_POINT(bar.e, (TGeoPoint{970, 30}));
        else
            EXPECT_POINT(bar.e, (TGeoPoint{30, 30}));
    }
}

// A typed size on a frame bar without position flags: the size has moved its edge point, and
// the bar re-derives its axis from the contour instead of shifting an end; with position flags
// the end is shifted as for an impost.
TEST(ImpostAxisFromContour, TypedSizeOnASlantedFrameBar)
{
    ContourRing ring{{{0, 0}, {1000, 0}, {1000, 600}, {300, 600}, {0, 300}}, {60, 60, 60, 60, 60}};
    LooseFrameBar &slanted = ring[3];
    slanted.DimPntB.X = 400; // the bottom side now ends at x = 400
    ring[2].DimPntE.X = 400;
    slanted.ShiftCoordinate(1, &slanted.DimPntB, 400);
    EXPECT_NEAR(double(slanted.b.Y), 570, 1e-9);
    EXPECT_NEAR(DistanceToLine(slanted.b, {400, 600}, {0, 300}), 30, 1e-9);
    EXPECT_NEAR(double(slanted.e.X), 30, 1e-9);
    EXPECT_NEAR(DistanceToLine(slanted.e, {400, 600}, {0, 300}), 30, 1e-9);

    LooseFrameBar &top = ring[0];
    top.PosFlags = PosFlag::Top | PosFlag::Horizontal;
    top.ShiftCoordinate(1, &top.DimPntB, 50);
    EXPECT_TRUE(SamePoint(top.b, {50, 0}));
}
