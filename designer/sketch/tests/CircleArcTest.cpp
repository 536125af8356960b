/*
 * Tests how circles and arcs in a sketch are trimmed, extended, hit, drawn and searched for snap
 * points. ArcSketch adds items directly and sends tool clicks through the drawing's mouse handler,
 * so a test runs from a pixel to the changed geometry. Expected points mostly come from At, by
 * angle, and are compared within the tolerance of Near. Tests keep plain item pointers across a
 * removal, because undo has to bring back the same object.
 */
#include "designer/geometry/Points.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/DSeg.h"
#include "designer/sketch/DUndo.h"
#include "designer/sketch/tests/SketchFixtures.h"
#include "platform/gdi/PaintDeviceContext.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

using namespace vh::gdi;

namespace {

// A sketch with the editor's item classes, base point at pixel (100, 100), scale 1, so that a
// model point (x, y) is the pixel (x + 100, y + 100).
struct ArcSketch : TestSketch {
    ArcSketch() : TestSketch(SketchItemKinds()) {}

    TDCircle *Circle(TGeoPoint c, double r) { return Add<TDCircle>(c, r); }
    TDArc *Arc(TGeoPoint b, TGeoPoint e, TGeoPoint h, TGeoPoint c, double r) { return Add<TDArc>(b, e, h, c, r); }
    TDSeg *Segment(TGeoPoint b, TGeoPoint e) { return Add<TDSeg>(b, e); }
    // A segment from the centre out through the circle of radius 100 at the angle (degrees).
    TDSeg *Ray(double degrees)
    {
        const double a = degrees * M_PI / 180;
        // At a length of 200 the ray passes right through the circle and gives one crossing, at
        // the given angle.
        return Segment({0, 0}, {200 * std::cos(a), 200 * std::sin(a)});
    }
    void Tool(TDrawMode mode, TGeoPoint at)
    {
        // The mode is set before the press that should use it. Rounding puts the click slightly
        // off the curve: At(45, 50) is (35.36, 35.36) and becomes pixel (135, 135), about half a
        // unit inside the circle.
        Drawing.SetMode(mode);
        Drawing.MouseDown(Qt::LeftButton, {}, int(std::lround(double(at.X))) + 100,
                          int(std::lround(double(at.Y))) + 100);
    }
    template <typename T, typename... A>
    T *Add(A... args)
    {
        // AddItem takes ownership, so callers hold a plain pointer. Items added with false leave
        // no undo step; the tests rely on this when they count the steps of a tool.
        return static_cast<T *>(Drawing.AddItem(std::make_unique<T>(&Drawing, args...), false));
    }
};

// The point of the circle of radius r about the origin at the angle (degrees, y down).
TGeoPoint At(double degrees, double r = 100)
{
    // With y down, growing angles turn clockwise on the screen: 90 is below the centre and 270
    // above. The cosine of 90 degrees comes out tiny but not zero, hence the comparisons with
    // Near.
    const double a = degrees * M_PI / 180;
    return {r * std::cos(a), r * std::sin(a)};
}

bool Near(TGeoPoint a, TGeoPoint b, double tolerance = 1e-6) { return double(PntDistance(a, b)) < tolerance; }

} // namespace

// The chord meets the circle at x = ±40, since 50² - 30² = 40². The clicked part goes, and the
// height point of the arc left is the middle of the other part. The clicks at the bottom and at
// the left both lie on the larger part, so they leave the same arc.
TEST(SketchCircle, TrimOfATwiceCrossedCircleLeavesTheOtherPart)
{
    struct Case {
        TGeoPoint click;
        TGeoPoint height; // of the arc left
    };
    // A chord at y = -30 cuts a short upper piece off the circle of radius 50.
    const Case cases[] = {{{0, -50}, {0, 50}}, {{0, 50}, {0, -50}}, {{-50, 0}, {0, -50}}};
    for (const Case &c : cases) {
        ArcSketch sketch;
        TDCircle *circle = sketch.Circle({0, 0}, 50);
        sketch.Segment({-100, -30}, {100, -30});
        sketch.Tool(TDrawMode::dmTrim, c.click);
        ASSERT_EQ(sketch.Drawing.Items().size(), 2u) << double(c.click.Y);
        auto *arc = dynamic_cast<TDArc *>(sketch.Drawing.Items()[1]);
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(sketch.Drawing.IndexOfItem(circle), -1);
        EXPECT_TRUE(Near(arc->HeightPoint(), c.height))
            << double(arc->HeightPoint().X) << "," << double(arc->HeightPoint().Y);
        EXPECT_FALSE(arc->InSweep(c.click));
        EXPECT_EQ(sketch.Drawing.Undo()->Count(), 1);

        sketch.Drawing.Undo()->Undo();
        // Undo puts the circle at the end of the list, although it was added first. Comparing
        // pointers rules out a copy with the same geometry.
        EXPECT_EQ(sketch.Drawing.Items().back(), circle) << "the very same circle";
        EXPECT_EQ(sketch.Drawing.IndexOfItem(arc), -1);
        EXPECT_EQ(circle->Radius(), 50);
    }
}

// The lines cut the circle at 0, 90, 180 and 270 degrees. The click at 45 removes 0 to 90; the
// rest stays one arc from 90 to 360, with its middle at (90 + 360) / 2 = 225.
TEST(SketchCircle, FourCrossingsRemoveOnlyTheClickedPiece)
{
    ArcSketch sketch;
    sketch.Circle({0, 0}, 50);
    sketch.Segment({-100, 0}, {100, 0});
    sketch.Segment({0, -100}, {0, 100});
    sketch.Tool(TDrawMode::dmTrim, At(45, 50));
    auto *arc = dynamic_cast<TDArc *>(sketch.Drawing.Items().back());
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(Near(arc->HeightPoint(), At(225, 50)));
    for (double degrees : {100.0, 135.0, 180.0, 270.0, 315.0, 355.0})
        EXPECT_TRUE(arc->InSweep(At(degrees, 50))) << degrees;
    EXPECT_FALSE(arc->InSweep(At(45, 50)));
}

TEST(SketchCircle, OneCrossingOrATangentLeavesTheCircleAlone)
{
    for (const TGeoPoint &to : {TGeoPoint{100, 0}, TGeoPoint{100, -50}}) {
        ArcSketch sketch;
        TDCircle *circle = sketch.Circle({0, 0}, 50);
        // A ray from the centre crosses once; a line along y = -50 touches.
        sketch.Segment(to.Y == 0 ? TGeoPoint{0, 0} : TGeoPoint{-100, -50}, to);
        sketch.Tool(TDrawMode::dmTrim, At(90, 50));
        // A closed curve needs two cuts to bound a piece, so these trims are refused. The circle
        // must keep its place at the front, and the refused click must not record an empty undo
        // step.
        EXPECT_EQ(sketch.Drawing.Items().front(), circle);
        EXPECT_EQ(sketch.Drawing.Items().size(), 2u);
        EXPECT_EQ(sketch.Drawing.Undo()->Count(), 0);
    }
}

TEST(SketchCircle, HitsOpenlyWithinThreePixelsAndRadiusZeroIsItsCross)
{
    ArcSketch sketch;
    TDCircle *circle = sketch.Circle({0, 0}, 50);
    // The circle's right edge is at pixel 150. Two pixels off still hits, three do not, whether
    // outside (153) or inside (147).
    EXPECT_TRUE(circle->HitTest(152, 100));
    EXPECT_FALSE(circle->HitTest(153, 100));
    EXPECT_FALSE(circle->HitTest(147, 100));
    EXPECT_EQ(circle->GetBounds(), (TRect{-50, -50, 50, 50}));

    TDCircle *dot = sketch.Circle({200, 0}, 0);
    EXPECT_TRUE(dot->HitTest(302, 100));
    EXPECT_FALSE(dot->HitTest(303, 100));
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        PaintDeviceContext dc(&image);
        dot->Draw(dc);
    }
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += image.pixel(x, y) != qRgb(255, 255, 255);
    // A line leaves out its end pixel, so a stroke from 298 to 302 paints 298 to 301. Two such
    // strokes give 4 + 4 - 1 = 7.
    EXPECT_EQ(dark, 7) << "two strokes of four pixels sharing the centre";

    RecordingDeviceContext rec;
    circle->DrawSelected(rec);
    // Equal start and end points make GDI's Arc draw the whole ellipse, which gives the full
    // circle. The centre cross and then the grip box are drawn over it.
    EXPECT_EQ(rec.callTexts(), (QStringList{"Arc(50, 50, 150, 150, 50, 100, 50, 100)", "MoveTo(98, 100)",
                                            "LineTo(102, 100)", "MoveTo(100, 98)", "LineTo(100, 102)",
                                            "FillRect(95, 95, 105, 105)", "FrameRect(95, 95, 105, 105)"}));
}

// The height point passed in tells which part between the ends is meant; the arc then keeps the
// middle of that part. With ends at 0 and 90 degrees, (99.5, 10) lies near 6 degrees but settles
// at 45, while (-100, 0) picks the long way round, settles at 225 and reverses the sense.
TEST(SketchArc, HeightPointSettlesInTheMiddleOfItsPart)
{
    ArcSketch sketch;
    struct Case {
        TGeoPoint height, middle;
        int sense;
    };
    const Case cases[] = {
        {{70.7L, 70.7L}, {70.71067811865476L, 70.71067811865476L}, 1},
        {{-100, 0}, {-70.71067811865476L, -70.71067811865476L}, -1},
        {{99.5L, 10}, {70.71067811865476L, 70.71067811865476L}, 1},
    };
    for (const Case &c : cases) {
        TDArc arc(&sketch.Drawing, {100, 0}, {0, 100}, c.height, {0, 0}, 100);
        EXPECT_TRUE(Near(arc.HeightPoint(), c.middle, 1e-9))
            << double(arc.HeightPoint().X) << "," << double(arc.HeightPoint().Y);
        EXPECT_EQ(arc.Sense(), c.sense);
    }
    // Loaded from a file with the height point off the middle.
    sketch.Drawing.LoadFromXml(
        "<a><Elements><Arc tp=\"4\" cx=\"0\" cy=\"0\" R=\"100\" bx=\"100\" by=\"0\" ex=\"0\" ey=\"100\" "
        "hx=\"99.5\" hy=\"10\" /></Elements></a>");
    ASSERT_EQ(sketch.Drawing.Items().size(), 1u);
    EXPECT_TRUE(Near(static_cast<TDArc *>(sketch.Drawing.Items()[0])->HeightPoint(), At(45), 1e-9));
}

TEST(SketchArc, HitsInsideTheOpenSweepAndDrawsOnTheHeightPointsSide)
{
    ArcSketch sketch;
    TDArc *arc = sketch.Arc({100, 0}, {0, 100}, {70, 70}, {0, 0}, 100);
    // Both ends lie exactly on the circle, yet outside the open sweep. (30, 29) is as near to the
    // circle as (170, 171), so the sweep alone rejects it.
    EXPECT_FALSE(arc->HitTest(200, 100)) << "the begin";
    EXPECT_FALSE(arc->HitTest(100, 200)) << "the end";
    EXPECT_TRUE(arc->HitTest(200, 102));
    EXPECT_TRUE(arc->HitTest(170, 171));
    EXPECT_FALSE(arc->HitTest(30, 29)) << "the other part of the circle";
    EXPECT_EQ(arc->GetBounds(), (TRect{0, 0, 100, 100}));
    // The long way round passes 180 and 270 degrees and so reaches -100 on both axes. A box made
    // from the ends alone would stay within 0 to 100.
    EXPECT_EQ(TDArc(&sketch.Drawing, {100, 0}, {0, 100}, {-100, 0}, {0, 0}, 100).GetBounds(),
              (TRect{-100, -100, 100, 100}));

    // A half circle over the chord from (-50, 0) to (50, 0): above it on the screen, then below.
    for (const double side : {-50.0, 50.0}) {
        TDArc half(&sketch.Drawing, {-50, 0}, {50, 0}, {0, side}, {0, 0}, 50);
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            PaintDeviceContext dc(&image);
            half.Draw(dc);
        }
        const auto dark = [&](int y) {
            for (int x = 98; x <= 102; ++x)
                for (int dy = -1; dy <= 1; ++dy)
                    if (image.pixel(x, y + dy) != qRgb(255, 255, 255))
                        return true;
            return false;
        };
        EXPECT_TRUE(dark(100 + int(side))) << side;
        EXPECT_FALSE(dark(100 - int(side))) << side;
    }
}

TEST(SketchArc, ExtendMovesTheClickedHalfsEndToTheEdgeOfItsPiece)
{
    {
        // A crossing between the click and the begin: the begin moves forward to it.
        ArcSketch sketch;
        // The rays cut the full circle at 20 and 200 degrees, and both clicks lie on the piece
        // between them. The arc's middle at 45 decides which end moves: 30 is on the begin half,
        // so the begin goes to 20; 80 is on the end half, so the end goes to 200.
        TDArc *arc = sketch.Arc(At(0), At(90), At(45), {0, 0}, 100);
        sketch.Ray(20);
        sketch.Ray(200);
        sketch.Tool(TDrawMode::dmExtend, At(30));
        EXPECT_TRUE(Near(arc->Begin(), At(20)));
        EXPECT_TRUE(Near(arc->End(), At(90)));
        EXPECT_TRUE(Near(arc->HeightPoint(), At(55)));
        sketch.Drawing.Undo()->Undo();
        EXPECT_TRUE(Near(arc->Begin(), At(0)));
        EXPECT_TRUE(Near(arc->HeightPoint(), At(45)));
        // The end half grows to the next crossing.
        sketch.Tool(TDrawMode::dmExtend, At(80));
        EXPECT_TRUE(Near(arc->End(), At(200)));
        EXPECT_TRUE(Near(arc->HeightPoint(), At(100)));
    }
    {
        ArcSketch sketch;
        TDArc *arc = sketch.Arc(At(0), At(90), At(45), {0, 0}, 100);
        sketch.Ray(200);
        EXPECT_FALSE(arc->Extend(100 + 71, 100 + 71)) << "one crossing";
        EXPECT_TRUE(Near(arc->End(), At(90)));
    }
    {
        // Closing the arc makes a circle; undo brings the arc back with its side.
        ArcSketch sketch;
        TDArc *arc = sketch.Arc(At(0), At(270), At(135), {0, 0}, 100);
        // The line meets the circle at 0 and 180 degrees. For the click at 225 the piece ends at
        // 360, which is the arc's own begin. The ends would coincide, so a circle replaces the
        // arc.
        sketch.Segment({-200, 0}, {200, 0});
        sketch.Tool(TDrawMode::dmExtend, At(225));
        ASSERT_EQ(sketch.Drawing.IndexOfItem(arc), -1);
        auto *circle = dynamic_cast<TDCircle *>(sketch.Drawing.Items().back());
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(dynamic_cast<TDArc *>(circle), nullptr);
        EXPECT_EQ(sketch.Drawing.Undo()->Count(), 1);
        sketch.Drawing.Undo()->Undo();
        EXPECT_EQ(sketch.Drawing.IndexOfItem(circle), -1);
        EXPECT_NE(sketch.Drawing.IndexOfItem(arc), -1);
        EXPECT_TRUE(Near(arc->End(), At(270)));
        EXPECT_TRUE(Near(arc->HeightPoint(), At(135)));
        // The ends alone do not tell which part an arc covers. If redo and undo lost the side, the
        // middle could come back at 315 instead of 135.
        sketch.Drawing.Undo()->Redo();
        EXPECT_EQ(sketch.Drawing.IndexOfItem(arc), -1);
        sketch.Drawing.Undo()->Undo();
        EXPECT_TRUE(Near(arc->HeightPoint(), At(135))) << "the same side after redo and undo";
    }
}

TEST(SketchArc, TrimCutsPiecesAtTheEndsOrSplitsTheArc)
{
    {
        ArcSketch sketch;
        TDArc *arc = sketch.Arc(At(0), At(90), At(45), {0, 0}, 100);
        sketch.Ray(30);
        sketch.Ray(60);
        // The piece from 30 to 60 is cut out. The arc itself keeps 0 to 30, and a new arc for 60
        // to 90 is added behind the two rays, as item 3.
        sketch.Tool(TDrawMode::dmTrim, At(45));
        ASSERT_EQ(sketch.Drawing.Items().size(), 4u);
        auto *rest = dynamic_cast<TDArc *>(sketch.Drawing.Items()[3]);
        ASSERT_NE(rest, nullptr);
        EXPECT_TRUE(Near(arc->End(), At(30)));
        EXPECT_TRUE(Near(arc->HeightPoint(), At(15)));
        EXPECT_TRUE(Near(rest->Begin(), At(60)));
        EXPECT_TRUE(Near(rest->End(), At(90)));
        EXPECT_TRUE(Near(rest->HeightPoint(), At(75)));
        EXPECT_EQ(sketch.Drawing.Undo()->Count(), 1);
        sketch.Drawing.Undo()->Undo();
        EXPECT_EQ(sketch.Drawing.Items().size(), 3u);
        EXPECT_TRUE(Near(arc->End(), At(90)));
        EXPECT_TRUE(Near(arc->HeightPoint(), At(45)));
    }
    {
        // The piece at the begin of an arc crossed once, then the only piece left.
        ArcSketch sketch;
        TDArc *arc = sketch.Arc(At(0), At(90), At(45), {0, 0}, 100);
        sketch.Ray(30);
        // An arc's own ends also bound a piece, so one crossing is enough here, unlike on a
        // circle.
        sketch.Tool(TDrawMode::dmTrim, At(10));
        EXPECT_TRUE(Near(arc->Begin(), At(30)));
        EXPECT_TRUE(Near(arc->HeightPoint(), At(60)));
        // The ray now meets the arc just at its begin and cuts nothing off, so the clicked piece
        // is the whole arc and the item goes.
        sketch.Tool(TDrawMode::dmTrim, At(60));
        EXPECT_EQ(sketch.Drawing.IndexOfItem(arc), -1);
        sketch.Drawing.Undo()->Undo();
        EXPECT_NE(sketch.Drawing.IndexOfItem(arc), -1);
    }
}

// The rebuild compares only items whose boxes overlap: it finds what comparing every pair finds,
// for items touching at their ends, level and upright segments, circles and arcs near and apart.
TEST(SketchArc, TheRebuiltSnapPointsAreThoseOfEveryPair)
{
    ArcSketch sketch;
    sketch.Segment({0, 0}, {100, 0});
    sketch.Segment({100, 0}, {100, 100}); // touches the first at its end
    sketch.Segment({50, -50}, {50, 150}); // upright across the first
    sketch.Segment({-20, 100}, {300, 100});
    sketch.Segment({100.5, 40}, {300, 40}); // begins half a unit right of the upright
    // The centres are 60 apart and the radii add up to 60, so these two circles meet at the single
    // point (130, 100), where their boxes share just an edge.
    sketch.Circle({100, 100}, 30);
    sketch.Circle({160, 100}, 30); // crosses the first circle
    sketch.Arc(At(0), At(90), At(45), {0, 0}, 100);
    sketch.Circle({5000, 5000}, 10); // far from the rest
    sketch.Segment({4990, 4990}, {5010, 5010});
    sketch.Drawing.RebuildSnapPoints();
    std::vector<TGeoPoint> everyPair, own;
    for (TDrawingItem *item : sketch.Drawing.Items()) {
        const std::vector<TGeoPoint> points = item->GetSnapPoints(), ends = item->OwnSnapPoints();
        everyPair.insert(everyPair.end(), points.begin(), points.end());
        own.insert(own.end(), ends.begin(), ends.end());
    }
    // The rebuilt list is not sorted here: comparing index by index also requires
    // RebuildSnapPoints to leave it in the order of SortSnapPoints.
    SortSnapPoints(everyPair);
    SortSnapPoints(own);
    const std::vector<TGeoPoint> &rebuilt = sketch.Drawing.SnapPoints();
    ASSERT_EQ(rebuilt.size(), everyPair.size());
    for (std::size_t i = 0; i < rebuilt.size(); ++i)
        EXPECT_TRUE(Near(rebuilt[i], everyPair[i], 1e-9)) << i;
    // Without this, the test would also pass if neither way of searching found a crossing.
    EXPECT_GE(rebuilt.size(), own.size() + 8) << "the crossings are among them";
}

TEST(SketchArc, CrossingsCountOnlyWithinTheSweepAndTheExtendSearchLeavesNoTrace)
{
    ArcSketch sketch;
    TDArc *arc = sketch.Arc(At(0), At(90), At(45), {0, 0}, 100);
    TDSeg *chord = sketch.Segment({-200, 50}, {200, 50});
    TDCircle *circle = sketch.Circle({100, 100}, 100);
    std::vector<TGeoPoint> points;
    // The chord meets the full circle at x = ±86.6. The right crossing is at 30 degrees, inside
    // the sweep; the left one is at 150, outside.
    arc->IntersectWith(chord, points);
    ASSERT_EQ(points.size(), 1u) << "the chord's second crossing lies on the other part";
    EXPECT_TRUE(Near(points[0], {std::sqrt(7500.0L), 50}));
    points.clear();
    chord->IntersectWith(circle, points);
    EXPECT_EQ(points.size(), 2u);
    sketch.Drawing.RebuildSnapPoints();
    const std::size_t snapCount = sketch.Drawing.SnapPoints().size();
    // Extend also has to look beyond the arc's own sweep. Equal counts after undo and a rebuild
    // show that the search left no item behind.
    arc->Extend(100 + 71, 100 + 71);
    sketch.Drawing.Undo()->Undo();
    sketch.Drawing.RebuildSnapPoints();
    EXPECT_EQ(sketch.Drawing.SnapPoints().size(), snapCount);
}
