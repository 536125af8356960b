/*
 * Tests the arc and circle tools on a sketch in a fake window, without a real form. Points arrive
 * by clicks, which may be snapped or corrected, or by typing, which gives exact coordinates, and
 * lengths, angles and radii are typed into the edits that the items carry. An unfinished item is
 * the sketch's Current; its last point or an Enter moves the same object into Items with one undo
 * step and one full redraw. Esc or a refused point must leave Items and the undo list untouched.
 */
#include "designer/geometry/Angles.h"
#include "designer/geometry/Points.h"
#include "designer/sketch/DArcP3.h"
#include "designer/sketch/DCircleRC.h"
#include "designer/sketch/DUndo.h"
#include "designer/sketch/tests/SketchFixtures.h"
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A sketch with the editor's own item classes; pixel = model + 100.
struct ToolSketch : TestSketch {
    // Choosing the mode here lets a test start with its first point.
    explicit ToolSketch(TDrawMode mode) : TestSketch(SketchItemKinds()) { Drawing.SetMode(mode); }

    // The move comes first, as with a real mouse, so the item follows to the point before the
    // press fixes it. No release is sent, since these tools take their points on the press.
    void Click(int x, int y)
    {
        Drawing.MouseMove({}, x, y);
        Drawing.MouseDown(Qt::LeftButton, {}, x, y);
    }
    // The point typed into the window's X and Y boxes.
    void Type(TGeoPoint p) { Drawing.CreateToolItem()->EnterPoint(p); }
    // Null when nothing is being drawn or when the current item is of another class, so the tests
    // also use it to ask whether an arc is in progress.
    TDArcP3 *Arc() const { return dynamic_cast<TDArcP3 *>(Drawing.Current()); }
    TDCircleRC *Circle() const { return dynamic_cast<TDCircleRC *>(Drawing.Current()); }
    // Null for an empty sketch, where back() would be undefined, and null if the last item is of
    // another class.
    template <typename T>
    T *Last() const
    {
        return Drawing.Items().empty() ? nullptr : dynamic_cast<T *>(Drawing.Items().back());
    }
};

} // namespace

TEST(SketchArcTool, ThreeClicksMakeTheArcThroughThemWithOneUndoStep)
{
    ToolSketch sketch(TDrawMode::dmArc);
    sketch.Click(100, 100);
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор точки высоты дуги"));
    sketch.Click(150, 50);
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор второй точки дуги"));
    TDArcP3 *arc = sketch.Arc();
    ASSERT_NE(arc, nullptr);
    // State 6 is the wait for the arc's end, after the begin and the height point are set.
    EXPECT_EQ(arc->State(), 6);
    EXPECT_TRUE(Same(arc->Guide()->Begin(), {50, -50})) << "the guide runs on from the height point";
    // The model points are now (0, 0), (50, -50) and (100, 0), all 50 away from (50, 0), which is
    // the centre expected below.
    sketch.Click(200, 100);

    // The finished arc is the object that was being drawn, not a copy; only its guide is gone.
    ASSERT_EQ(sketch.Last<TDArcP3>(), arc);
    EXPECT_TRUE(arc->IsComplete());
    EXPECT_EQ(arc->Guide(), nullptr);
    EXPECT_EQ(sketch.Drawing.Current(), nullptr);
    EXPECT_TRUE(Same(arc->Center(), {50, 0}));
    EXPECT_NEAR(arc->Radius(), 50, 1e-9);
    EXPECT_TRUE(Same(arc->HeightPoint(), {50, -50})) << "the upper half on the screen";
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор первой точки дуги"));
    EXPECT_EQ(sketch.Drawing.Undo()->Count(), 1);
    sketch.Drawing.Undo()->Undo();
    EXPECT_TRUE(sketch.Drawing.Items().empty());

    sketch.Drawing.Undo()->Redo();
    sketch.Click(300, 300);
    EXPECT_NE(sketch.Arc(), nullptr) << "the tool stays and starts the next arc";
}

TEST(SketchArcTool, AHeightPointOffTheMiddleMovesToTheMiddleOfTheSameCircle)
{
    ToolSketch sketch(TDrawMode::dmArc);
    // The second point lies 25 degrees round the circle with centre (50, 0) and radius 50, at
    // about (95.3, -21.1). It is typed because whole pixels could not give it exactly.
    const Extended a = 25 * GeoPi / 180;
    sketch.Type({0, 0});
    sketch.Type({50 + 50 * std::cos(a), -50 * std::sin(a)});
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор второй точки дуги"));
    // Taken after the second point, so the difference counts only the redraw caused by completing
    // the arc.
    const int fullRedraws = sketch.Window.FullRedraws;
    sketch.Type({100, 0});

    auto *arc = sketch.Last<TDArcP3>();
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(Same(arc->Center(), {50, 0}));
    EXPECT_NEAR(arc->Radius(), 50, 1e-9);
    // The typed point only selects the circle and the side. The stored height point is the middle
    // of the arc between (0, 0) and (100, 0), that is (50, -50).
    EXPECT_TRUE(Same(arc->HeightPoint(), {50, -50}));
    EXPECT_EQ(sketch.Window.FullRedraws, fullRedraws + 1);
    EXPECT_EQ(sketch.Drawing.Undo()->Count(), 1);
}

TEST(SketchArcTool, ClicksNearTheLastPointsRowOrColumnAreCorrected)
{
    ToolSketch sketch(TDrawMode::dmArc);
    sketch.Click(100, 100);
    // The click is at model (60, 2), two pixels off the begin's row, and is pulled to (60, 0).
    sketch.Click(160, 102);
    TDArcP3 *arc = sketch.Arc();
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(Same(arc->HeightPoint(), {60, 0})) << "onto the begin's row";
    // Model (61, -40) is one pixel off the height point's column at 60. The correction is measured
    // from the last point set, not from the begin.
    sketch.Click(161, 60);
    ASSERT_TRUE(arc->IsComplete());
    EXPECT_TRUE(Same(arc->End(), {60, -40})) << "onto the height point's column";
}

TEST(SketchArcTool, TypedLengthAndAngleWithEnterPlaceTheHeightPointThenTheEnd)
{
    ToolSketch sketch(TDrawMode::dmArc);
    sketch.Click(100, 100);
    TDArcP3 *arc = sketch.Arc();
    ASSERT_NE(arc, nullptr);
    // Gives the guide a direction and its edits a value before they are typed over.
    sketch.Drawing.MouseMove({}, 140, 60);
    TDSeg *guide = arc->Guide();
    Retype(*guide->LengthEdit(), QStringLiteral("50"));
    // Tab moves on to the angle with the typed length kept; Enter in the angle edit then places
    // the point from both values.
    guide->LengthEdit()->KeyDown(Qt::Key_Tab);
    Retype(*guide->AngleEdit(), QStringLiteral("90"));
    guide->AngleEdit()->KeyDown(Qt::Key_Return);

    EXPECT_EQ(arc->State(), 6);
    const TGeoPoint height = arc->HeightPoint();
    EXPECT_NEAR(double(PntDistance(height, {0, 0})), 50, 1e-9);
    EXPECT_NEAR(double(height.X), 0, 1e-9) << "straight up or down from the begin";
    EXPECT_TRUE(PntCompare(arc->Guide()->Begin(), height));
    // The second guide starts with its length edit active but not fixed, so the 50 typed for the
    // first does not carry over.
    EXPECT_TRUE(arc->Guide()->LengthEdit()->Active());
    EXPECT_FALSE(arc->Guide()->LengthEdit()->Fixed());

    sketch.Drawing.MouseMove({}, 160, 130);
    // Read from the arc again, since the earlier pointer belongs to the step before the height
    // point.
    guide = arc->Guide();
    Retype(*guide->LengthEdit(), QStringLiteral("30"));
    const int fullRedraws = sketch.Window.FullRedraws;
    // Only the length is typed this time. Enter alone is enough, and the end lies 30 from the
    // height point, not from the begin.
    guide->LengthEdit()->KeyDown(Qt::Key_Return);
    ASSERT_TRUE(arc->IsComplete());
    EXPECT_NEAR(double(PntDistance(arc->End(), height)), 30, 1e-9);
    EXPECT_EQ(sketch.Last<TDArcP3>(), arc);
    EXPECT_EQ(sketch.Drawing.Undo()->Count(), 1);
    EXPECT_EQ(sketch.Window.FullRedraws, fullRedraws + 1);
}

TEST(SketchArcTool, EscAfterTwoPointsLeavesNothing)
{
    ToolSketch sketch(TDrawMode::dmArc);
    sketch.Click(100, 100);
    sketch.Click(150, 50);
    int esc = Qt::Key_Escape;
    sketch.Drawing.KeyDown(esc, {});
    EXPECT_EQ(sketch.Drawing.Current(), nullptr);
    EXPECT_TRUE(sketch.Drawing.Items().empty());
    EXPECT_EQ(sketch.Drawing.Undo()->Count(), 0);
    // The sketch owns the guide as well as the arc, so the count shows whether either was left
    // behind; Items and Undo would not show it.
    EXPECT_EQ(sketch.Drawing.OwnedCount(), 0u) << "the unfinished arc and its guide are gone";
}

TEST(SketchArcTool, AThirdPointAdmittingNoCircleIsRefused)
{
    struct Case {
        const char *name;
        TGeoPoint end;
    };
    // With (0, 0) and (50, 0) given, (100, 0) is on their line and the other two ends repeat a
    // point, so no single circle passes through the three.
    for (const Case &c :
         {Case{"on the line", {100, 0}}, Case{"on the begin", {0, 0}}, Case{"on the height", {50, 0}}}) {
        SCOPED_TRACE(c.name);
        ToolSketch sketch(TDrawMode::dmArc);
        sketch.Type({0, 0});
        sketch.Type({50, 0});
        sketch.Type(c.end);
        TDArcP3 *arc = sketch.Arc();
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(arc->State(), 6);
        EXPECT_TRUE(sketch.Drawing.Items().empty());
        EXPECT_EQ(sketch.Drawing.Undo()->Count(), 0);
        // After a refusal the arc waits as before, with the guide still running from the height
        // point.
        ASSERT_NE(arc->Guide(), nullptr);
        EXPECT_TRUE(PntCompare(arc->Guide()->Begin(), {50, 0}));
        // Off the line, this point gives a circle with centre (25, 0) and radius 25, so the same
        // arc completes.
        sketch.Type({25, -25});
        EXPECT_TRUE(arc->IsComplete()) << "another point completes it";
    }
    ToolSketch sketch(TDrawMode::dmArc);
    sketch.Click(100, 100);
    sketch.Click(150, 100);
    sketch.Click(250, 100);
    EXPECT_EQ(sketch.Arc()->State(), 6) << "a clicked third point alike";
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор второй точки дуги"));
}

TEST(SketchCircleTool, ASecondClickGivesTheRadiusToTheSnapPointOrTheClick)
{
    ToolSketch sketch(TDrawMode::dmCircle);
    // The snap point lies at about pixel (110.3, 100.7), close to the click at (111, 101). The
    // radius must be its distance of about 10.32, not the 11.05 of the click itself.
    const TGeoPoint snapped{10.3L, 0.7L};
    sketch.AddPoint(snapped, false);
    sketch.Click(100, 100);
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор точки окружности"));
    TDCircleRC *circle = sketch.Circle();
    ASSERT_NE(circle, nullptr);
    sketch.Click(111, 101);
    ASSERT_EQ(sketch.Last<TDCircleRC>(), circle);
    EXPECT_EQ(circle->Radius(), double(PntDistance(snapped, {0, 0})));
    EXPECT_FALSE(circle->RadiusEdit()->Showable());
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор точки центра окружности"));
    EXPECT_EQ(sketch.Drawing.Undo()->Count(), 1);

    // Both clicks are at the same place, so the radius is 0, and the circle is still completed.
    sketch.Click(300, 300);
    sketch.Click(300, 300);
    ASSERT_NE(sketch.Last<TDCircleRC>(), nullptr);
    EXPECT_TRUE(Same(sketch.Last<TDCircleRC>()->Center(), {200, 200}));
    EXPECT_EQ(sketch.Last<TDCircleRC>()->Radius(), 0) << "a click on the centre";
}

TEST(SketchCircleTool, TheTypedRadiusCompletesTheCircle)
{
    struct Case {
        QString keys;
        double radius;
    };
    // An empty edit counts as 0, and in 1,2,5 the second comma is dropped, which leaves 1,25.
    for (const Case &c :
         {Case{QStringLiteral("12,5"), 12.5}, Case{QString(), 0}, Case{QStringLiteral("1,2,5"), 1.25}}) {
        ToolSketch sketch(TDrawMode::dmCircle);
        sketch.Click(100, 100);
        // The mouse alone would give a radius of 50, from 30 across and 40 down, so the results
        // below can only come from the typed text.
        sketch.Drawing.MouseMove({}, 130, 140);
        TDCircleRC *circle = sketch.Circle();
        ASSERT_NE(circle, nullptr);
        Retype(*circle->RadiusEdit(), c.keys);
        const int fullRedraws = sketch.Window.FullRedraws;
        circle->RadiusEdit()->KeyDown(Qt::Key_Return);
        EXPECT_EQ(circle->Radius(), c.radius) << c.keys.toStdString();
        EXPECT_EQ(sketch.Last<TDCircleRC>(), circle);
        EXPECT_EQ(sketch.Window.FullRedraws, fullRedraws + 1);
        // The edit can still receive a key after the circle is complete; it must not add the
        // circle or an undo step again.
        circle->RadiusEdit()->KeyDown(Qt::Key_Return);
        EXPECT_EQ(sketch.Drawing.Undo()->Count(), 1) << "a second Enter adds nothing";
    }
}

TEST(SketchCircleTool, TheBoxShowsTheRoundedRadiusHalfwayAlongTheRadiusLine)
{
    vh::text::setDecimalSeparator(QLatin1Char(','));
    ToolSketch sketch(TDrawMode::dmCircle);
    sketch.Click(100, 100);
    // The box is placed by the size of the value it showed before.
    sketch.Drawing.MouseMove({}, 133, 117);
    // The second move at the same place lets the box be centred by the size of 37,12, the text it
    // shows by now.
    sketch.Drawing.MouseMove({}, 133, 117);
    TDCircleRC *circle = sketch.Circle();
    ASSERT_NE(circle, nullptr);
    // About 37.1214. The box rounds it to two places, but the circle keeps the full value, also
    // after the click that completes it.
    const double exact = std::hypot(33.0, 17.0);
    EXPECT_EQ(circle->Radius(), exact);
    TDrwEdit *box = circle->RadiusEdit();
    EXPECT_EQ(box->Text(), QStringLiteral("37,12"));
    EXPECT_EQ(sketch.Window.Focused, box);
    // Six pixels a character in the fake window: 30 x 13.
    EXPECT_EQ(box->Left(), (133 + 100) / 2 - 15);
    // Integer division gives 108 for the middle of the radius line and 6 for half of the box's
    // height, so Top is 108 - 6 + 40 = 142.
    EXPECT_EQ(box->Top(), (117 + 100) / 2 - 6 + 40);

    sketch.Click(133, 117);
    EXPECT_EQ(sketch.Last<TDCircleRC>()->Radius(), exact);
}

TEST(SketchCircleTool, EscBeforeTheSecondPointLeavesNothing)
{
    ToolSketch sketch(TDrawMode::dmCircle);
    sketch.Click(100, 100);
    int esc = Qt::Key_Escape;
    // Only the centre is set here, so Esc must drop the circle without recording an undo step.
    sketch.Drawing.KeyDown(esc, {});
    EXPECT_TRUE(sketch.Drawing.Items().empty());
    EXPECT_EQ(sketch.Drawing.Undo()->Count(), 0);
    EXPECT_EQ(sketch.Drawing.Current(), nullptr);
}
