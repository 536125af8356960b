#include "designer/geometry/Points.h"
#include "designer/model/frame/OffsetSide.h"
#include "designer/model/tests/PlaneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// A sash of a profile 60 wide with W1 10 at 1 mm a unit: its reach D0 is 40. The openings are
// built in the parent frame of the fixture.
struct SashOffset {
    OpeningFixture Parent;
    TMainFrame Sash;
    SashOffset()
    {
        Sash.ParentFrame = &Parent.Frame;
        Sash.Scale = 1;
        Sash.FrameProf.GABAR = 60;
        Sash.FrameProf.W1 = 10;
    }
};

// The corners of the records: every start, in record order.
std::vector<TGeoPoint> Starts(const std::vector<TOffsetSide> &sides)
{
    std::vector<TGeoPoint> starts;
    for (const TOffsetSide &s : sides)
        starts.push_back(s.Start);
    return starts;
}

// Some point of the list lies within 1e-6 of p.
bool HasPoint(const std::vector<TGeoPoint> &points, TGeoPoint p)
{
    return std::any_of(points.begin(), points.end(), [p](TGeoPoint q) { return PointNear(q, p, 1e-6L); });
}

// The closed chain: each record ends where the next starts.
void ExpectClosed(const std::vector<TOffsetSide> &sides)
{
    for (size_t i = 0; i < sides.size(); ++i)
        EXPECT_TRUE(PointNear(sides[i].End, sides[(i + 1) % sides.size()].Start, 1e-6L)) << i;
}

// The point of the circle about (500, 600) of radius 500 at the angle (degrees, y up).
TGeoPoint OnCircle(double degrees)
{
    const double a = degrees * std::numbers::pi / 180;
    return {500 + 500 * std::cos(a), 600 - 500 * std::sin(a)};
}

} // namespace

// A rectangle's corners come D0 inside the opening's on both axes; a side on a parent bar drawn
// as its axis only comes half the sash width inside instead. The records keep the opening
// vertices they come from and close into a chain.
TEST(MainFrameOffsetContour, RectangleCornersLieTheReachInside)
{
    for (const bool lineOnlyTop : {false, true}) {
        SCOPED_TRACE(lineOnlyTop);
        SashOffset f;
        TPlane *plane = Shapes::Rectangle(f.Parent);
        TImpost *top = f.Parent.Frame.FindImpost({0, 0}, {1000, 0});
        ASSERT_TRUE(top);
        top->LineOnly = lineOnlyTop ? 1 : 0;
        int32_t orientation = 7;
        const std::vector<TOffsetSide> sides = f.Sash.BuildOffsetContour(plane, orientation);
        ASSERT_EQ(sides.size(), 4u);
        const double y0 = lineOnlyTop ? 30 : 40;
        const std::vector<TGeoPoint> starts = Starts(sides);
        for (const TGeoPoint p : {TGeoPoint{40, y0}, TGeoPoint{960, y0}, TGeoPoint{960, 460}, TGeoPoint{40, 460}})
            EXPECT_TRUE(HasPoint(starts, p)) << double(p.X) << " " << double(p.Y);
        ExpectClosed(sides);
        for (qsizetype i = 0; i < 4; ++i) {
            EXPECT_EQ(sides[size_t(i)].StartVertex, plane->Vertices[i].Corner);
            EXPECT_EQ(sides[size_t(i)].EndVertex, plane->Vertices[(i + 1) % 4].Corner);
            EXPECT_TRUE(SamePoint(sides[size_t(i)].SourceStart, plane->CornerAt(i)));
            EXPECT_EQ(sides[size_t(i)].Arc, 0);
        }
        EXPECT_NE(orientation, 7);
        ASSERT_EQ(f.Sash.OwnPlaneVertices.size(), 4);
        EXPECT_EQ(f.Sash.OwnPlaneVertices[2].Corner, plane->Vertices[2].Corner);
    }
}

// A vertex between two collinear sides gives no crossing of the two parallel offset lines: the
// corner is the vertex moved in by the reach, so the offset side runs straight through it, also
// when that vertex is the first one and tells no turning side.
TEST(MainFrameOffsetContour, CollinearVertexKeepsTheSideStraight)
{
    const std::vector<TGeoPoint> contour{{0, 0}, {500, 0}, {1000, 0}, {1000, 500}, {0, 500}};
    for (size_t first : {size_t(0), size_t(1)}) {
        SCOPED_TRACE(first);
        SashOffset f;
        std::vector<OpeningSide> list;
        for (size_t i = 0; i < contour.size(); ++i)
            list.push_back({contour[(first + i) % contour.size()], std::nullopt});
        TPlane *plane = f.Parent.Open(list);
        int32_t orientation = 0;
        const std::vector<TOffsetSide> sides = f.Sash.BuildOffsetContour(plane, orientation);
        ASSERT_EQ(sides.size(), 5u);
        const std::vector<TGeoPoint> starts = Starts(sides);
        for (const TGeoPoint p :
             {TGeoPoint{40, 40}, TGeoPoint{500, 40}, TGeoPoint{960, 40}, TGeoPoint{960, 460}, TGeoPoint{40, 460}})
            EXPECT_TRUE(HasPoint(starts, p)) << double(p.X) << " " << double(p.Y);
        ExpectClosed(sides);
        for (const TOffsetSide &s : sides)
            EXPECT_FALSE(PointNear(s.Start, {0, 0}, 1));
    }
}

// Three arc sides of one circle followed by straight sides become one arc record about that
// circle, the sash's reach plus half the bar inside the bar's axis; its ends are the corners with
// the straight sides beside it, and it ends at the vertex where the last arc piece ended.
TEST(MainFrameOffsetContour, ArcSidesOfOneCircleMerge)
{
    SashOffset f;
    const double a0 = std::acos(-0.8) * 180 / std::numbers::pi, a3 = 180 - a0;
    const double step = (a0 - a3) / 3;
    std::vector<OpeningSide> list;
    for (int i = 0; i < 3; ++i)
        list.push_back({OnCircle(a0 - i * step), OnCircle(a0 - (i + 0.5) * step)});
    list.push_back({{900, 300}, std::nullopt});
    list.push_back({{900, 800}, std::nullopt});
    list.push_back({{100, 800}, std::nullopt});
    TPlane *plane = f.Parent.Open(list);
    ASSERT_TRUE(plane->IsArcSide(0));
    int32_t orientation = 0;
    const std::vector<TOffsetSide> sides = f.Sash.BuildOffsetContour(plane, orientation);
    ASSERT_EQ(sides.size(), 4u);
    const TOffsetSide &arc = sides[0];
    EXPECT_EQ(arc.Arc, 1);
    EXPECT_NEAR(arc.Radius, 530 - 70, 1e-6);
    EXPECT_TRUE(PointNear(arc.Centre, {500, 600}, 1e-6L));
    EXPECT_EQ(arc.StartVertex, plane->Vertices[0].Corner);
    EXPECT_EQ(arc.EndVertex, plane->Vertices[3].Corner);
    const double y = 600 - std::sqrt(460.0 * 460 - 360 * 360);
    const std::vector<TGeoPoint> starts = Starts(sides);
    EXPECT_TRUE(HasPoint(starts, {140, y}));
    EXPECT_TRUE(HasPoint(starts, {860, y}));
    // The middle of the first piece, on the offset circle.
    EXPECT_NEAR(double(PntDistance(arc.Middle, arc.Centre)), 460, 1e-3);
    EXPECT_LT(arc.Middle.X, 300);
    for (size_t i = 1; i < sides.size(); ++i)
        EXPECT_EQ(sides[i].Arc, 0);
    ExpectClosed(sides);
}

// Openings of one or two vertices turn their normals with q = -1: the chord under a half circle
// moves up into the opening; a single vertex gives one record.
TEST(MainFrameOffsetContour, OneAndTwoVertexOpenings)
{
    SashOffset f;
    TPlane *plane = Shapes::ArcWithChord(f.Parent);
    ASSERT_EQ(plane->Vertices.size(), 2);
    int32_t orientation = 0;
    std::vector<TOffsetSide> sides = f.Sash.BuildOffsetContour(plane, orientation);
    ASSERT_EQ(sides.size(), 2u);
    const TOffsetSide &chord = sides[0].Arc ? sides[1] : sides[0];
    EXPECT_NEAR(double(chord.Start.Y), 460, 1e-6);
    EXPECT_NEAR(double(chord.End.Y), 460, 1e-6);

    TPlane single(&f.Parent.Frame, TProfileRecord{});
    single.AddVertex(plane->Vertices[0].Corner, nullptr);
    sides = f.Sash.BuildOffsetContour(&single, orientation);
    EXPECT_EQ(sides.size(), 1u);
    EXPECT_EQ(orientation, 0);
}

// Runs of arc records on one circle (radius and centre within 0.5) join; the first piece keeps
// its middle. A last record on the first one's circle joins it when more than two remain. A
// contour of arcs only stays as it is.
TEST(MainFrameOffsetContour, MergeOffsetArcs)
{
    const auto arc = [](int id, double radius, TGeoPoint centre) {
        TOffsetSide s;
        s.Arc = 1;
        s.Radius = radius;
        s.Centre = centre;
        s.Start = {Extended(id), 0};
        s.End = {Extended(id + 1), 0};
        s.Middle = {Extended(id), 1};
        return s;
    };
    const auto line = [](int id) {
        TOffsetSide s;
        s.Start = {Extended(id), 0};
        s.End = {Extended(id + 1), 0};
        return s;
    };
    struct Case {
        const char *Name;
        std::vector<TOffsetSide> In;
        std::vector<std::pair<int, int>> Out; // start and end x of each kept record
    } cases[] = {
        {"run of three",
         {arc(0, 100, {}), arc(1, 100.4, {0.3, 0}), arc(2, 99.6, {}), line(3), line(4)},
         {{0, 3}, {3, 4}, {4, 5}}},
        {"other circle", {arc(0, 100, {}), arc(1, 100.5, {}), line(2)}, {{0, 1}, {1, 2}, {2, 3}}},
        {"other centre", {arc(0, 100, {}), arc(1, 100, {0.5, 0}), line(2)}, {{0, 1}, {1, 2}, {2, 3}}},
        {"wrapping", {arc(0, 100, {}), line(1), line(2), arc(3, 100, {})}, {{3, 1}, {1, 2}, {2, 3}}},
        {"two left", {arc(0, 100, {}), line(1)}, {{0, 1}, {1, 2}}},
        {"wrap to two", {arc(0, 100, {}), line(1), arc(2, 100, {})}, {{2, 1}, {1, 2}}},
        {"arcs only", {arc(0, 100, {}), arc(1, 100, {}), arc(2, 100, {})}, {{0, 1}, {1, 2}, {2, 3}}},
        {"none", {}, {}},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TOffsetSide> sides = c.In;
        MergeOffsetArcs(sides);
        ASSERT_EQ(sides.size(), c.Out.size());
        for (size_t i = 0; i < sides.size(); ++i) {
            EXPECT_EQ(sides[i].Start.X, c.Out[i].first) << i;
            EXPECT_EQ(sides[i].End.X, c.Out[i].second) << i;
        }
        if (!sides.empty() && sides[0].Arc) {
            EXPECT_EQ(sides[0].Middle.X, c.In[0].Middle.X);
        }
    }
}
