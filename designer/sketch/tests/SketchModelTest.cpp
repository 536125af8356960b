/*
 * Drives the drawing model through the calls a window would make, such as mouse, wheel and key
 * events, and checks the model's state, what it asked of the fake window and what it drew. Most
 * tests start from a TestSketch, whose base point at pixel (100, 100) and scale of 1 make a model
 * coordinate and its pixel differ by 100. The undo tests follow both the list of shown items and
 * the number of owned ones, because an undone item leaves the first but not the second. Drawing is
 * checked through a device context that records its calls as text.
 */
#include "designer/geometry/Points.h"
#include "designer/sketch/DUndo.h"
#include "designer/sketch/tests/SketchFixtures.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

using namespace vh::gdi;

namespace {

// Pixel of a model point in a TestSketch (scale 1, base point at (100, 100)).
int Px(Extended x) { return int(x) + 100; }

} // namespace

// A new sketch asks for its base point; a tool chosen before is kept, the last one chosen, and
// takes over once the first click has placed the base point.
TEST(SketchModel, EveryToolWaitsForTheBasePoint)
{
    FakeDrawingWindow window;
    TVHDrawing drawing(&window, TestItemKinds());
    vh::ui::ScriptedUi ui;
    EXPECT_EQ(drawing.Prompt(), QStringLiteral("Укажите базовую точку"));
    // Each choice replaces the one before, but with no base point the mode itself stays
    // dmBasePoint, and the window is sent neither a prompt nor a message.
    for (int mode = 2; mode <= 12; ++mode) {
        drawing.SetMode(TDrawMode(mode));
        EXPECT_EQ(drawing.ChosenTool(), TDrawMode(mode));
    }
    drawing.SetMode(TDrawMode::dmSegment);
    EXPECT_EQ(drawing.GetMode(), TDrawMode::dmBasePoint);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(window.Prompts.isEmpty());

    drawing.MouseDown(Qt::RightButton, {}, 30, 40);
    EXPECT_FALSE(drawing.OriginSet()) << "the right button places no base point";
    drawing.MouseDown(Qt::LeftButton, {}, 30, 40);
    EXPECT_TRUE(drawing.OriginSet());
    EXPECT_EQ(drawing.GetMode(), TDrawMode::dmSegment);
    EXPECT_EQ(drawing.Current(), nullptr) << "the click that places the base point starts nothing";
    // The clicked pixel becomes the model's zero.
    EXPECT_EQ(drawing.PixelToModel(30, 40).X, 0);
    // With the base point in place a tool takes effect at once. The list then holds two prompts:
    // the segment's, sent by the click, and the oval's, sent by this call.
    drawing.SetMode(TDrawMode::dmOval);
    EXPECT_EQ(window.Prompts, (QStringList{QStringLiteral("Выбор первой точки"),
                                           QStringLiteral("Выбор первой точки первой оси")}));

    TVHDrawing plain(&window, TestItemKinds());
    plain.SetMode(TDrawMode::dmCircle);
    plain.SetMode(TDrawMode::dmNone);
    plain.MouseDown(Qt::LeftButton, {}, 30, 40);
    EXPECT_EQ(plain.GetMode(), TDrawMode::dmNone) << "a tool let go before the click is not kept";
}

TEST(SketchModel, WheelStepsTheScaleAndKeepsThePointUnderTheCursor)
{
    struct Case {
        double scale;
        int delta;
        double expected;
    };
    // Turning up from 1.5 adds 1, while from 1 or 0.5 it divides by 0.9. Turning down from 3 takes
    // 1 off, while from 2 or 1.5 it multiplies by 0.9. A delta of 0 counts as turning down: 2
    // becomes 1.8.
    const Case cases[] = {{1.5, -120, 1.35}, {3, -120, 2},
                          {2, 0, 1.8},       {0.5, 120, 0.5555555555555556},
                          {1.5, 120, 2.5},   {1, 120, 1.1111111111111112}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(WheelScale(c.scale, c.delta), c.expected) << c.scale << " " << c.delta;

    TestSketch sketch;
    const TGeoPoint before = sketch.Drawing.PixelToModel(300, 250);
    bool handled = false;
    sketch.Drawing.MouseWheel({}, 120, {300, 250}, handled);
    // The second step starts from 1 / 0.9 = 1.1111, which is above 1, so it adds 1 and ends at
    // 2.1111. Both steps must leave the model point under pixel (300, 250) where it was.
    sketch.Drawing.MouseWheel({}, 120, {300, 250}, handled);
    EXPECT_TRUE(handled);
    EXPECT_DOUBLE_EQ(sketch.Drawing.Scale(), 2.1111111111111112);
    const TGeoPoint after = sketch.Drawing.PixelToModel(300, 250);
    EXPECT_NEAR(double(after.X), double(before.X), 1e-9);
    EXPECT_NEAR(double(after.Y), double(before.Y), 1e-9);
    EXPECT_EQ(sketch.Window.FullRedraws, 2);
}

TEST(SketchModel, SelectionRectangleTakesItemsStrictlyInsideWhicheverCornerOpensIt)
{
    struct Case {
        TPoint open, close;
    };
    // The model rectangle (5, 5)–(60, 30), opened at each corner.
    const Case cases[] = {
        {{Px(5), Px(30)}, {Px(60), Px(5)}},
        {{Px(60), Px(5)}, {Px(5), Px(30)}},
        {{Px(5), Px(5)}, {Px(60), Px(30)}},
        {{Px(60), Px(30)}, {Px(5), Px(5)}},
    };
    for (const Case &c : cases) {
        // A fresh sketch for each corner, so that no selection or open rectangle carries over.
        TestSketch sketch;
        TDrwPoint *a = sketch.AddPoint({10, 10});
        TDrwPoint *b = sketch.AddPoint({50, 20});
        // A point's bounds reach one unit beyond it, here from x = 5, the very edge of the
        // rectangle. Touching is not inside, so it stays out.
        sketch.AddPoint({6, 15});  // its bounds touch the left edge
        sketch.AddPoint({50, 40}); // outside
        // The corner must miss the items, since a click that hits one would pick it. The first
        // click opens the rectangle and the second closes it and selects.
        sketch.Drawing.MouseDown(Qt::LeftButton, {}, c.open.X, c.open.Y);
        ASSERT_TRUE(sketch.Drawing.RubberOpen());
        sketch.Drawing.MouseDown(Qt::LeftButton, {}, c.close.X, c.close.Y);
        EXPECT_FALSE(sketch.Drawing.RubberOpen());
        EXPECT_EQ(sketch.Drawing.Selection(), (std::vector<TDrawingItem *>{a, b}));
    }
}

TEST(SketchModel, ClickPicksAnItemShiftTogglesAndRightClickOpensTheMenu)
{
    TestSketch sketch;
    TDrwPoint *a = sketch.AddPoint({10, 10});
    TDrwPoint *b = sketch.AddPoint({20, 10});
    TVHDrawing &d = sketch.Drawing;
    // Two pixels beside the point is still a hit.
    d.MouseDown(Qt::LeftButton, {}, Px(10) + 2, Px(10));
    EXPECT_EQ(d.Current(), a);
    EXPECT_EQ(d.Selection(), std::vector<TDrawingItem *>{a});
    d.MouseDown(Qt::LeftButton, Qt::ShiftModifier, Px(20), Px(10));
    EXPECT_EQ(d.Selection(), (std::vector<TDrawingItem *>{a, b}));
    // Shift on an item that is already selected takes it out and leaves the others.
    d.MouseDown(Qt::LeftButton, Qt::ShiftModifier, Px(10), Px(10));
    EXPECT_EQ(d.Selection(), std::vector<TDrawingItem *>{b});
    // The click comes in drawing area pixels and the menu wants window ones, so the area's top of
    // 40 is added: 9 + 40 = 49.
    d.MouseDown(Qt::RightButton, {}, 7, 9);
    ASSERT_EQ(sketch.Window.Popups.size(), 1u);
    EXPECT_EQ(sketch.Window.Popups[0], (TPoint{7, 49})) << "below the tool bar";

    // With a tool active Shift only empties the selection.
    d.SetMode(TDrawMode::dmPoint);
    d.MouseDown(Qt::LeftButton, Qt::ShiftModifier, Px(10), Px(10));
    EXPECT_TRUE(d.Selection().empty());
}

TEST(SketchModel, ShowAllFitsTheItemsWithTheOriginAndWithoutItemsChangesNothing)
{
    TestSketch sketch;
    TVHDrawing &d = sketch.Drawing;
    // With no items there is no extent to fit, so the view stays and the window is not even asked
    // to redraw.
    d.ShowAll();
    EXPECT_EQ(d.Scale(), 1.0);
    EXPECT_EQ(d.Origin().X, 100);
    EXPECT_EQ(d.Origin().Y, 100);
    EXPECT_EQ(sketch.Window.FullRedraws, 0);

    // The bounds reach one unit further, to (2000, 500). The scale is model units per pixel, so
    // the larger quotient is the one that fits: 2000 / 800 = 2.5 against 500 / 600 = 0.83.
    sketch.AddPoint({1999, 499});
    d.ShowAll();
    // Extent (0, 0)–(2000, 500) into 800 x 600: the width decides, the middle comes to the centre.
    EXPECT_DOUBLE_EQ(d.Scale(), 2.5);
    // The centre is (400, 300) and not (400, 340), because pixels are counted within the drawing
    // area, below the tool bar.
    const TGeoPoint middle = d.ModelToPixelF({1000, 250});
    EXPECT_NEAR(double(middle.X), 400, 1e-9);
    EXPECT_NEAR(double(middle.Y), 300, 1e-9);
}

TEST(SketchModel, CrossingsEnterTheSnapPointsOnceAndTheNearestSnapPointWins)
{
    TestSketch sketch;
    TDSeg *s1 = sketch.AddSegment({0, 0}, {100, 100});
    TDSeg *s2 = sketch.AddSegment({0, 100}, {100, 0});
    std::vector<TGeoPoint> points;
    EXPECT_FALSE(s1->IntersectWith(s1, points)) << "an item does not cross itself";
    // The crossing at (50, 50) belongs to both segments, so it could be entered twice; four ends
    // and one crossing make 5.
    sketch.Drawing.RebuildSnapPoints();
    ASSERT_EQ(sketch.Drawing.SnapPoints().size(), 5u) << "four ends and the crossing once";
    for (TDSeg *s : {s1, s2}) {
        // The vector still holds the first segment's crossing on the second pass, and the size
        // must be 1 again.
        EXPECT_TRUE(s->IntersectAll(points));
        EXPECT_EQ(points.size(), 1u) << "each item finds its crossing with the other";
    }

    // A point just left of two others in x order: the search takes the nearest one.
    sketch.AddPoint({300, 0});
    sketch.AddPoint({301, 50});
    sketch.AddPoint({302, 1});
    // The cursor at (302, 0) is 2 units from the first point and 1 from the third. A search that
    // stopped at the first point within reach, going by x, would give 300.
    sketch.Drawing.MouseMove({}, Px(302), Px(0));
    ASSERT_NE(sketch.Drawing.Snap(), nullptr);
    EXPECT_EQ(sketch.Drawing.Snap()->Point.X, 302);
    EXPECT_EQ(sketch.Window.X, 302);
    EXPECT_EQ(sketch.Window.Y, -1) << "the window shows y upwards";
    // The mouse position jumps to the snap point's pixel, so a following action uses the exact
    // point and not the raw cursor.
    EXPECT_EQ(sketch.Drawing.Mouse(), (TPoint{Px(302), Px(1)}));

    sketch.Drawing.MouseMove({}, Px(50) + 3, Px(50));
    EXPECT_EQ(sketch.Drawing.Snap(), nullptr) << "three pixels away is out of reach";
    // Two pixels off on both axes is still within reach.
    sketch.Drawing.MouseMove({}, Px(50) + 2, Px(50) - 2);
    ASSERT_NE(sketch.Drawing.Snap(), nullptr);
    EXPECT_EQ(sketch.Drawing.Snap()->Point.Y, 50);
}

TEST(SketchModel, SnapOrderSortsByXThenYAndMergesNearPoints)
{
    // The two points near (1, 2) differ by 5e-11 in y and become one, so five points leave four.
    // They are neighbours only once the points are in order.
    std::vector<TGeoPoint> points{{2, 1}, {1, 5}, {1, 2}, {1, 2 + 5e-11L}, {2, 0}};
    SortSnapPoints(points);
    ASSERT_EQ(points.size(), 4u);
    const TGeoPoint expected[] = {{1, 2}, {1, 5}, {2, 0}, {2, 1}};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(PntCompare(points[i], expected[i])) << i;
}

TEST(SketchModel, ToolItemIsCreatedByTheClickAndCancelledByEscape)
{
    TestSketch sketch;
    TVHDrawing &d = sketch.Drawing;
    // The test kinds hold the point tool alone, so the segment tool has nothing to create.
    d.SetMode(TDrawMode::dmSegment);
    EXPECT_EQ(d.CreateToolItem(), nullptr) << "no class for the tool here";
    d.SetMode(TDrawMode::dmPoint);
    TDrawingItem *tool = d.CreateToolItem();
    ASSERT_NE(tool, nullptr);
    // A second call hands back the item already waiting instead of making another.
    EXPECT_EQ(d.CreateToolItem(), tool);
    int escape = Qt::Key_Escape;
    d.KeyDown(escape, {});
    EXPECT_EQ(d.Current(), nullptr);
    EXPECT_EQ(d.OwnedCount(), 0u) << "the unfinished item is gone";

    // Escape dropped the item but not the tool, so this click creates a point, places it and
    // finishes it in one go. One step in the history shows that the cancelled item left none.
    d.MouseDown(Qt::LeftButton, {}, Px(7), Px(8));
    ASSERT_EQ(d.Items().size(), 1u);
    EXPECT_EQ(static_cast<TDrwPoint *>(d.Items()[0])->Point().X, 7);
    EXPECT_EQ(d.Current(), nullptr);
    EXPECT_EQ(d.Undo()->Count(), 1);
}

TEST(SketchModel, DeleteOfTheSelectionIsOneStepThatBringsEveryItemBack)
{
    TestSketch sketch;
    TVHDrawing &d = sketch.Drawing;
    TDrwPoint *a = sketch.AddPoint({10, 10});
    TDrwPoint *b = sketch.AddPoint({20, 10});
    TDrwPoint *c = sketch.AddPoint({30, 10});
    // Shift adds to the selection, so a and c are chosen and b is left between them.
    d.MouseDown(Qt::LeftButton, Qt::ShiftModifier, Px(10), Px(10));
    d.MouseDown(Qt::LeftButton, Qt::ShiftModifier, Px(30), Px(10));
    int del = Qt::Key_Delete;
    d.KeyDown(del, {});
    EXPECT_EQ(d.Items(), std::vector<TDrawingItem *>{b});
    EXPECT_TRUE(d.Selection().empty());
    // Three additions and a single step for both removals.
    EXPECT_EQ(d.Undo()->Count(), 4);
    d.Undo()->Undo();
    // The removals are taken back in reverse, c before a. The order differs from the one before
    // the deletion, yet the redo below must still remove the same two items.
    EXPECT_EQ(d.Items(), (std::vector<TDrawingItem *>{b, c, a})) << "undone removals come back at the end";
    d.Undo()->Redo();
    EXPECT_EQ(d.Items(), std::vector<TDrawingItem *>{b});
}

TEST(SketchUndo, StepsUndoRedoAndDropTheirRedoBranch)
{
    TestSketch sketch;
    TVHDrawing &d = sketch.Drawing;
    TDUndo &undo = *d.Undo();
    // The history is empty here, so both calls must do nothing.
    undo.Undo();
    undo.Redo();
    EXPECT_EQ(sketch.Window.FullRedraws, 0) << "nothing to undo or redo draws nothing";

    TDrwPoint *p1 = sketch.AddPoint({1, 1});
    sketch.AddPoint({2, 2});
    sketch.AddPoint({3, 3});
    undo.Redo();
    EXPECT_EQ(sketch.Window.FullRedraws, 0) << "nothing to redo at the end";
    // Two steps back leave only the first of three in effect, with two open to redo.
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(d.Items(), std::vector<TDrawingItem *>{p1});
    EXPECT_EQ(d.OwnedCount(), 3u) << "undone items stay while their steps may be redone";
    // A new step after an undo discards the two that could still be redone. Two steps remain, the
    // current one has index 1, and the items of the discarded steps can never come back, so they
    // are freed.
    TDrwPoint *p4 = sketch.AddPoint({4, 4});
    EXPECT_EQ(undo.Count(), 2);
    EXPECT_EQ(undo.Index(), 1);
    EXPECT_EQ(d.OwnedCount(), 2u) << "the dropped steps' items are freed";
    undo.Redo();
    EXPECT_EQ(d.Items(), (std::vector<TDrawingItem *>{p1, p4}));

    // A trim-like change: the earlier geometry back on undo, the later on redo, same object.
    TDUndoNode *step = undo.NewStep();
    // The order matters: the item is recorded once before the change and once after it in the same
    // step. Undo then puts back x = 1 and redo x = 9.
    step->AddItem(p1, TUndoKind::ukChanged);
    TDrawingItemState moved;
    moved.Points[0] = {9, 9};
    p1->RestoreState(moved);
    step->AddItem(p1, TUndoKind::ukChanged);
    undo.Undo();
    EXPECT_EQ(p1->Point().X, 1);
    undo.Redo();
    EXPECT_EQ(p1->Point().X, 9);
}

TEST(SketchModel, ClearForgetsEveryLinkToTheFreedItems)
{
    TestSketch sketch;
    TVHDrawing &d = sketch.Drawing;
    sketch.AddPoint({10, 10});
    sketch.AddPoint({20, 10});
    // The clicks and moves set up a selection, a current item, a hot item and a snap point. The
    // asserts below make sure each link exists, or the checks after Clear would pass without
    // showing anything.
    d.MouseDown(Qt::LeftButton, Qt::ShiftModifier, Px(20), Px(10));
    d.MouseMove({}, Px(20), Px(10));
    d.MouseMove({}, Px(20), Px(10));
    d.MouseDown(Qt::LeftButton, {}, Px(10), Px(10));
    ASSERT_NE(d.HotItem(), nullptr);
    ASSERT_NE(d.Current(), nullptr);
    ASSERT_NE(d.Snap(), nullptr);
    ASSERT_FALSE(d.Selection().empty());
    d.Clear();
    EXPECT_TRUE(d.Selection().empty());
    EXPECT_EQ(d.Current(), nullptr);
    EXPECT_EQ(d.HotItem(), nullptr);
    EXPECT_EQ(d.Snap(), nullptr);
    EXPECT_EQ(d.OwnedCount(), 0u);
    // Under the sanitizers, none of this may touch a freed item.
    RecordingDeviceContext dc;
    d.DrawTools(dc);
    // The move goes to the pixel where a freed point lay, and the Delete key and Undo would reach
    // for a stale selection or history if one were left.
    d.MouseMove({}, Px(20), Px(10));
    int del = Qt::Key_Delete;
    d.KeyDown(del, {});
    d.Undo()->Undo();
    EXPECT_TRUE(dc.calls().empty());
}

TEST(SketchModel, LayersDrawTheOriginCursorSnapAndRubber)
{
    TestSketch sketch;
    TVHDrawing &d = sketch.Drawing;
    // At the model's zero the point shares pixel (100, 100) with the origin. The arms tell the
    // crosses apart: 30 pixels for the origin, 7 for the point.
    sketch.AddPoint({0, 0});
    RecordingDeviceContext dc;
    d.DrawItems(dc);
    EXPECT_EQ(dc.callTexts(),
              (QStringList{"MoveTo(70, 100)", "LineTo(130, 100)", "MoveTo(100, 70)", "LineTo(100, 130)",
                           "MoveTo(93, 100)", "LineTo(107, 100)", "MoveTo(100, 93)", "LineTo(100, 107)"}))
        << "the origin's cross, then the point's";

    dc.clear();
    // The cursor is one pixel off on each axis and snaps to (100, 100). Both the snap square, 95
    // to 105, and the cursor frame, 97 to 103, must be centred there and not on (101, 99).
    d.MouseMove({}, 101, 99);
    d.DrawSnap(dc);
    d.SetMode(TDrawMode::dmTrim);
    d.DrawCursor(dc);
    EXPECT_EQ(dc.callTexts(),
              (QStringList{"Polyline(95, 95, 105, 95, 105, 105, 95, 105, 95, 95)", "FrameRect(97, 97, 103, 103)"}));
    EXPECT_EQ(dc.calls()[0].state.pen, Pen::solid(RGB(255, 0, 0), 2));

    dc.clear();
    // Without a tool, a click away from the items opens the selection rectangle. The outline runs
    // from that click to the last mouse position and closes at its start.
    d.SetMode(TDrawMode::dmNone);
    d.MouseDown(Qt::LeftButton, {}, 300, 300);
    d.MouseMove({}, 320, 310);
    d.DrawRubber(dc);
    EXPECT_EQ(dc.callTexts(), QStringList{"Polyline(300, 300, 320, 300, 320, 310, 300, 310, 300, 300)"});
    EXPECT_EQ(dc.calls()[0].state.pen, Pen::dotted(RGB(255, 0, 0)));
}
