/*
 * Drives the oval tool through clicks, typed points and its width edit, and checks both the shape
 * it computes and what it leaves in the drawing. The first two inputs fix one axis, the third sets
 * the half width, and completion replaces the tool with four tangent arcs, or with one circle if
 * the axes are equal. The geometry tests stop before the third input and read the unfinished oval,
 * while the others finish, refuse or cancel it and look at items, prompts and undo steps.
 */
#include "designer/geometry/Points.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/DOval.h"
#include "designer/sketch/DUndo.h"
#include "designer/sketch/tests/SketchFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A sketch with the editor's own item classes in the oval tool; pixel = model + 100.
struct OvalSketch : TestSketch {
    OvalSketch() : TestSketch(SketchItemKinds()) { Drawing.SetMode(TDrawMode::dmOval); }
    void Move(int x, int y) { Drawing.MouseMove({}, x, y); }
    void Click(int x, int y)
    {
        // The tool takes its cursor position from moves, so a move comes before the press, as with
        // a real mouse.
        Move(x, y);
        Drawing.MouseDown(Qt::LeftButton, {}, x, y);
    }
    // CreateToolItem is asked anew for each point. While an oval is in progress it has to hand
    // back that same oval, or the second point would start another one.
    void Type(TGeoPoint p) { Drawing.CreateToolItem()->EnterPoint(p); }
    TDOval *Oval() const { return dynamic_cast<TDOval *>(Drawing.Current()); }
    // The oval with its first axis typed from (0, 0) to (100, 0) and the cursor at the model point.
    TDOval *AxisThenCursor(TGeoPoint cursor)
    {
        Type({0, 0});
        Type({100, 0});
        // The cast drops fractions, so the cursor should be given in whole model units.
        Move(int(cursor.X) + 100, int(cursor.Y) + 100);
        return Oval();
    }
};

// The arcs of two centres meet tangentially at J: J lies on the line through both centres.
double TangentGap(TGeoPoint c1, TGeoPoint c2, TGeoPoint j)
{
    // The cross product of two unit vectors is the sine of the angle between them. It is 0 whether
    // J lies between the centres or beyond both, and the second is the usual case for a small arc
    // running into a large one.
    const TGeoPoint a = VectNormalize(PntSub(j, c1)), b = VectNormalize(PntSub(j, c2));
    return double(a.X * b.Y - a.Y * b.X);
}

// Call ComputeArcs on the oval first, as the centres, radii and joints are read as they stand.
// Joints 1 and 2 belong to centre 1A, 3 and 4 to centre 1B, each pair going through 2A and then
// 2B.
void ExpectTangentJunctions(const TDOval &oval)
{
    const struct {
        TGeoPoint c1, c2;
        double r1, r2;
        int joint;
    } junctions[] = {
        {oval.Center1A(), oval.Center2A(), oval.Radius1(), oval.Radius2(), 1},
        {oval.Center1A(), oval.Center2B(), oval.Radius1(), oval.Radius2(), 2},
        {oval.Center1B(), oval.Center2A(), oval.Radius1(), oval.Radius2(), 3},
        {oval.Center1B(), oval.Center2B(), oval.Radius1(), oval.Radius2(), 4},
    };
    for (const auto &j : junctions) {
        SCOPED_TRACE(j.joint);
        const TGeoPoint p = oval.Joint(j.joint);
        EXPECT_NEAR(double(PntDistance(p, j.c1)), j.r1, 1e-9) << "on both arcs";
        EXPECT_NEAR(double(PntDistance(p, j.c2)), j.r2, 1e-9);
        EXPECT_NEAR(TangentGap(j.c1, j.c2, p), 0, 1e-9) << "with one tangent";
    }
}

} // namespace

TEST(SketchOval, TheFourCentreOvalOfTwoAxes)
{
    OvalSketch sketch;
    TDOval *oval = sketch.AxisThenCursor({50, -30});
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор ширины овала"));
    EXPECT_TRUE(Same(oval->Axis2A(), {50, -30})) << "W on the side of the axis' normal";
    EXPECT_TRUE(Same(oval->Axis2B(), {50, 30}));
    oval->ComputeArcs();
    EXPECT_GT(oval->Radius1(), oval->Radius2()) << "the first axis is the major one";
    EXPECT_NEAR(double(PntDistance(oval->Center1A(), {50, -30})), oval->Radius1(), 1e-9) << "large arcs through W";
    EXPECT_NEAR(double(PntDistance(oval->Center1B(), {50, 30})), oval->Radius1(), 1e-9);
    EXPECT_NEAR(double(PntDistance(oval->Center2A(), {0, 0})), oval->Radius2(), 1e-9) << "small arcs through the ends";
    EXPECT_NEAR(double(PntDistance(oval->Center2B(), {100, 0})), oval->Radius2(), 1e-9);
    ExpectTangentJunctions(*oval);
    EXPECT_NEAR(oval->WidthEdit()->Value(), 30, 1e-9) << "the half width";

    // With a half width of 70 against a half length of 50 the roles turn round: radius 1 becomes
    // the small one, and the arc about centre 1A now passes through (50, 70), where it passed
    // through W before.
    OvalSketch other;
    TDOval *major2 = other.AxisThenCursor({50, -70});
    ASSERT_NE(major2, nullptr);
    major2->ComputeArcs();
    EXPECT_LT(major2->Radius1(), major2->Radius2()) << "the second axis is the major one";
    EXPECT_NEAR(double(PntDistance(major2->Center1A(), {50, 70})), major2->Radius1(), 1e-9) << "small arcs through W'";
    EXPECT_NEAR(double(PntDistance(major2->Center1B(), {50, -70})), major2->Radius1(), 1e-9) << "and W";
    ExpectTangentJunctions(*major2);
}

TEST(SketchOval, TheWidthFollowsTheDistanceFromTheAxisMiddle)
{
    OvalSketch sketch;
    // The width is the distance from the axis middle (50, 0), not from the axis line: 70 - 50 =
    // 20.
    TDOval *oval = sketch.AxisThenCursor({70, 0});
    ASSERT_NE(oval, nullptr);
    EXPECT_TRUE(Same(oval->Axis2A(), {50, -20})) << "a cursor on the axis line still gives a width";
    // The cursor is now at model (50, 40), on the other side. Only its distance counts, and W
    // stays on the normal's side.
    sketch.Move(150, 140);
    EXPECT_TRUE(Same(oval->Axis2A(), {50, -40}));
}

TEST(SketchOval, CompletionAddsFourArcsEachWithItsUndoStep)
{
    OvalSketch sketch;
    sketch.Click(100, 100);
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор второй точки первой оси"));
    sketch.Click(200, 100);
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор ширины овала"));
    // The helper segment serves the first axis alone and is gone once that axis is set.
    EXPECT_EQ(sketch.Oval()->AxisSeg(), nullptr);
    sketch.Click(150, 70);
    EXPECT_EQ(sketch.Drawing.Current(), nullptr);
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор первой точки"));
    ASSERT_EQ(sketch.Drawing.Items().size(), 4u);
    for (TDrawingItem *item : sketch.Drawing.Items())
        EXPECT_NE(dynamic_cast<TDArc *>(item), nullptr);
    EXPECT_EQ(sketch.Drawing.OwnedCount(), 4u) << "the tool is gone";
    EXPECT_EQ(sketch.Drawing.Undo()->Count(), 4);
    EXPECT_EQ(sketch.Drawing.SaveToXml().count("<Arc "), 4) << "the oval has no element of its own";

    TDrawingItem *fourth = sketch.Drawing.Items()[3];
    // One undo takes back one arc, not the whole oval.
    sketch.Drawing.Undo()->Undo();
    ASSERT_EQ(sketch.Drawing.Items().size(), 3u);
    EXPECT_EQ(sketch.Drawing.IndexOfItem(fourth), -1);

    auto *top = dynamic_cast<TDArc *>(sketch.Drawing.Items()[0]);
    EXPECT_TRUE(Same(top->HeightPoint(), {50, -30})) << "arc 1 through W";
}

TEST(SketchOval, TypedPointsTypedWidthAndTheirPrompts)
{
    OvalSketch sketch;
    sketch.Type({0, 0});
    // Typed input has a prompt of its own here, worded differently from the one after a click.
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор второй точки оси"));
    sketch.Type({0, 0});
    ASSERT_NE(sketch.Oval(), nullptr);
    EXPECT_EQ(sketch.Oval()->State(), 1) << "a first axis without length is refused";
    sketch.Type({0, 80});
    TDOval *oval = sketch.Oval();
    ASSERT_NE(oval, nullptr);
    // A refused width must leave the same tool current, so that 25 can be typed into the same edit
    // afterwards.
    Retype(*oval->WidthEdit(), QString());
    oval->WidthEdit()->KeyDown(Qt::Key_Return);
    EXPECT_EQ(sketch.Oval(), oval) << "a width of 0 is refused";
    EXPECT_TRUE(sketch.Drawing.Items().empty());
    Retype(*oval->WidthEdit(), QStringLiteral("25"));
    // Read after the typing, so that the difference counts the Return alone: one redraw for all
    // four arcs.
    const int fullRedraws = sketch.Window.FullRedraws;
    oval->WidthEdit()->KeyDown(Qt::Key_Return);
    EXPECT_EQ(sketch.Drawing.Items().size(), 4u);
    EXPECT_EQ(sketch.Window.FullRedraws, fullRedraws + 1);

    OvalSketch clicked;
    clicked.Click(100, 100);
    clicked.Click(100, 100);
    ASSERT_NE(clicked.Oval(), nullptr);
    EXPECT_EQ(clicked.Oval()->State(), 1) << "clicked alike";
    // The refused click leaves the first axis open, so its helper segment is still there.
    EXPECT_NE(clicked.Oval()->AxisSeg(), nullptr);
}

TEST(SketchOval, EqualAxesMakeOneCircle)
{
    OvalSketch sketch;
    sketch.Type({0, 0});
    sketch.Type({100, 0});
    // The point is 50 from the middle (50, 0), equal to the half length, so one radius serves all
    // round.
    sketch.Type({50, 50});
    ASSERT_EQ(sketch.Drawing.Items().size(), 1u);
    auto *circle = dynamic_cast<TDCircle *>(sketch.Drawing.Items()[0]);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(dynamic_cast<TDArc *>(circle), nullptr);
    EXPECT_TRUE(Same(circle->Center(), {50, 0}));
    EXPECT_NEAR(circle->Radius(), 50, 1e-9);
    EXPECT_EQ(sketch.Drawing.Undo()->Count(), 1);
}

TEST(SketchOval, EscLeavesNothing)
{
    OvalSketch sketch;
    sketch.Click(100, 100);
    sketch.Click(200, 100);
    int esc = Qt::Key_Escape;
    sketch.Drawing.KeyDown(esc, {});
    EXPECT_TRUE(sketch.Drawing.Items().empty());
    // Nothing stays owned either: neither the tool nor a helper survives the cancel.
    EXPECT_EQ(sketch.Drawing.OwnedCount(), 0u);
    EXPECT_EQ(sketch.Drawing.Undo()->Count(), 0);
}
