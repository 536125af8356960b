/*
 * Checks point and segment items from creation to editing: snapping and alignment of clicks, the
 * length and angle edits, extending, trimming, hit tests, bounds and drawing. Most tests place
 * helper items directly, without an undo step, and then drive the drawing with mouse events in
 * pixels or typed points in model units. A tool's item becomes the sketch's item on completion, so
 * a pointer taken at the first click can be checked afterwards. Drawing is checked through a
 * recording device context, whose calls are compared in order and with their coordinates.
 */
#include "designer/geometry/Points.h"
#include "designer/sketch/DSeg.h"
#include "designer/sketch/DUndo.h"
#include "designer/sketch/DrwPoint.h"
#include "designer/sketch/tests/SketchFixtures.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vh::gdi;

namespace {

// A sketch with the editor's own item classes; pixel = model + 100.
struct ItemSketch : TestSketch {
    ItemSketch() : TestSketch(SketchItemKinds()) {}

    TDrwPoint *Point(TGeoPoint p)
    {
        // The false keeps the helper out of the undo list, so the counts in the tests cover just
        // the action under test. Segment below does the same.
        return static_cast<TDrwPoint *>(Drawing.AddItem(std::make_unique<TDrwPoint>(&Drawing, p), false));
    }
    TDSeg *Segment(TGeoPoint b, TGeoPoint e)
    {
        return static_cast<TDSeg *>(Drawing.AddItem(std::make_unique<TDSeg>(&Drawing, b, e), false));
    }
    // The segment tool's item after its first click at the pixel.
    TDSeg *StartSegment(int x, int y)
    {
        // The order matters: the mode picks the tool, the move sets the cursor, and the press
        // creates the item that Current then returns.
        Drawing.SetMode(TDrawMode::dmSegment);
        Drawing.MouseMove({}, x, y);
        Drawing.MouseDown(Qt::LeftButton, {}, x, y);
        return static_cast<TDSeg *>(Drawing.Current());
    }
    void Click(int x, int y)
    {
        Drawing.MouseMove({}, x, y);
        Drawing.MouseDown(Qt::LeftButton, {}, x, y);
    }
};

} // namespace

TEST(SketchPoint, ClickPlacesThePointOnceAtTheSnapPointWhenThereIsOne)
{
    ItemSketch sketch;
    TVHDrawing &d = sketch.Drawing;
    sketch.Segment({0, 0}, {10.3L, 0.7L});
    d.SetMode(TDrawMode::dmPoint);
    // The click is at model (11, 1), within reach of the segment's end at (10.3, 0.7), so the
    // point takes that end's exact coordinates.
    sketch.Click(111, 101);
    ASSERT_EQ(d.Items().size(), 2u);
    auto *point = dynamic_cast<TDrwPoint *>(d.Items()[1]);
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(PntCompare(point->Point(), {10.3L, 0.7L})) << "the snap point, not the click";
    EXPECT_EQ(d.Undo()->Count(), 1);
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор положения точки"));

    // A placed point is finished: it refuses another click and ignores a typed position, so it can
    // be neither moved nor added twice.
    EXPECT_FALSE(point->MouseDown(Qt::LeftButton, {}, 150, 150));
    point->EnterPoint({50, 50});
    EXPECT_TRUE(PntCompare(point->Point(), {10.3L, 0.7L}));
    EXPECT_EQ(d.Items().size(), 2u);

    sketch.Click(150, 160);
    d.CreateToolItem()->EnterPoint({-5, 7});
    EXPECT_TRUE(PntCompare(static_cast<TDrwPoint *>(d.Items().back())->Point(), {-5, 7}));
    std::vector<TGeoPoint> selected;
    // With nothing selected the answer is false.
    EXPECT_FALSE(d.SelectedPoints(selected));
    // Item 0 is the segment, so it is passed over. Item 3 was toggled before item 2, hence (-5, 7)
    // comes ahead of (50, 60).
    d.ToggleSelected(d.Items()[0]);
    d.ToggleSelected(d.Items()[3]);
    d.ToggleSelected(d.Items()[2]);
    ASSERT_TRUE(d.SelectedPoints(selected));
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].X, -5) << "in selection order, points only";
}

TEST(SketchPoint, HitsBelowThreePixelsAndBoundsTruncateTowardZero)
{
    struct Hit {
        Extended x;
        bool hit;
    };
    // The limit is strict: a distance of exactly 3 misses on either side, while 2.99 hits.
    for (const Hit &h : {Hit{-3, false}, Hit{-2.99L, true}, Hit{3, false}, Hit{0, true}}) {
        ItemSketch sketch;
        EXPECT_EQ(sketch.Point({h.x, 0})->HitTest(100, 100), h.hit) << double(h.x);
    }
    struct Bounds {
        TGeoPoint p;
        TRect r;
    };
    ItemSketch sketch;
    // Each side is the coordinate minus or plus 1, then cut toward zero. For 0.5 that is -0.5 to 0
    // and 1.5 to 1; for -0.5 it is -1.5 to -1 and 0.5 to 0. Rounding down would give other boxes.
    for (const Bounds &b :
         {Bounds{{0.5L, 0.5L}, {0, 0, 1, 1}}, Bounds{{-0.5L, -0.5L}, {-1, -1, 0, 0}}, Bounds{{7, -3}, {6, -4, 8, -2}}})
        EXPECT_EQ(TDrwPoint(&sketch.Drawing, b.p).GetBounds(), b.r);

    TDrwPoint *point = sketch.Point({3, 4});
    RecordingDeviceContext dc;
    point->DrawSelected(dc);
    // Around pixel (103, 104) the cross reaches 7 to each side and the square 5. The indices below
    // depend on this order: call 0 is the first MoveTo, call 4 the FillRect.
    EXPECT_EQ(dc.callTexts(), (QStringList{"MoveTo(96, 104)", "LineTo(110, 104)", "MoveTo(103, 97)", "LineTo(103, 111)",
                                           "FillRect(98, 99, 108, 109)", "FrameRect(98, 99, 108, 109)"}));
    EXPECT_EQ(dc.calls()[0].state.pen, Pen::dotted(RGB(0, 0, 0)));
    EXPECT_EQ(*dc.calls()[4].brush, Brush::solid(RGB(0, 0, 255)));
    std::vector<TGeoPoint> none;
    EXPECT_FALSE(point->IntersectAll(none));
    EXPECT_FALSE(point->Trim(103, 104));
    EXPECT_FALSE(point->Extend(103, 104));
}

TEST(SketchSegment, SecondClickNearTheBeginsRowOrColumnIsCorrectedUnlessSnapped)
{
    // An offset of up to 2 pixels from the begin's row or column is levelled out, while 3 is kept.
    // At (201, 202) both offsets are small and the row wins, so the end keeps its x of 101 and
    // takes the begin's y.
    struct Case {
        TPoint click;
        TGeoPoint end;
    };
    // The begin at pixel (200, 200), model (100, 100).
    const Case cases[] = {
        {{300, 202}, {200, 100}}, // row: horizontal
        {{198, 300}, {100, 200}}, // column: vertical
        {{201, 202}, {101, 100}}, // both: horizontal
        {{300, 203}, {200, 103}}, // neither
        {{351, 251}, {250, 150}}, // a snap point
    };
    for (const Case &c : cases) {
        ItemSketch sketch;
        // It sits at pixel (350, 250), one pixel off the last click in each direction and far from
        // the others, so it catches that click alone.
        sketch.Point({250, 150});
        TDSeg *seg = sketch.StartSegment(200, 200);
        ASSERT_NE(seg, nullptr);
        sketch.Click(c.click.X, c.click.Y);
        EXPECT_TRUE(seg->IsComplete());
        EXPECT_EQ(sketch.Drawing.Current(), nullptr);
        EXPECT_TRUE(PntCompare(seg->Begin(), {100, 100}));
        EXPECT_TRUE(PntCompare(seg->End(), c.end))
            << c.click.X << "," << c.click.Y << ": " << double(seg->End().X) << "," << double(seg->End().Y);
        // The helper point holds index 0, and it left no undo step, so the single step is the
        // segment's.
        EXPECT_EQ(sketch.Drawing.IndexOfItem(seg), 1);
        EXPECT_EQ(sketch.Drawing.Undo()->Count(), 1);
        EXPECT_FALSE(seg->LengthEdit()->Showable());
    }
}

TEST(SketchSegment, RubberBandDrawsTheGuideTheOutlineTheAngleArcAndTheEdits)
{
    ItemSketch sketch;
    TDSeg *seg = sketch.StartSegment(200, 200);
    // One pixel off the row is already corrected while the segment is being drawn, so the edits
    // show a level line: length 100 and angle 0.
    sketch.Drawing.MouseMove({}, 300, 201);
    EXPECT_EQ(seg->LengthEdit()->Text(), QStringLiteral("100,00"));
    EXPECT_EQ(seg->AngleEdit()->Text(), QStringLiteral("0"));
    RecordingDeviceContext dc;
    seg->Draw(dc);
    const QStringList straight = dc.callTexts();
    EXPECT_EQ(straight.mid(0, 2), (QStringList{"MoveTo(0, 200)", "LineTo(800, 200)"})) << "the guide across the area";
    EXPECT_EQ(dc.calls()[0].state.pen, Pen::dotted(RGB(128, 128, 128)));
    EXPECT_TRUE(dc.callsNamed("Arc").empty()) << "no angle arc for a segment pointing right";

    // Down-right and up-right with one slope show one angle; the arc turns towards the end.
    std::vector<QString> angles;
    for (const TPoint &to : {TPoint{300, 300}, TPoint{300, 100}}) {
        sketch.Drawing.MouseMove({}, to.X, to.Y);
        angles.push_back(seg->AngleEdit()->Text());
        dc.clear();
        // The context is cleared before each drawing, so the counts hold for one drawing. The
        // edits' frames are therefore counted for the last direction alone.
        seg->DrawBuilding(dc);
        ASSERT_EQ(dc.callsNamed("Arc").size(), 1u);
        const RecordedCall &arc = *dc.callsNamed("Arc")[0];
        // The arc is centred on the begin with the segment's length, 141.42, as its radius: 200 -
        // 141.42 = 58.58 gives 58 and 200 + 141.42 gives 341. It starts on the level line at the
        // right and stops at the end point.
        EXPECT_EQ(arc.args, (std::vector<int>{58, 58, 341, 341, 341, 200, to.X, to.Y}));
        EXPECT_EQ(arc.state.arcDirection, to.Y > 200 ? ArcDirection::Clockwise : ArcDirection::CounterClockwise);
    }
    EXPECT_EQ(angles, (std::vector<QString>{"45", "45"}));
    EXPECT_EQ(dc.callsNamed("FrameRect").size(), 2u) << "both edits";
}

TEST(SketchSegment, TabKeepsATypedValueWhileTheCursorSteersTheOther)
{
    {
        ItemSketch sketch;
        TDSeg *seg = sketch.StartSegment(200, 200);
        sketch.Drawing.MouseMove({}, 250, 230);
        Retype(*seg->LengthEdit(), QStringLiteral("80"));
        seg->LengthEdit()->KeyDown(Qt::Key_Tab);
        EXPECT_TRUE(seg->LengthEdit()->Fixed());
        EXPECT_EQ(seg->ActiveEdit(), seg->AngleEdit());
        // The cursor is 200 below the begin. It gives the direction, while the typed 80 gives the
        // length, so y becomes 100 + 80.
        sketch.Drawing.MouseMove({}, 200, 400);
        EXPECT_TRUE(Same(seg->End(), {100, 180})) << "80 straight down";
    }
    {
        ItemSketch sketch;
        TDSeg *seg = sketch.StartSegment(200, 200);
        sketch.Drawing.MouseMove({}, 250, 230);
        seg->LengthEdit()->KeyDown(Qt::Key_Tab);
        EXPECT_FALSE(seg->LengthEdit()->Fixed()) << "an untouched length stays free";
        Retype(*seg->AngleEdit(), QStringLiteral("30"));
        seg->AngleEdit()->KeyDown(Qt::Key_Tab);
        EXPECT_TRUE(seg->AngleEdit()->Fixed());
        EXPECT_EQ(seg->ActiveEdit(), seg->LengthEdit()) << "Tab in the last edit makes the first live";
        // The length stays that of the cursor, about 116.6 for an offset of (100, 60), and is
        // turned onto 30 degrees rather than projected onto that line. The typed angle has no
        // sign, so the cursor decides between down and up.
        for (const int y : {260, 140}) {
            sketch.Drawing.MouseMove({}, 300, y);
            const TGeoPoint v = PntSub(seg->End(), seg->Begin());
            EXPECT_NEAR(double(PntLength(v)), std::hypot(100.0, y - 200.0), 1e-9);
            EXPECT_NEAR(std::atan2(std::fabs(double(v.Y)), double(v.X)) * 180 / M_PI, 30, 1e-9);
            EXPECT_EQ(v.Y > 0, y > 200) << "the side of the cursor";
        }
    }
}

TEST(SketchSegment, EnterOnASnapPointKeepsTheTypedValueAndTakesTheOtherFromIt)
{
    struct Case {
        bool length;
        const char *typed;
        TGeoPoint end;
    };
    // From (100, 100) towards the snap point (130, 140): 50 away at atan(4/3).
    const Case cases[] = {{true, "10", {106, 108}}, {false, "0", {150, 100}}};
    for (const Case &c : cases) {
        ItemSketch sketch;
        sketch.Point({130, 140});
        TDSeg *seg = sketch.StartSegment(200, 200);
        // The cursor is one pixel off the snap point. The free value has to come from the snap
        // point, not from the cursor: the offset (30, 40) at length 10 gives (6, 8), and its
        // length 50 at angle 0 gives (50, 0).
        sketch.Drawing.MouseMove({}, 231, 241);
        ASSERT_NE(sketch.Drawing.Snap(), nullptr);
        TDrwEdit *edit = c.length ? seg->LengthEdit() : seg->AngleEdit();
        Retype(*edit, QString::fromLatin1(c.typed));
        edit->KeyDown(Qt::Key_Return);
        EXPECT_TRUE(seg->IsComplete());
        EXPECT_TRUE(Same(seg->End(), c.end)) << c.typed << ": " << double(seg->End().X) << "," << double(seg->End().Y);
        EXPECT_EQ(sketch.Drawing.Items().back(), seg);
        EXPECT_EQ(sketch.Window.FullRedraws, 1);
    }
}

TEST(SketchSegment, TypedPointsBuildTheSegment)
{
    ItemSketch sketch;
    sketch.Drawing.SetMode(TDrawMode::dmSegment);
    // The same pointer is used for both points and later as the finished segment, since completion
    // keeps the object.
    TDrawingItem *tool = sketch.Drawing.CreateToolItem();
    tool->EnterPoint({1, 2});
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор второй точки"));
    tool->EnterPoint({3, 4});
    auto *seg = static_cast<TDSeg *>(tool);
    EXPECT_TRUE(PntCompare(seg->End(), {3, 4}));
    EXPECT_EQ(sketch.Drawing.Items(), std::vector<TDrawingItem *>{seg});
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор первой точки"));
}

TEST(SketchSegment, ExtendTakesTheNearestCrossingAheadBeyondTwoUnits)
{
    ItemSketch sketch;
    TDSeg *seg = sketch.Segment({0, 0}, {100, 0});
    // The segment runs from 0 to 100: 50 is behind its end, 101.5 is just 1.5 ahead and passed
    // over, and 110 comes before 130.
    for (const Extended x : {-10.0L, 50.0L, 101.5L, 110.0L, 130.0L})
        sketch.Segment({x, -10}, {x, 10});
    sketch.Drawing.SetMode(TDrawMode::dmExtend);
    // Pixel 190 is model 90, nearer the end, so the end moves. The later click at model 10 moves
    // the begin.
    sketch.Drawing.MouseDown(Qt::LeftButton, {}, 190, 100);
    EXPECT_TRUE(PntCompare(seg->End(), {110, 0}));
    EXPECT_TRUE(PntCompare(seg->Begin(), {0, 0}));
    sketch.Drawing.MouseDown(Qt::LeftButton, {}, 110, 100);
    EXPECT_TRUE(PntCompare(seg->Begin(), {-10, 0})) << "the begin end, clicked near it";
    sketch.Drawing.Undo()->Undo();
    sketch.Drawing.Undo()->Undo();
    EXPECT_TRUE(PntCompare(seg->End(), {100, 0}));
    EXPECT_TRUE(PntCompare(seg->Begin(), {0, 0}));
    // Each extension is a step of its own, so one redo brings back the first of them alone.
    sketch.Drawing.Undo()->Redo();
    EXPECT_TRUE(PntCompare(seg->End(), {110, 0}));

    // The crossing lines reach from -10 to 10, far from this segment at 300.
    TDSeg *lone = sketch.Segment({0, 300}, {100, 300});
    EXPECT_FALSE(lone->Extend(190, 400)) << "nothing ahead";
    EXPECT_TRUE(PntCompare(lone->End(), {100, 300}));
}

TEST(SketchSegment, TrimCutsTheClickedPieceInOneUndoStep)
{
    {
        ItemSketch sketch;
        TDSeg *seg = sketch.Segment({0, 0}, {100, 0});
        sketch.Segment({30, -10}, {30, 10});
        sketch.Segment({70, -10}, {70, 10});
        sketch.Drawing.SetMode(TDrawMode::dmTrim);
        // Model 50 lies between the crossings at 30 and 70. The clicked item keeps the part from
        // its begin, and the part beyond 70 becomes a new item at the end of the list. Undoing the
        // one step must take away the new item and restore the old end together.
        sketch.Drawing.MouseDown(Qt::LeftButton, {}, 150, 100);
        ASSERT_EQ(sketch.Drawing.Items().size(), 4u);
        EXPECT_TRUE(Same(seg->End(), {30, 0}));
        auto *rest = static_cast<TDSeg *>(sketch.Drawing.Items()[3]);
        EXPECT_TRUE(Same(rest->Begin(), {70, 0}));
        EXPECT_TRUE(PntCompare(rest->End(), {100, 0}));
        EXPECT_EQ(sketch.Drawing.Undo()->Count(), 1);
        sketch.Drawing.Undo()->Undo();
        EXPECT_EQ(sketch.Drawing.Items().size(), 3u);
        EXPECT_TRUE(PntCompare(seg->End(), {100, 0}));
        // The end piece, then a segment that crosses nothing.
        sketch.Drawing.MouseDown(Qt::LeftButton, {}, 185, 100);
        EXPECT_TRUE(Same(seg->End(), {70, 0}));
        EXPECT_EQ(sketch.Drawing.Items().size(), 3u);
        TDSeg *lone = sketch.Segment({0, 300}, {100, 300});
        EXPECT_FALSE(lone->Trim(150, 400));
    }
    {
        // A side between two corners: its crossings lie at its ends.
        ItemSketch sketch;
        TDSeg *seg = sketch.Segment({0, 0}, {100, 0});
        sketch.Segment({0, -10}, {0, 10});
        sketch.Segment({100, -10}, {100, 10});
        sketch.Drawing.SetMode(TDrawMode::dmTrim);
        // The clicked piece is the whole segment, with nothing left on either side, so the item is
        // removed instead of shortened.
        sketch.Drawing.MouseDown(Qt::LeftButton, {}, 150, 100);
        EXPECT_EQ(sketch.Drawing.IndexOfItem(seg), -1);
        sketch.Drawing.Undo()->Undo();
        // It had index 0 before, so undo does not restore the old position, and code must not rely
        // on an index across it.
        EXPECT_EQ(sketch.Drawing.IndexOfItem(seg), 2) << "back, at the end";
        EXPECT_TRUE(PntCompare(seg->End(), {100, 0}));
    }
}

TEST(SketchSegment, BoundsHitsAndSelectedLook)
{
    ItemSketch sketch;
    struct Case {
        TGeoPoint b, e;
        TRect r;
    };
    // Coordinates are cut toward zero, and a side that comes out flat is widened by 1 both ways.
    // In the second case 3.5 and 3.9 both become 3, so the box runs from 2 to 4, while -7.5
    // becomes -7. The last box has extent in both directions and stays as it is.
    const Case cases[] = {{{10, 0}, {10, 5}, {9, 0, 11, 5}},
                          {{0, 3.5L}, {-7.5L, 3.9L}, {-7, 2, 0, 4}},
                          {{-2, -2}, {5, 9}, {-2, -2, 5, 9}}};
    for (const Case &c : cases)
        EXPECT_EQ(TDSeg(&sketch.Drawing, c.b, c.e).GetBounds(), c.r);

    TDSeg *seg = sketch.Segment({0, 0}, {40, 20});
    // Pixel (120, 110) is the segment's middle. Two pixels lower is about 1.8 from the line,
    // already too far for a hit.
    EXPECT_TRUE(seg->HitTest(120, 110));
    EXPECT_FALSE(seg->HitTest(120, 112));
    RecordingDeviceContext dc;
    seg->DrawSelected(dc);
    // The line comes first and the end squares, reaching 5 to each side, are painted over it.
    EXPECT_EQ(dc.callTexts(), (QStringList{"MoveTo(100, 100)", "LineTo(140, 120)", "FillRect(95, 95, 105, 105)",
                                           "FrameRect(95, 95, 105, 105)", "FillRect(135, 115, 145, 125)",
                                           "FrameRect(135, 115, 145, 125)"}));
}
