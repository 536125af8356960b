// The base contour of hand-built openings and the regions made from it and from the vertices.
#include "designer/geometry/Points.h"
#include "designer/geometry/Rays.h"
#include "designer/model/tests/PlaneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using Shapes::ArchedTop;

namespace {

// The area under the arc of radius r over a chord of half-width h.
double SegmentArea(double r, double h)
{
    const double a = 2 * std::asin(h / r);
    return r * r / 2 * (a - std::sin(a));
}

bool IsEmptySegment(const TPrimInf &s)
{
    const TPrimInf zero;
    return SamePoint(s.Start, zero.Start) && SamePoint(s.End, zero.End) && SamePoint(s.SideStart, zero.SideStart) &&
           SamePoint(s.SideEnd, zero.SideEnd) && s.Kind == 0 && s.Radius == 0 && SamePoint(s.Centre, zero.Centre) &&
           SamePoint(s.Middle, zero.Middle) && s.Tag == 0 && s.Bar == nullptr;
}

} // namespace

TEST(PlaneRegions, AreasOfARectangleInsetByW2)
{
    // 1000 x 500 at scale 1, every bar with W2 42: inset 916 x 416.
    struct Case {
        const char *Name;
        std::function<vh::gdi::Region(const TPlane &)> Make;
        long long Area;
        vh::gdi::TRect Box;
    };
    const Case cases[] = {
        {"vertex region", &TPlane::GetVertexRegion, 500000, {0, 0, 1000, 500}},
        {"outline region", &TPlane::GetOutlineRegion, 500000, {0, 0, 1000, 500}},
        {"contour region", &TPlane::GetContourRegion, 500000, {0, 0, 1000, 500}},
        {"region", [](const TPlane &p) { return p.GetRegion(); }, 916 * 416, {42, 42, 958, 458}},
        {"inner region", [](const TPlane &p) { return p.GetInnerRegion(); }, 916 * 416, {42, 42, 958, 458}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        OpeningFixture f;
        const TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
        const vh::gdi::Region region = c.Make(*plane);
        EXPECT_EQ(region.area(), c.Area);
        EXPECT_EQ(region.boundingBox(), c.Box);
    }
}

TEST(PlaneRegions, EachSideInsetByItsOwnBar)
{
    OpeningFixture f;
    const TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
    // Top and bottom keep 42; the right side 20 and the left side 10.
    f.Bars[1]->W2 = 20;
    f.Bars[3]->W2 = 10;
    std::vector<vh::gdi::TPoint> corners, inner;
    std::vector<TPlaneSide> sides;
    const vh::gdi::Region region = plane->GetRegion(&corners, &inner, &sides);
    EXPECT_EQ(region.area(), 970 * 416);
    const std::vector<vh::gdi::TPoint> expectedCorners{{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
    const std::vector<vh::gdi::TPoint> expectedInner{{10, 42}, {980, 42}, {980, 458}, {10, 458}};
    EXPECT_EQ(corners, expectedCorners);
    EXPECT_EQ(inner, expectedInner);
    ASSERT_EQ(sides.size(), 4u);
    EXPECT_EQ(sides[0].IsArc, 0);
    EXPECT_TRUE(PointNear(sides[0].End, {980, 42}));
    EXPECT_EQ(sides[0].Arc, nullptr);

    corners.clear();
    inner.clear();
    EXPECT_EQ(plane->GetInnerRegion(&corners, &inner).area(), 970 * 416);
    EXPECT_EQ(corners, expectedCorners);
    EXPECT_EQ(inner, expectedInner);
}

TEST(PlaneRegions, ArchedTopFollowsItsArcInsetConcentrically)
{
    OpeningFixture f;
    const TPlane *plane = ArchedTop(f);
    // Arc of radius 725 about (500, 725) over the chord at y = 200.
    const double outline = 1000.0 * 300 + SegmentArea(725, 500);
    for (const vh::gdi::Region &r : {plane->GetVertexRegion(), plane->GetOutlineRegion()}) {
        EXPECT_NEAR(static_cast<double>(r.area()), outline, outline * 0.003);
        EXPECT_TRUE(r.contains(500, 2));
    }
    // The inset arc has radius 683: its top at y = 42.
    std::vector<TPlaneSide> sides;
    const vh::gdi::Region region = plane->GetRegion(nullptr, nullptr, &sides);
    const vh::gdi::Region inner = plane->GetInnerRegion();
    for (const vh::gdi::Region *r : {&region, &inner}) {
        EXPECT_TRUE(r->contains(500, 44));
        EXPECT_FALSE(r->contains(500, 40));
        EXPECT_TRUE(r->contains(500, 456));
        EXPECT_FALSE(r->contains(500, 459));
    }
    ASSERT_EQ(sides.size(), 4u);
    ASSERT_EQ(sides[0].IsArc, 1);
    ASSERT_NE(sides[0].Arc, nullptr);
    EXPECT_NEAR(static_cast<double>(sides[0].Arc->Radius), 683, 1e-6);
    EXPECT_TRUE(PointNear(sides[0].Arc->Centre, {500, 725}, 1e-6L));
}

TEST(PlaneContour, SegmentsJoinedAtTheirCrossings)
{
    OpeningFixture f;
    const TPlane *plane = ArchedTop(f);
    const std::vector<TPrimInf> segs = plane->BaseContour();
    ASSERT_EQ(segs.size(), 4u);
    const TGeoPoint corners[] = {{0, 200}, {1000, 200}, {1000, 500}, {0, 500}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(PointNear(segs[i].Start, corners[i], 1e-6L));
        EXPECT_TRUE(PointNear(segs[i].End, corners[(i + 1) % 4], 1e-6L));
        EXPECT_TRUE(PointNear(segs[i].SideStart, corners[i], 1e-9L));
        EXPECT_TRUE(PointNear(segs[i].SideEnd, corners[(i + 1) % 4], 1e-9L));
        EXPECT_EQ(segs[i].Bar, plane->Vertices[qsizetype(i)].SideBar);
        EXPECT_EQ(segs[i].Tag, 0);
    }
    EXPECT_EQ(segs[0].Kind, 1);
    EXPECT_NEAR(segs[0].Radius, 725, 1e-9);
    EXPECT_TRUE(PointNear(segs[0].Centre, {500, 725}, 1e-9L));
    EXPECT_TRUE(PointNear(segs[0].Middle, {500, 0}, 1e-6L));
    EXPECT_EQ(segs[1].Kind, 0);

    // The kernel takes the contour as it is: its region is the opening's, and a ray up from the
    // middle meets the arc.
    const TContour whole{segs};
    EXPECT_EQ(ContourToRegion(&whole), plane->GetContourRegion());
    TGeoPoint hit;
    int index = -1;
    ASSERT_TRUE(NearestRayHit(segs, {500, 300}, {0, -1}, hit, index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(PointNear(hit, {500, 0}, 1e-6L));
}

TEST(PlaneContour, ArcWithItsChord)
{
    OpeningFixture f;
    const TPlane *plane = Shapes::ArcWithChord(f);
    const std::vector<TPrimInf> segs = plane->BaseContour();
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_TRUE(PointNear(segs[0].Start, {0, 500}, 1e-6L));
    EXPECT_TRUE(PointNear(segs[0].End, {1000, 500}, 1e-6L));
    EXPECT_TRUE(PointNear(segs[1].End, {0, 500}, 1e-6L));
    const double halfDisc = std::numbers::pi * 500 * 500 / 2;
    EXPECT_NEAR(static_cast<double>(plane->GetContourRegion().area()), halfDisc, halfDisc * 0.003);
    // The arc's radius and the chord both move in by 42: a segment of radius 458 whose chord
    // lies 42 from the centre.
    const double inset = SegmentArea(458, std::sqrt(458.0 * 458 - 42 * 42));
    EXPECT_NEAR(static_cast<double>(plane->GetRegion().area()), inset, inset * 0.003);
    EXPECT_NEAR(static_cast<double>(plane->GetInnerRegion().area()), inset, inset * 0.003);
}

TEST(PlaneContour, ArcCornerOnNoArcGivesAnEmptySegment)
{
    OpeningFixture f;
    TPlane *plane = ArchedTop(f);
    TGeoPoint offArc{0, 100}; // 15 and more from every arc of the bar
    plane->Vertices[0].Corner = &offArc;
    TPrimInf seg;
    seg.Kind = 5;
    BaseContourSegment(seg, plane->Vertices[0], plane->Vertices[1]);
    EXPECT_TRUE(IsEmptySegment(seg));
    // Joined as a line through nothing, it stays empty and the rest still closes.
    const std::vector<TPrimInf> segs = plane->BaseContour();
    EXPECT_TRUE(IsEmptySegment(segs[0]));
    EXPECT_TRUE(PointNear(segs[2].End, {0, 500}, 1e-9L));
    plane->GetRegion();
    plane->GetContourRegion();
}

TEST(PlaneContour, WoodenBarSideRunsOnItsMillingLine)
{
    // A vertical bar with its axis at x = -30 from (−30, 0) down to (−30, 500), width 60; the
    // opening's side is the edge x = 0.
    struct Case {
        const char *Name;
        bool B1AtOpening; // b1 on the opening's side of the axis
        std::optional<double> B1Depth, OtherDepth;
        double X; // of the side
    };
    const Case cases[] = {
        {"plastic bar", false, std::nullopt, std::nullopt, 0},
        // 30 + 5 from the axis, toward the opening.
        {"wooden bar, far side", false, 1, 5, 5},
        {"wooden bar, b1 side", true, 7, 1, -67},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TMainFrame frame;
        OpeningBar bar(&frame);
        bar.b = {-30, 0};
        bar.e = {-30, 500};
        bar.Width = 60;
        bar.b1 = c.B1AtOpening ? TGeoPoint{0, 0} : TGeoPoint{-60, 0};
        bar.Milling[0] = c.B1Depth;
        bar.Milling[1] = c.OtherDepth;
        TGeoPoint p{0, 500}, q{0, 0};
        TPrimInf seg;
        BaseContourSegment(seg, {&p, &bar}, {&q, nullptr});
        EXPECT_TRUE(PointNear(seg.SideStart, {c.X, 500}, 1e-9L));
        EXPECT_TRUE(PointNear(seg.SideEnd, {c.X, 0}, 1e-9L));
        EXPECT_TRUE(PointNear(seg.Start, {c.X, 250}, 1e-9L));
        EXPECT_TRUE(PointNear(seg.End, {c.X, 249}, 1e-9L));
        EXPECT_EQ(seg.Kind, 0);
        EXPECT_EQ(seg.Bar, &bar);
    }
}

TEST(PlaneContour, WoodenSideNarrowsTheContourRegion)
{
    OpeningFixture f;
    const TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
    f.Bars[3]->Milling[1] = 5; // the left side moves in to x = 5
    EXPECT_EQ(plane->GetContourRegion().area(), 995 * 500);
    EXPECT_EQ(plane->GetVertexRegion().area(), 1000 * 500);
}

TEST(PlaneContour, JoiningLinesThatDoNotMeet)
{
    TPrimInf a, c;
    a.Start = {0, 0};
    a.End = {1, 0};
    c.Start = {0, 5};
    c.End = {1, 5};
    JoinContourSegments(a, c);
    EXPECT_TRUE(SamePoint(a.End, {1, 0}));
    EXPECT_TRUE(SamePoint(c.Start, {0, 5}));
    // Two circles meet at the crossing nearer to the first side's end.
    TPrimInf p, q;
    p.Kind = q.Kind = 1;
    p.Centre = {0, 0};
    q.Centre = {10, 0};
    p.Radius = q.Radius = 10;
    p.SideEnd = {5, -8};
    JoinContourSegments(p, q);
    EXPECT_TRUE(PointNear(p.End, {5, -std::sqrt(75.0L)}, 1e-9L));
    EXPECT_TRUE(SamePoint(q.Start, p.End));
}

TEST(PlaneRegions, ArcLongerThanAHalfCircle)
{
    // A circle of radius 500 about (500, 300), cut by a chord 300 below its centre.
    OpeningFixture f;
    const TPlane *plane = f.Open({{{100, 600}, TGeoPoint{500, -200}}, {{900, 600}}});
    const double outline = std::numbers::pi * 500 * 500 - SegmentArea(500, 400);
    EXPECT_NEAR(static_cast<double>(plane->GetContourRegion().area()), outline, outline * 0.003);
    EXPECT_NEAR(static_cast<double>(plane->GetVertexRegion().area()), outline, outline * 0.003);
    // Radius 458; the chord moves up to 258 below the centre.
    const double inset = std::numbers::pi * 458 * 458 - SegmentArea(458, std::sqrt(458.0 * 458 - 258 * 258));
    EXPECT_NEAR(static_cast<double>(plane->GetRegion().area()), inset, inset * 0.003);
    EXPECT_NEAR(static_cast<double>(plane->GetInnerRegion().area()), inset, inset * 0.003);
}

TEST(PlaneRegions, HalfCircleOverAChordThroughItsCentre)
{
    // The chord's bar has no width: the inset corners lie straight across the centre, and the
    // axis arc decides which half is meant.
    for (const TGeoPoint middle : {TGeoPoint{500, 0}, TGeoPoint{500, 1000}}) {
        OpeningFixture f;
        const TPlane *plane = f.Open({{{0, 500}, middle}, {{1000, 500}}});
        f.Bars[1]->W2 = 0;
        const double inset = std::numbers::pi * 458 * 458 / 2;
        const vh::gdi::Region inner = plane->GetInnerRegion();
        EXPECT_NEAR(static_cast<double>(inner.area()), inset, inset * 0.003);
        EXPECT_TRUE(inner.contains(PntToTPoint(PntMidpoint({500, 500}, middle))));
        EXPECT_NEAR(static_cast<double>(plane->GetRegion().area()), inset, inset * 0.003);
    }
}
