/*
 * Tests the radius and linear dimensions of a sketch, from the first click to the drawn text and
 * the saved file. The first click picks the kind: on a circle's line it starts a radius dimension,
 * on a snap point beside it a linear one. Until the last click the item is the drawing's
 * Current(); then it moves to Items() with one undo step. A recording device context turns the
 * drawing into call texts, so positions are checked to the pixel.
 */
#include "designer/geometry/Points.h"
#include "designer/sketch/DCircle.h"
#include "designer/sketch/DUndo.h"
#include "designer/sketch/DrwSizeArc.h"
#include "designer/sketch/DrwSizeLine.h"
#include "designer/sketch/tests/SketchFixtures.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace vh::gdi;

namespace {

// A sketch with the editor's own item classes in a dimension tool; pixel = model + 100.
struct DimensionSketch : TestSketch {
    explicit DimensionSketch(TDrawMode mode = TDrawMode::dmLinearSize) : TestSketch(SketchItemKinds())
    {
        Drawing.SetMode(mode);
    }
    void Move(int x, int y) { Drawing.MouseMove({}, x, y); }
    void Click(int x, int y)
    {
        // The move comes first, as with a real mouse, so the press finds the cursor already at the
        // same place.
        Move(x, y);
        Drawing.MouseDown(Qt::LeftButton, {}, x, y);
    }
    TDCircle *Circle(TGeoPoint c, double r)
    {
        return static_cast<TDCircle *>(Drawing.AddItem(std::make_unique<TDCircle>(&Drawing, c, r), false));
    }
    template <typename T>
    T *Current() const
    {
        // Null both when no item is being made and when it is of another kind, so tests check the
        // result before using it.
        return dynamic_cast<T *>(Drawing.Current());
    }
    // The drawing calls of the item, as texts.
    static QStringList Calls(TDrawingItem &item, RecordingDeviceContext &dc)
    {
        item.Draw(dc);
        return dc.callTexts();
    }
};

} // namespace

TEST(SketchArcDimension, TheLeaderRunsAlongTheRadiusAndTheShelfIsAsWideAsTheValue)
{
    DimensionSketch sketch;
    sketch.Circle({0, 0}, 50);
    sketch.Click(150, 100);
    auto *size = sketch.Current<TDrwSizeArc>();
    ASSERT_NE(size, nullptr) << "a click on the circle line makes a radius dimension";
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор положения размерной линии"));
    EXPECT_TRUE(PntCompare(size->Point1(), {50, 0}));
    sketch.Move(180, 100);

    RecordingDeviceContext dc;
    size->DrawSelected(dc);
    // The value "50" in the recording context's 20-pixel font: 2 × 10 pixels.
    EXPECT_EQ(dc.callTexts(),
              (QStringList{"MoveTo(150, 100)", "LineTo(180, 100)", "LineTo(200, 100)", "TextOut(190, 100, \"50\")"}));
    const RecordedCall *text = dc.callsNamed("TextOut").at(0);
    EXPECT_EQ(text->state.font, TDrwSize::ValueFont());
    EXPECT_EQ(text->state.font.height, 20);
    EXPECT_EQ(text->state.font.weight, 700);
    // The text point is the middle of the text's bottom edge, so the value stands on the shelf,
    // centred at (180 + 200) / 2 = 190.
    EXPECT_EQ(text->state.textAlign, TA_BOTTOM | TA_CENTER);
    EXPECT_EQ(text->state.bkMode, BkMode::Transparent);

    sketch.Click(180, 100);
    // The item under construction itself enters the list; the pointer taken after the first click
    // stays good. The prompt then returns to the first point, ready for another dimension.
    ASSERT_EQ(sketch.Drawing.Items().back(), size);
    EXPECT_TRUE(size->IsComplete());
    EXPECT_TRUE(PntCompare(size->Point2(), {80, 0}));
    EXPECT_EQ(sketch.Drawing.Undo()->Count(), 1);
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор первой размерной точки"));
    EXPECT_TRUE(size->HitTest(190, 100)) << "on the shelf";
    EXPECT_FALSE(size->HitTest(190, 103));
    EXPECT_TRUE(size->GetSnapPoints().empty());
}

TEST(SketchArcDimension, ASnapPointEndsTheLeaderAndASnappedFirstPointSetsItsRay)
{
    DimensionSketch sketch;
    sketch.Circle({0, 0}, 50);
    sketch.AddPoint({70, 20}, false);
    sketch.Click(150, 100);
    auto *size = sketch.Current<TDrwSizeArc>();
    ASSERT_NE(size, nullptr);
    // The snap point is at pixel (170, 120), one pixel off the click in both directions. It wins
    // over the radius, which would have kept the end on y = 0.
    sketch.Click(171, 121);
    EXPECT_TRUE(PntCompare(size->Point2(), {70, 20})) << "exactly the snap point, off the radius";

    DimensionSketch snapped;
    snapped.Circle({0, 0}, 50);
    snapped.AddPoint({52, 1}, false);
    snapped.Click(150, 100);
    auto *off = snapped.Current<TDrwSizeArc>();
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(PntCompare(off->Point1(), {52, 1}));
    // The cursor is at (80, 0), off the ray through (52, 1). The end keeps the cursor's distance
    // from the centre, 80, and is turned onto the ray; a perpendicular projection would give about
    // 79.99 and fail.
    snapped.Click(180, 100);
    const TGeoPoint end = off->Point2();
    EXPECT_NEAR(double(PntDistance(end, {0, 0})), 80, 1e-9);
    EXPECT_NEAR(double(end.X * 1 - end.Y * 52), 0, 1e-9) << "on the ray from the centre through (52, 1)";
}

TEST(SketchArcDimension, AClickBesideTheCircleMakesALinearDimension)
{
    DimensionSketch sketch(TDrawMode::dmParalSize);
    sketch.Circle({0, 0}, 50);
    sketch.AddPoint({60, 0}, false);
    // Pixel 160 is ten pixels outside the circle's line at 150, too far to hit it, so the snap
    // point at (60, 0) is taken and the tool mode sets the type.
    sketch.Click(160, 100);
    auto *line = sketch.Current<TDrwSizeLine>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Type(), TDrwSizeLine::Parallel);
    EXPECT_EQ(line->State(), 1);
}

TEST(SketchDimension, ValuesAreWrittenWithAtMostTwoDecimals)
{
    // The separator is a setting outside the sketch, so it is set here before values with a comma
    // are expected.
    vh::text::setDecimalSeparator(QLatin1Char(','));
    struct Case {
        double value;
        const char *text;
    };
    for (const Case &c : {Case{12.5, "12,5"}, Case{25, "25"}, Case{1.0 / 3, "0,33"}, Case{12, "12"}, Case{0, "0"}})
        EXPECT_EQ(TDrwSize::ValueText(c.value), QString::fromUtf8(c.text)) << c.value;
    // 12.345 has no exact binary form, so the last digit could round either way; the length holds
    // for both "12,34" and "12,35".
    EXPECT_EQ(TDrwSize::ValueText(12.345).size(), 5) << "rounded to two decimals";

    DimensionSketch sketch;
    sketch.Circle({0, 0}, 12.5);
    sketch.Click(112, 100);
    sketch.Move(130, 100);
    RecordingDeviceContext dc;
    sketch.Drawing.Current()->Draw(dc);
    EXPECT_EQ(dc.callsNamed("TextOut").at(0)->text, QStringLiteral("12,5"));
}

TEST(SketchArcDimension, ZoomingChangesTheLeaderButNotTheTextOrTheShelf)
{
    DimensionSketch sketch;
    sketch.Circle({0, 0}, 50);
    sketch.Click(150, 100);
    sketch.Click(180, 100);
    auto *size = dynamic_cast<TDrwSizeArc *>(sketch.Drawing.Items().back());
    ASSERT_NE(size, nullptr);
    const auto measure = [&] {
        RecordingDeviceContext dc;
        size->Draw(dc);
        const auto lines = dc.callsNamed("LineTo");
        const auto moves = dc.callsNamed("MoveTo");
        // The first line is the leader and the second the shelf, so these are their widths in
        // pixels, followed by the font height.
        return std::array<int, 3>{lines[0]->args[0] - moves[0]->args[0], lines[1]->args[0] - lines[0]->args[0],
                                  dc.callsNamed("TextOut").at(0)->state.font.height};
    };
    const auto before = measure();
    bool handled = false;
    sketch.Drawing.MouseWheel({}, 120, {100, 100}, handled);
    const auto after = measure();
    EXPECT_NE(after[0], before[0]) << "the leader";
    EXPECT_NEAR(after[1], before[1], 1) << "the shelf, its end rounded";
    EXPECT_EQ(after[2], 20);
}

TEST(SketchArcDimension, TrimmingTheMeasuredCircleLeavesTheDimension)
{
    DimensionSketch sketch;
    TDCircle *circle = sketch.Circle({0, 0}, 50);
    sketch.AddSegment({-100, 0}, {100, 0}, false);
    sketch.Click(100, 50);
    sketch.Click(100, 30);
    auto *size = dynamic_cast<TDrwSizeArc *>(sketch.Drawing.Items().back());
    ASSERT_NE(size, nullptr);
    sketch.Drawing.SetMode(TDrawMode::dmTrim);
    // The segment cuts the circle at (-50, 0) and (50, 0). This click is at the bottom, so the
    // upper arc replaces the circle that the dimension was made from; radius and centre must still
    // read the same.
    sketch.Click(100, 150);
    EXPECT_EQ(sketch.Drawing.IndexOfItem(circle), -1) << "the circle became an arc";
    EXPECT_NE(sketch.Drawing.IndexOfItem(size), -1);
    EXPECT_EQ(size->Radius(), 50);
    EXPECT_TRUE(PntCompare(size->Center(), {0, 0}));
}

TEST(SketchLinearDimension, TheCursorsRegionChoosesTheBaseLine)
{
    struct Step {
        TGeoPoint cursor;
        TGeoPoint norm;
        double offset;
        TPoint d1, d2;
        const char *text;
        int escapement;
    };
    // The points are (0, 0) and (100, 50). A cursor below them, within their x range, gives a
    // level line that measures 100; one to the right, within their y range, gives an upright line
    // that measures 50. The third cursor is outside both ranges and keeps the result of the
    // second, so the order of the steps matters.
    const Step steps[] = {
        {{50, 80}, {0, 1}, 80, {100, 180}, {200, 180}, "100", 0},
        {{130, 20}, {1, 0}, 130, {230, 100}, {230, 150}, "50", 900},
        {{130, 70}, {1, 0}, 130, {230, 100}, {230, 150}, "50", 900}, // diagonally beside: nothing moves
    };
    DimensionSketch sketch;
    sketch.AddPoint({0, 0}, false);
    sketch.AddPoint({100, 50}, false);
    sketch.Click(100, 100);
    EXPECT_EQ(sketch.Window.Prompts.last(), QStringLiteral("Выбор второй размерной точки"));
    sketch.Click(200, 150);
    auto *size = sketch.Current<TDrwSizeLine>();
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->State(), 6);
    for (const Step &s : steps) {
        SCOPED_TRACE(double(s.cursor.X));
        sketch.Move(int(s.cursor.X) + 100, int(s.cursor.Y) + 100);
        EXPECT_TRUE(PntCompare(size->Norm(), s.norm)) << double(size->Norm().X) << "," << double(size->Norm().Y);
        EXPECT_NEAR(size->Offset(), s.offset, 1e-9);
        TPoint d1, d2;
        QString text;
        size->DimLineEnds(d1, d2, text);
        EXPECT_EQ(d1, s.d1);
        EXPECT_EQ(d2, s.d2);
        EXPECT_EQ(text, QString::fromLatin1(s.text));
        EXPECT_EQ(size->Escapement(), s.escapement);
    }
    // This is the third cursor position again, so the finished dimension is the upright one at
    // offset 130.
    sketch.Click(230, 170);
    EXPECT_TRUE(size->IsComplete());
    EXPECT_EQ(sketch.Drawing.Items().back(), size);
    EXPECT_EQ(sketch.Drawing.Undo()->Count(), 1);

    RecordingDeviceContext dc;
    size->Draw(dc);
    // One unbroken stroke: out from the first point, along the dimension line and back to the
    // second point. The text sits at the middle, (100 + 150) / 2 = 125.
    EXPECT_EQ(dc.callTexts(), (QStringList{"MoveTo(100, 100)", "LineTo(230, 100)", "LineTo(230, 150)",
                                           "LineTo(200, 150)", "TextOut(230, 125, \"50\")"}));
    EXPECT_EQ(dc.callsNamed("TextOut").at(0)->state.font, TDrwSize::ValueFont(900));
    EXPECT_TRUE(size->HitTest(230, 140));
    EXPECT_FALSE(size->HitTest(233, 140));
}

TEST(SketchLinearDimension, AParallelDimensionWritesAlongItsLine)
{
    DimensionSketch sketch(TDrawMode::dmParalSize);
    sketch.AddPoint({0, 0}, false);
    sketch.AddPoint({0, 100}, false);
    sketch.Click(100, 100);
    // Two equal points would give a length of zero and no direction to run parallel to. The click
    // is ignored, and the item keeps waiting for its second point.
    sketch.Click(100, 100);
    auto *size = sketch.Current<TDrwSizeLine>();
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->State(), 1) << "a second point on the first is refused";
    sketch.Click(100, 200);
    sketch.Click(130, 150);
    ASSERT_TRUE(size->IsComplete());
    TPoint d1, d2;
    QString text;
    size->DimLineEnds(d1, d2, text);
    EXPECT_EQ(text, QStringLiteral("100"));
    EXPECT_EQ(d1, (TPoint{130, 100}));
    EXPECT_EQ(d2, (TPoint{130, 200}));
    // GDI counts escapement in tenths of a degree, counter-clockwise, so 2700 follows the line
    // from the first point down to the second.
    EXPECT_EQ(size->Escapement(), 2700) << "downwards";
}

TEST(SketchLinearDimension, ClicksOffSnapPointsAreRefused)
{
    // Runs once with no point placed and once after the first, since the refusal must leave
    // nothing behind in either state. The one item left is the snap point.
    for (int placed : {0, 1}) {
        SCOPED_TRACE(placed);
        DimensionSketch sketch;
        sketch.AddPoint({0, 0}, false);
        if (placed)
            sketch.Click(100, 100);
        sketch.Click(150, 150);
        EXPECT_EQ(sketch.Drawing.Current(), nullptr) << "the sketch takes the click and drops the tool item";
        EXPECT_TRUE(sketch.Drawing.RubberOpen());
        EXPECT_EQ(sketch.Drawing.Items().size(), 1u);
        EXPECT_EQ(sketch.Drawing.Undo()->Count(), 0);
    }
}

TEST(SketchDimension, TheSketchFileKeepsBothKindsAndWhatItDoesNotUse)
{
    // The radius 3.5 differs from the distance of 3 between the centre (1, 2) and the first point
    // (4, 2), so it has to be read from R, not worked out again. The empty Type must load as
    // NoKind and be written back empty.
    const QByteArray elements =
        "    <SizeArc tp=\"5\" cx=\"1.000000\" cy=\"2.000000\" R=\"3.500000\" px1=\"4.000000\" py1=\"2.000000\" "
        "px2=\"9.000000\" py2=\"2.000000\" />\n"
        "    <SizeLn tp=\"6\" Normx=\"0.000000\" Normy=\"1.000000\" otstup=\"8.000000\" dirNorm=\"3\" px1=\"0.000000\" "
        "py1=\"0.000000\" px2=\"10.000000\" py2=\"5.000000\" Type=\"LINE\" />\n"
        "    <SizeLn tp=\"6\" Normx=\"1.000000\" Normy=\"0.000000\" otstup=\"2.000000\" dirNorm=\"0\" px1=\"0.000000\" "
        "py1=\"0.000000\" px2=\"0.000000\" py2=\"5.000000\" Type=\"PARAL\" />\n"
        "    <SizeLn tp=\"6\" Normx=\"1.000000\" Normy=\"0.000000\" otstup=\"2.000000\" dirNorm=\"0\" px1=\"0.000000\" "
        "py1=\"0.000000\" px2=\"0.000000\" py2=\"5.000000\" Type=\"\" />\n";
    const QByteArray text = "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<Varnholt.Drawing>\n  <Elements>\n" +
                            elements + "  </Elements>\n</Varnholt.Drawing>\n";
    DimensionSketch sketch;
    sketch.Drawing.LoadFromXml(text);
    ASSERT_EQ(sketch.Drawing.Items().size(), 4u);
    auto *arc = dynamic_cast<TDrwSizeArc *>(sketch.Drawing.Items()[0]);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->Radius(), 3.5);
    EXPECT_EQ(dynamic_cast<TDrwSizeLine &>(*sketch.Drawing.Items()[1]).DirNorm(), 3);
    EXPECT_EQ(dynamic_cast<TDrwSizeLine &>(*sketch.Drawing.Items()[2]).Type(), TDrwSizeLine::Parallel);
    EXPECT_EQ(dynamic_cast<TDrwSizeLine &>(*sketch.Drawing.Items()[3]).Type(), TDrwSizeLine::NoKind);
    // The comparison is byte for byte, so attribute order, six decimals, indentation and the
    // header are all part of the format kept.
    EXPECT_EQ(sketch.Drawing.SaveToXml(), text);
}
