// Shape classes, bounds, sides and the contour picture record of hand-built openings.
#include "designer/geometry/Lines.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Shapes;

namespace {

// Openings of known shape are classified, measured and written out as a binary polyline, and the
// answers are compared with exact values or narrow tolerances. A table row names a builder
// function that creates the plane in a fresh fixture, so the bars and points live as long as the
// fixture in the loop body. Bounds are the common base of several checks: extremes start from
// fixed values and are then improved by vertices and arc samples, which explains the unusual
// results for negative coordinates. The picture tests write into memory and read the bytes back in
// the order of writing.
struct ShapeCase {
    const char *Name;
    std::function<TPlane *(OpeningFixture &)> Make;
    uint8_t Kind, KindEx;
    bool Rectangular;
    int32_t Orientation;
};

} // namespace

TEST(PlaneShape, ClassesByDirectionMarks)
{
    // The classifications differ in strictness. A corner 0.5 off the axis still gives ShapeKind 1,
    // but ShapeKindEx 3 and no rectangle. The turned square is rectangular although ShapeKind
    // gives it 0, so neither kind can stand in for IsRectangular.
    const ShapeCase cases[] = {
        {"axis-parallel rectangle", Rectangle, 1, 1, true, -1},
        {"one corner 0.5 off the axis", RectangleHalfOff, 1, 3, false, -1},
        {"arched top", ArchedTop, 2, 2, false, -1},
        {"triangle", Triangle, 0, 4, false, -1},
        {"square turned by 30 degrees", TurnedBy30, 0, 3, true, -1},
        {"arc with its chord", ArcWithChord, 2, 2, false, -1},
        {"negative coordinates", Negative, 1, 1, true, -1},
        {"pentagon", Pentagon, 0, 3, false, -1},
    };
    for (const ShapeCase &c : cases) {
        SCOPED_TRACE(c.Name);
        OpeningFixture f;
        const TPlane *plane = c.Make(f);
        EXPECT_EQ(plane->ShapeKind(), c.Kind);
        EXPECT_EQ(plane->ShapeKindEx(), c.KindEx);
        EXPECT_EQ(plane->IsRectangular(), c.Rectangular);
        EXPECT_EQ(plane->Orientation(), c.Orientation);
    }
}

TEST(PlaneShape, ReversedContourTurnsTheOtherWay)
{
    OpeningFixture f;
    // The same four corners in the opposite order change the orientation from -1 to 1, while the
    // shape kind does not depend on the direction.
    const TPlane *plane = f.Open({{{0, 0}}, {{0, 500}}, {{1000, 500}}, {{1000, 0}}});
    EXPECT_EQ(plane->Orientation(), 1);
    EXPECT_EQ(plane->ShapeKind(), 1);
}

TEST(PlaneShape, DegenerateVertexListsGiveNeutralAnswers)
{
    struct Case {
        const char *Name;
        std::vector<TGeoPoint> Corners;
        uint8_t Kind, KindEx;
    };
    // Three vertices give ShapeKindEx 4 even when they lie on one line and enclose nothing, and
    // four equal points fall under 3. The other answers must be the same for all rows.
    const Case cases[] = {
        {"no vertices", {}, 0, 3},
        {"one vertex", {{10, 10}}, 0, 3},
        {"collinear", {{0, 0}, {100, 0}, {200, 0}}, 0, 4},
        {"all at one point", {{5, 5}, {5, 5}, {5, 5}, {5, 5}}, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The points are declared before the plane and the list is not resized afterwards, so the
        // addresses handed to AddVertex stay valid for the plane's whole life.
        std::vector<TGeoPoint> corners = c.Corners;
        TPlane plane(nullptr, {});
        for (TGeoPoint &p : corners)
            plane.AddVertex(&p, nullptr);
        EXPECT_EQ(plane.ShapeKind(), c.Kind);
        EXPECT_EQ(plane.ShapeKindEx(), c.KindEx);
        EXPECT_FALSE(plane.IsRectangular());
        // Without any area there is no direction to measure, and -1 is the answer, the same as for
        // an ordinary rectangle. Callers cannot recognise a degenerate plane by it.
        EXPECT_EQ(plane.Orientation(), -1);
        EXPECT_TRUE(plane.GetVertexRegion().isEmpty());
        EXPECT_TRUE(plane.GetRegion().isEmpty());
        EXPECT_TRUE(plane.GetInnerRegion().isEmpty());
        EXPECT_TRUE(plane.GetOutlineRegion().isEmpty());
        // A plane without a usable area must not match, not even against the very corners it was
        // built from.
        EXPECT_FALSE(plane.MatchesSavedPlane(corners));
    }
}

TEST(PlaneShape, BoundsStartAtTheirStartValues)
{
    struct Case {
        const char *Name;
        std::function<TPlane *(OpeningFixture &)> Make;
        TGeoPoint Min, Max; // of the box
        double Tolerance;
    };
    const Case cases[] = {
        {"rectangle", Rectangle, {0, 0}, {1000, 500}, 0},
        // All coordinates negative: the maxima keep their start value 0.
        {"negative coordinates", Negative, {-300, -200}, {0, 0}, 0},
        // 20 samples on the arc miss its top by less than one unit.
        {"arched top", ArchedTop, {0, 0}, {1000, 500}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        OpeningFixture f;
        const TPlane *plane = c.Make(f);
        // The minima start at 1e8, above all coordinates used here, so the first vertex replaces
        // them. The maxima start at 0 and move only for a larger coordinate.
        TGeoPoint minX{1e8L, 1e8L}, maxX, minY{1e8L, 1e8L}, maxY;
        plane->GetBoundsEx(minX, maxX, minY, maxY);
        EXPECT_EQ(minX.X, c.Min.X);
        EXPECT_EQ(maxX.X, c.Max.X);
        // Samples can only fall on or below the arch's top, never above it, so the smallest y may
        // exceed the true one by the tolerance but not undercut it. For the other shapes the
        // tolerance is 0 and the value is exact.
        EXPECT_GE(minY.Y, c.Min.Y);
        EXPECT_LE(minY.Y, c.Min.Y + c.Tolerance);
        EXPECT_EQ(maxY.Y, c.Max.Y);
        double w = 0, h = 0;
        plane->GetSize(w, h);
        // For the negative shape this gives 0 - (-300) = 300 and 0 - (-200) = 200, measured up to
        // the start value 0 and not to the shape's own right and lower edge. Its centre becomes
        // (-150, -100) accordingly.
        EXPECT_EQ(w, c.Max.X - c.Min.X);
        EXPECT_NEAR(h, c.Max.Y - c.Min.Y, c.Tolerance);
        const TGeoPoint centre = plane->GetBoxCentre();
        EXPECT_EQ(centre.X, (c.Min.X + c.Max.X) / 2);
        EXPECT_NEAR(static_cast<double>(centre.Y), static_cast<double>(c.Min.Y + c.Max.Y) / 2, c.Tolerance);
    }
}

TEST(PlaneShape, BoundsKeepTheFirstExtremePoint)
{
    OpeningFixture f;
    const TPlane *plane = Rectangle(f);
    TGeoPoint minX{1e8L, 1e8L}, maxX, minY{1e8L, 1e8L}, maxY;
    plane->GetBoundsEx(minX, maxX, minY, maxY);
    // Vertex order (0, 0), (1000, 0), (1000, 500), (0, 500); ties go to the earlier vertex.
    EXPECT_TRUE(SamePoint(minX, {0, 0}));
    // Both (1000, 0) and (1000, 500) have the largest x. Replacing the kept point on equality
    // would return the second one.
    EXPECT_TRUE(SamePoint(maxX, {1000, 0}));
    EXPECT_TRUE(SamePoint(minY, {0, 0}));
    EXPECT_TRUE(SamePoint(maxY, {1000, 500}));
}

TEST(PlaneShape, ExtremePointTakesArcSamples)
{
    auto arc = std::make_unique<TGeoArc>();
    arc->Centre = {50, 100};
    arc->Radius = 50;
    arc->Middle = {50, 50};
    std::vector<TPlaneSide> sides(2);
    // The arc spans from (0, 100) to (100, 100) with its top at (50, 50), so it reaches 50 above
    // both end points.
    sides[0] = {1, {100, 100}, std::move(arc)};
    sides[1] = {0, {0, 100}, nullptr};
    const TGeoPoint points[] = {{0, 100}, {100, 100}};
    // The answer is a corner of the box and need not lie on the contour: x = 0 comes from the
    // first point and y = 50 from the arc's top. The tolerance allows for samples that miss the
    // top slightly.
    EXPECT_TRUE(PointNear(TPlane::ExtremePoint(sides, 50, points, 0), {0, 50}, 0.05L));
    EXPECT_TRUE(PointNear(TPlane::ExtremePoint(sides, 50, points, 3), {100, 100}));
    // No arc samples: the points alone, the maxima start at 0.
    sides[0].IsArc = 0;
    EXPECT_TRUE(PointNear(TPlane::ExtremePoint(sides, 50, points, 1), {100, 100}));
    // With neither sides nor points the maxima are returned at their start value, (0, 0).
    EXPECT_TRUE(PointNear(TPlane::ExtremePoint({}, 50, {}, 3), {0, 0}));
}

TEST(PlaneShape, PolygonPointCountAddsArcPoints)
{
    OpeningFixture f;
    const TPlane *plane = ArchedTop(f);
    // The opening has four vertices and a single arc. The flag decides whether that arc adds 99
    // points or 101, so a buffer sized with one setting does not fit the other.
    EXPECT_EQ(TPlane::PolygonPointCount(plane->Vertices, true), 4 + 99);
    EXPECT_EQ(TPlane::PolygonPointCount(plane->Vertices, false), 4 + 101);
}

TEST(PlaneSides, VerticalSideThroughTheExtremeVertex)
{
    struct Case {
        const char *Name;
        std::function<TPlane *(OpeningFixture &)> Make;
        bool Leftmost;
        TGeoPoint First, Second;
    };
    const Case cases[] = {
        {"left side of a rectangle", Rectangle, true, {0, 0}, {0, 500}},
        {"right side of a rectangle", Rectangle, false, {1000, 0}, {1000, 500}},
        // No vertex straight below the leftmost one: the line runs to (0, 0).
        {"triangle", Triangle, true, {100, 100}, {0, 0}},
        {"negative coordinates, rightmost", Negative, false, {0, 0}, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        OpeningFixture f;
        const TPlane *plane = c.Make(f);
        TGeoPoint ends[2];
        const TGeoLine line = plane->GetVerticalSide(c.Leftmost, &ends);
        EXPECT_TRUE(SamePoint(ends[0], c.First));
        EXPECT_TRUE(SamePoint(ends[1], c.Second));
        // The expected line is built from the expected ends by LineByPoints, so the coefficients
        // can be compared exactly, including their sign and scale, which depend on the order of
        // the two points.
        const TGeoLine expected = LineByPoints(c.First, c.Second);
        EXPECT_EQ(line.A, expected.A);
        EXPECT_EQ(line.B, expected.B);
        EXPECT_EQ(line.C, expected.C);
    }
}

TEST(PlaneSides, BoxAndHorizontalSides)
{
    OpeningFixture f;
    const TPlane *plane = Rectangle(f);
    TGeoPoint ends[2];
    TGeoLine top = plane->GetBoxSide(true, &ends);
    EXPECT_TRUE(SamePoint(ends[0], {0, 0}));
    EXPECT_TRUE(SamePoint(ends[1], {1000, 0}));
    EXPECT_TRUE(PntOnLine({500, 0}, top));
    const TGeoLine bottom = plane->GetHorizontalSide(false);
    EXPECT_TRUE(PntOnLine({500, 500}, bottom));
    EXPECT_TRUE(plane->HasVertexOnLine(bottom));
    EXPECT_TRUE(plane->HasVertexOnLine(LineByPoints({0, 500.009}, {1, 500.009})));
    EXPECT_FALSE(plane->HasVertexOnLine(LineByPoints({0, 500.011}, {1, 500.011})));
}

TEST(PlaneSides, WoodenFrameTakesItsSeparatedImpostLine)
{
    auto wooden = std::make_unique<WoodenFrame>();
    // The reference is taken before the pointer is moved into the fixture. Moving a unique_ptr
    // leaves the object where it is, so the test can still reach the frame through it.
    WoodenFrame &frame = *wooden;
    OpeningFixture f(std::move(wooden));
    const TPlane *plane = Rectangle(f);
    // Without such an impost the box side stands.
    EXPECT_TRUE(PntOnLine({500, 0}, plane->GetHorizontalSide(true)));
    // The frame is asked once, with the ends of the box side from (0, 0) to (1000, 0). The
    // assertion protects the access to the first entry.
    ASSERT_EQ(frame.SideLineAsked.size(), 1u);
    EXPECT_TRUE(SamePoint(frame.SideLineAsked[0].first, {0, 0}));
    EXPECT_TRUE(SamePoint(frame.SideLineAsked[0].second, {1000, 0}));
    // Once the frame has a line to offer, it replaces the box side: the result runs at y = -20,
    // outside the opening, instead of y = 0.
    frame.SideLine = LineByPoints({0, -20}, {1000, -20});
    EXPECT_TRUE(PntOnLine({500, -20}, plane->GetHorizontalSide(true)));
}

namespace {

// The arched opening's record at divisor 1000, worked out apart from the writer: 20 points at
// equal angles on the circle about (500, 725) of radius 725, then the three corners.
const char ArchedGolden[] = "02000000b800000000000000cdcc4c3e07a5323da28d253eaaa3b83d9601023e"
                            "7aab0e3e0cc6c43d8663433eb8cb8d3d69237a3eebdc3e3d9f48993e90e9e73c"
                            "3028b63e11686d3cff80d33e834cab3bdd22f13ebb6d183a916e073fbb6d183a"
                            "803f163f834cab3be8eb243f11686d3cb05b333f90e9e73c2677413febdc3e3d"
                            "1e274f3fb8cb8d3d21555c3f0cc6c43d8beb683f9601023eb0d5743fa28d253e"
                            "0000803fcdcc4c3e0000803fcdcc4c3e0000803f0000003f000000000000003f";

// Each point is meant to be written as (point - origin) / divisor, so drawing coordinates of 1000
// by 500 become 1 by 0.5 at divisor 1000 and origin (0, 0).
QByteArray PolylineOf(const TPlane &plane, TGeoPoint origin, double divisor)
{
    vh::bin::BinaryWriter out;
    TPictureTransform transform;
    transform.Origin = origin;
    transform.Divisor = divisor;
    plane.WriteContourPolyline(out, transform);
    return out.take();
}

} // namespace

TEST(PlanePicture, RectanglePolylineGoldenBytes)
{
    OpeningFixture f;
    const TPlane *plane = Rectangle(f);
    // Type 2, 4 points of two float32: (0, 0), (1, 0), (1, 0.5), (0, 0.5).
    EXPECT_EQ(PolylineOf(*plane, {0, 0}, 1000).toHex(), QByteArray("02000000"
                                                                   "20000000"
                                                                   "00000000"
                                                                   "00000000"
                                                                   "0000803f"
                                                                   "00000000"
                                                                   "0000803f"
                                                                   "0000003f"
                                                                   "00000000"
                                                                   "0000003f"));
    // A divisor of 0 leaves the points in drawing units, less the origin.
    const QByteArray raw = PolylineOf(*plane, {1000, 500}, 0);
    vh::bin::BinaryReader in(raw);
    // Eight bytes are the two int32 in front of the points, type and length. The first vertex (0,
    // 0) less the origin (1000, 500) then reads as -1000 and -500.
    in.skip(8);
    EXPECT_EQ(in.f32(), -1000.0f);
    EXPECT_EQ(in.f32(), -500.0f);
}

TEST(PlanePicture, ArchedPolylineSamplesTheBarArc)
{
    OpeningFixture f;
    const TPlane *plane = ArchedTop(f);
    const QByteArray bytes = PolylineOf(*plane, {0, 0}, 1000);
    // 20 arc points from the bar's b1 (0, 200) to its e2 (1000, 200), then the three straight
    // sides' start corners.
    EXPECT_EQ(bytes.toHex(), QByteArray(ArchedGolden));
    vh::bin::BinaryReader in(bytes);
    EXPECT_EQ(in.i32(), 2);
    // The length counts bytes, not points: 20 arc points and 3 corners make 23, each with two
    // float32 of 4 bytes, so 184.
    ASSERT_EQ(in.i32(), 8 * 23);
    for (int k = 0; k < 20; ++k) {
        // Multiplying by 1000 undoes the divisor. The distance to the centre (500, 725) must then
        // equal the radius; the tolerance covers the rounding to float32.
        const double x = in.f32() * 1000.0, y = in.f32() * 1000.0;
        EXPECT_NEAR(std::hypot(x - 500, y - 725), 725, 1e-3) << k;
    }
    // These are x and y pairs for (1000, 200), (1000, 500) and (0, 500). The first repeats the
    // arc's last point, because the arc is written with both of its ends and the next side starts
    // there.
    const float tail[] = {1, 0.2f, 1, 0.5f, 0, 0.5f};
    for (float v : tail)
        EXPECT_EQ(in.f32(), v);
    EXPECT_TRUE(in.atEnd());
}
