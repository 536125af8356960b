// The offset and light contours of hand-built openings, the sizes of contours and the glass
// size with the turned-rectangle rule.
#include "designer/geometry/Points.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/PlaneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using Shapes::ArchedTop;

namespace {

// Hand-built openings are pushed in or out by an offset, and the resulting contours, extents and
// glass sizes are compared with values worked out by hand. Each test builds its plane through a
// fixture that owns the frame and bars, may then change bar widths, millings or scale, and only
// afterwards asks for a contour, since these settings feed the result. In the offsets used here a
// negative number moves the sides into the opening and a positive one moves them out. The helper
// below checks that a contour is closed: segment i must run from corner i to corner i + 1, and the
// last one back to corner 0.
void ExpectCorners(const std::vector<TPrimInf> &segs, const std::vector<TGeoPoint> &corners, long double tol = 1e-6L)
{
    // The count is asserted first because the loop indexes the segments by corner. A failure
    // leaves only this helper; the calling test carries on.
    ASSERT_EQ(segs.size(), corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(PointNear(segs[i].Start, corners[i], tol));
        EXPECT_TRUE(PointNear(segs[i].End, corners[(i + 1) % corners.size()], tol));
    }
}

} // namespace

TEST(PlaneOffsetContour, OffsetZeroRunsAlongTheBaseContour)
{
    OpeningFixture f;
    const TPlane *plane = ArchedTop(f);
    const std::vector<TPrimInf> base = plane->BaseContour();
    const std::vector<TPrimInf> offset = plane->OffsetContour(0);
    // Both contours must list their sides in the same order, as the loop compares them pairwise,
    // including the bar each side belongs to.
    ASSERT_EQ(offset.size(), base.size());
    for (size_t i = 0; i < base.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(PointNear(offset[i].Start, base[i].Start, 1e-6L));
        EXPECT_TRUE(PointNear(offset[i].End, base[i].End, 1e-6L));
        EXPECT_EQ(offset[i].Kind, base[i].Kind);
        EXPECT_DOUBLE_EQ(offset[i].Radius, base[i].Radius);
        EXPECT_EQ(offset[i].Bar, base[i].Bar);
    }
}

TEST(PlaneOffsetContour, NegativeOffsetMovesEverySideIntoTheOpening)
{
    OpeningFixture f;
    const TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
    // At -10 the corner (1000, 500) moves to (990, 490); at 10 it moves to (1010, 510).
    // Neighbouring sides are joined again at the new corners, so no gap or overlap remains.
    ExpectCorners(plane->OffsetContour(-10), {{10, 10}, {990, 10}, {990, 490}, {10, 490}});
    ExpectCorners(plane->OffsetContour(10), {{-10, -10}, {1010, -10}, {1010, 510}, {-10, 510}});
}

TEST(PlaneOffsetContour, ArcRadiusByWhereItsCentreLies)
{
    struct Case {
        const char *Name;
        TGeoPoint Middle; // of the top side from (0, 0) to (1000, 0)
        double Radius;    // of the base contour
        double Inward;    // radius of the side moved 10 into the opening
    };
    // Half the chord is 500 and the rise 100, so the radius is (500² + 100²) / (2 * 100) = 1300.
    // With the middle at y = -100 the centre is at (500, 1200), and moving inward brings the arc
    // closer to it. With the middle at y = 100 the centre is at (500, -1200), and the same move
    // takes the arc away from it.
    const Case cases[] = {
        {"bulging outward: the radius shrinks", {500, -100}, 1300, 1290},
        {"centre outside the opening: the radius grows", {500, 100}, 1300, 1310},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        OpeningFixture f;
        const TPlane *plane = f.Open({{{0, 0}, c.Middle}, {{1000, 0}}, {{1000, 500}}, {{0, 500}}});
        const std::vector<TPrimInf> base = plane->BaseContour();
        const std::vector<TPrimInf> moved = plane->OffsetContour(-10);
        ASSERT_EQ(moved.size(), 4u);
        EXPECT_NEAR(base[0].Radius, c.Radius, 1e-6);
        EXPECT_EQ(moved[0].Kind, 1);
        EXPECT_NEAR(moved[0].Radius, c.Inward, 1e-6);
        // Only the radius may change; a moved arc stays concentric with its base.
        EXPECT_TRUE(PointNear(moved[0].Centre, base[0].Centre, 1e-9L));
        // The straight sides still end on the moved arc.
        EXPECT_NEAR(static_cast<double>(PntDistance(moved[0].End, moved[0].Centre)), c.Inward, 1e-6);
        // The right side has moved from x = 1000 to 990, so it starts where that line meets the
        // moved arc and not at the arc's old end.
        EXPECT_NEAR(static_cast<double>(moved[1].Start.X), 990, 1e-6);
    }
}

TEST(PlaneOffsetContour, WoodenArcMovedByItsMillingFirst)
{
    OpeningFixture f;
    const TPlane *plane = ArchedTop(f);
    // The corners lie on the arc's b1 side: the milling depth of that side is taken off.
    f.Bars[0]->Milling[0] = 4;
    f.Bars[0]->Milling[1] = 7;
    EXPECT_NEAR(plane->OffsetContour(-10)[0].Radius, 725 - 14, 1e-6);
    EXPECT_NEAR(plane->OffsetContour(10)[0].Radius, 725 + 6, 1e-6);
}

TEST(PlaneOffsetContour, NoneWithoutAContourRegion)
{
    OpeningFixture f;
    // The opening is only 0.5 high, which leaves no region in whole units, so both contours come
    // back empty although the plane has four vertices.
    const TPlane *flat = f.Open({{{0, 0}}, {{1000, 0}}, {{1000, 0.5}}, {{0, 0.5}}});
    EXPECT_TRUE(flat->OffsetContour(-1).empty());
    EXPECT_TRUE(flat->LightContour(0).empty());
    // A plane without vertices has to give an empty contour too, even at offset 0.
    TPlane empty(&f.Frame, {});
    EXPECT_TRUE(empty.OffsetContour(0).empty());
    EXPECT_TRUE(empty.LightContour(0).empty());
}

TEST(PlaneOffsetContour, MuntinsOfTheOpeningsLayoutFollowTheSides)
{
    OpeningFixture f;
    const TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
    auto *elsewhere = new TShpros;
    // This layout spans x from 2000 to 2100, far to the right of the opening, so asking for
    // muntins must still give just the four sides.
    elsewhere->Juncs->Items = {{0, 0, 0, {2000, 100}, 1}, {0, 0, 0, {2100, 100}, 1}};
    elsewhere->Segms->Items = {{.BeginJunc = 0, .EndJunc = 1}};
    f.Frame.Shpros.append(std::unique_ptr<TShpros>(elsewhere));
    EXPECT_EQ(plane->OffsetContourEx(true, 0).size(), 4u) << "a layout in another opening";

    auto *layout = new TShpros;
    // The junction at (500, 250) joins three segments and carries a 3 as its last value; the outer
    // ones end one segment each and carry a 1. The segments refer to junctions by index, so the
    // order of this list matters.
    layout->Juncs->Items = {
        {0, 0, 0, {0, 250}, 1}, {0, 0, 0, {500, 250}, 3}, {0, 0, 0, {1000, 250}, 1}, {0, 0, 0, {500, 0}, 1}};
    layout->Segms->Items = {
        {.BeginJunc = 0, .EndJunc = 1}, {.BeginJunc = 1, .EndJunc = 2}, {.BeginJunc = 3, .EndJunc = 1}};
    // The frame takes ownership here. The raw pointer is kept only to recognise the layout in the
    // next check.
    f.Frame.Shpros.append(std::unique_ptr<TShpros>(layout));
    EXPECT_EQ(plane->FindMuntinSet(), layout);
    const std::vector<TPrimInf> segs = plane->OffsetContourEx(true, -10);
    // Four sides come first and the three muntin segments follow in layout order, which is why the
    // checks below start at index 4.
    ASSERT_EQ(segs.size(), 7u);
    EXPECT_TRUE(PointNear(segs[3].End, {10, 10}, 1e-6L)) << "the sides are joined, the muntins are not";
    // The muntins keep their junction coordinates at any offset: the first still starts at (0,
    // 250) although the left side has moved to x = 10. They are straight and belong to no bar.
    const TGeoPoint ends[3][2] = {{{0, 250}, {500, 250}}, {{500, 250}, {1000, 250}}, {{500, 0}, {500, 250}}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SamePoint(segs[4 + i].Start, ends[i][0]));
        EXPECT_TRUE(SamePoint(segs[4 + i].End, ends[i][1]));
        EXPECT_EQ(segs[4 + i].Kind, 0);
        EXPECT_EQ(segs[4 + i].Bar, nullptr);
    }
    EXPECT_EQ(plane->OffsetContourEx(false, -10).size(), 4u);
}

TEST(PlaneLightContour, EachSideCoveredByItsOwnBar)
{
    // Top and bottom bars 42, the right one 20, the left one 10: the light edge of every side
    // lies at its own bar's W2, not at the W2 of the bar of vertex 0.
    OpeningFixture f;
    const TPlane *plane = f.Rectangle({0, 0}, {1000, 500});
    f.Bars[1]->W2 = 20;
    f.Bars[3]->W2 = 10;
    // With the light offset at 0 the left edge is at 10, the right at 1000 - 20 = 980, the top at
    // 42 and the bottom at 500 - 42 = 458. An offset of 5 moves every edge outward by 5, for
    // example 980 to 985.
    ExpectCorners(plane->LightContour(0), {{10, 42}, {980, 42}, {980, 458}, {10, 458}});
    ExpectCorners(plane->LightContour(5), {{5, 37}, {985, 37}, {985, 463}, {5, 463}});

    // Bars that agree give the same light as before.
    OpeningFixture same;
    ExpectCorners(same.Rectangle({0, 0}, {1000, 500})->LightContour(0), {{42, 42}, {958, 42}, {958, 458}, {42, 458}});
}

TEST(PlaneLightContour, WoodenSidesByGlassMillingOrTheBeadWidth)
{
    // The right bar has a glass milling of 15 toward the opening; the others have none and take
    // the bead's GABAR of 20, less the bar's W2 of 5 on wood and aluminium.
    struct Case {
        const char *Name;
        TWoodKind Kind;
        double Bead; // the cover of the sides without milling
    };
    const Case cases[] = {
        {"wood", TWoodKind::Wood, 20},
        {"wood and aluminium", TWoodKind::WoodAluminium, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto wooden = std::make_unique<WoodenFrame>();
        wooden->Kind = c.Kind;
        // The frame keeps a plain pointer to the lookup, so the lookup is declared before the
        // fixture that takes over the frame and is destroyed after it.
        FakeProfileLookup lookup;
        lookup.Profiles[77] = Profile(77, 20, 3, 'S');
        wooden->OVBase = &lookup;
        OpeningFixture f(std::move(wooden));
        TPlane *plane = f.Rectangle({0, 0}, {1000, 500}, 5);
        // The milling of the bar's side that faces the opening, not of its b1 side.
        f.Bars[1]->GlassMilling[0] = 99;
        f.Bars[1]->GlassMilling[1] = 15;
        TGlassDescr glass;
        // The bead is found by this number in the lookup, so it has to match the profile entered
        // above. Its 20 covers the sides on wood; on wood and aluminium 20 - 5 = 15 remains,
        // giving a bottom edge at 485 instead of 480.
        glass.IdShtp = 77;
        plane->SetGlassDescr(glass);
        ExpectCorners(plane->LightContour(0),
                      {{c.Bead, c.Bead}, {985, c.Bead}, {985, 500 - c.Bead}, {c.Bead, 500 - c.Bead}});
    }
}

TEST(PlaneContourSizes, BoxBoundsAndSegmentLengths)
{
    OpeningFixture f;
    // The scale applies to the box size, 1000 by 500 becoming 2000 by 1000, but not to the bounds
    // or segment lengths below, which stay in drawing units.
    f.Frame.Scale = 2;
    const TPlane *plane = ArchedTop(f);
    const std::vector<TPrimInf> segs = plane->BaseContour();
    double w = 0, h = 0;
    plane->ContourBoxSize(segs, w, h);
    EXPECT_NEAR(w, 2000, 1e-6);
    EXPECT_NEAR(h, 1000, 1e-6) << "the arc's top by its polyline";

    TGeoPoint min, max;
    ContourSegmentsBounds(segs, min, max);
    EXPECT_TRUE(PointNear(min, {0, 0}, 1e-6L));
    EXPECT_TRUE(PointNear(max, {1000, 500}, 1e-6L));
    // Without segments the two points must keep what the caller put in them, so callers have to
    // give them a sensible start value.
    TGeoPoint untouched{7, 7};
    ContourSegmentsBounds({}, untouched, untouched);
    EXPECT_TRUE(SamePoint(untouched, {7, 7}));

    EXPECT_NEAR(static_cast<double>(ContourSegmentLength(segs[1])), 300, 1e-9);
    // An arc's length is the radius times its full angle. Half the chord over the radius gives the
    // sine of half the angle, so the result is 2 * 725 * asin(500 / 725), about 1103.
    EXPECT_NEAR(static_cast<double>(ContourSegmentLength(segs[0])), 2 * 725 * std::asin(500.0 / 725), 1e-6);
    TPrimInf odd = segs[1];
    // A kind that is neither straight nor arc counts as length 0 instead of failing.
    odd.Kind = 7;
    EXPECT_EQ(ContourSegmentLength(odd), 0);
}

TEST(PlaneContourSizes, LopsidedByTheExtentsAroundTheBoxCentre)
{
    struct Case {
        const char *Name;
        std::vector<OpeningSide> Sides;
        bool LowWider, LeftTaller;
    };
    // The first shape is 1000 wide at y = 0 and 400 at y = 500. The second is 500 high on the left
    // and 300 on the right. The arch is lopsided neither way.
    const Case cases[] = {
        {"wider at small y", {{{0, 0}}, {{1000, 0}}, {{700, 500}}, {{300, 500}}}, true, false},
        {"taller on the left", {{{0, 0}}, {{1000, 200}}, {{1000, 500}}, {{0, 500}}}, false, true},
        {"symmetric arch", {{{0, 200}, TGeoPoint{500, 0}}, {{1000, 200}}, {{1000, 500}}, {{0, 500}}}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        OpeningFixture f;
        const TPlane *plane = f.Open(c.Sides);
        // Both flags start as the opposite of the expected answer, so the call has to write each
        // of them, also when the answer is false.
        bool lowWider = !c.LowWider, leftTaller = !c.LeftTaller;
        TPlane::ContourLopsided(plane->BaseContour(), lowWider, leftTaller);
        EXPECT_EQ(lowWider, c.LowWider);
        EXPECT_EQ(leftTaller, c.LeftTaller);
    }
}

TEST(PlaneGlassSize, TurnedRectanglesByTheirTrueSidesOutsideWoodenFrames)
{
    struct Case {
        const char *Name;
        bool Wooden;
        double Degrees;
        bool Turned;          // RotatedRectangleSize answers
        double Width, Height; // GlassSize at offset -10
    };
    // The square of 400 loses 10 on each side and keeps 380. Turned by 30 degrees, its bounding
    // box is 380 * (cos 30° + sin 30°), about 519.
    const double box = 380 * (std::cos(std::numbers::pi / 6) + std::sin(std::numbers::pi / 6));
    const Case cases[] = {
        {"axis-parallel: its box", false, 0, false, 380, 380},
        {"turned by 30 degrees: its sides", false, 30, true, 380, 380},
        {"turned on a wooden frame: its box", true, 30, true, box, box},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        OpeningFixture f(c.Wooden ? std::make_unique<WoodenFrame>() : std::make_unique<TMainFrame>());
        const std::vector<TGeoPoint> corners = TurnedSquare({500, 500}, 400, c.Degrees);
        const TPlane *plane = f.Open({{corners[0]}, {corners[1]}, {corners[2]}, {corners[3]}});
        double w = 0, h = 0;
        // The inset is passed here as a positive 10, while GlassSize takes the same move as -10.
        // The wooden case also answers true with 380 by 380, and only GlassSize then prefers the
        // box.
        EXPECT_EQ(plane->RotatedRectangleSize(w, h, 10), c.Turned);
        if (c.Turned) {
            EXPECT_NEAR(w, 380, 1e-6);
            EXPECT_NEAR(h, 380, 1e-6);
        }
        EXPECT_TRUE(plane->GlassSize(w, h, -10));
        EXPECT_NEAR(w, c.Width, 1e-6);
        EXPECT_NEAR(h, c.Height, 1e-6);
    }
}

TEST(PlaneGlassSize, WithoutAContourATurnedRectangleIsSizedButReportedFalse)
{
    // Half a unit at 1000 mm per unit: its corners truncate to one pixel, no region.
    OpeningFixture f;
    f.Frame.Scale = 1000;
    const std::vector<TGeoPoint> corners = TurnedSquare({10.5, 10.5}, 0.5, 30);
    const TPlane *plane = f.Open({{corners[0]}, {corners[1]}, {corners[2]}, {corners[3]}});
    ASSERT_TRUE(plane->OffsetContour(0).empty());
    // Starting at -1 makes it visible whether the call stored anything. A false result does not
    // mean that the sizes are untouched: the turned square of 0.5 units still yields 0.5 * 1000 =
    // 500.
    double w = -1, h = -1;
    EXPECT_FALSE(plane->GlassSize(w, h, 0));
    EXPECT_NEAR(w, 500, 1e-6);
    EXPECT_NEAR(h, 500, 1e-6);

    // Not a rectangle: nothing stored.
    const TPlane *sliver = f.Open({{{0, 0}}, {{1000, 0}}, {{1000, 0.5}}, {{0, 0.7}}});
    w = h = -1;
    EXPECT_FALSE(sliver->GlassSize(w, h, 0));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
}

TEST(PlaneGlassSize, ContourOfFourStraightSegmentsOnly)
{
    OpeningFixture f;
    const std::vector<TGeoPoint> corners = TurnedSquare({500, 500}, 400, 30);
    const TPlane *plane = f.Open({{corners[0]}, {corners[1]}, {corners[2]}, {corners[3]}});
    std::vector<TPrimInf> segs = plane->BaseContour();
    double w = 0, h = 0;
    EXPECT_TRUE(plane->RotatedRectangleSizeOfContour(segs, w, h));
    EXPECT_NEAR(w, 400, 1e-6);
    // A single arc among the four segments is enough to refuse the contour, even though its corner
    // points still form a square.
    segs[2].Kind = 1;
    EXPECT_FALSE(plane->RotatedRectangleSizeOfContour(segs, w, h));
    segs.pop_back();
    EXPECT_FALSE(plane->RotatedRectangleSizeOfContour(segs, w, h));
}
