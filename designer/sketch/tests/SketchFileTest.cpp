/*
 * Runs sketches through SaveToXml and LoadFromXml and compares either the exact bytes written or
 * the items that result. Sketch wraps element lines in the fixed frame of a saved drawing, so the
 * same helper gives both expected output and loader input. Saving, loading element by element,
 * replacing an existing sketch and refusing unusable text each have a test. The first two tests
 * run under a Russian numeric locale, where a conversion that followed the locale would use a
 * decimal comma.
 */
#include "designer/geometry/Points.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/DUndo.h"
#include "designer/sketch/DrwSizeLine.h"
#include "designer/sketch/tests/SketchFixtures.h"
#include "testsupport/NumericLocale.h"

#include <gtest/gtest.h>

namespace {

// The elements must bring their own indentation and line ends, because the closing tag follows
// them directly. An empty argument gives an opening and a closing Elements tag, while an empty
// drawing saves a single self-closed one, so the saving test spells that text out.
QByteArray Sketch(const QByteArray &elements)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<Varnholt.Drawing>\n  <Elements>\n" + elements +
           "  </Elements>\n</Varnholt.Drawing>\n";
}

} // namespace

TEST(SketchFile, SavesTheItemsAsPrintedXmlWhateverTheLocale)
{
    // The object has to live to the end of the test, and active() is asserted because without the
    // locale a pass would say nothing about decimal commas.
    const vh::test::RussianNumericLocale russian;
    ASSERT_TRUE(russian.active());
    TestSketch sketch;
    sketch.AddPoint({5, 7.25L});
    sketch.AddSegment({0, 0}, {100, -50});
    EXPECT_EQ(sketch.Drawing.SaveToXml(),
              Sketch("    <Point tp=\"1\" x=\"5.000000\" y=\"7.250000\" />\n"
                     "    <Segment tp=\"2\" bx=\"0.000000\" by=\"0.000000\" ex=\"100.000000\" ey=\"-50.000000\" />\n"));

    TestSketch empty;
    EXPECT_EQ(empty.Drawing.SaveToXml(), "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<Varnholt.Drawing>\n  "
                                         "<Elements />\n</Varnholt.Drawing>\n");
}

TEST(SketchFile, LoadsEveryReadableElementByItsKind)
{
    const vh::test::RussianNumericLocale russian;
    ASSERT_TRUE(russian.active());
    enum Kind { Skipped, Point, Segment, Circle, Dimension };
    struct Case {
        QByteArray element;
        Kind kind;
        TGeoPoint at; // the point, the segment's begin, the circle's centre, the dimension's point
        // Compared for dimensions alone; the other rows leave it at 0.
        int dirNorm;
    };
    // The tp attribute decides the kind, not the tag: Foo with tp 1 loads as a point. Fractions
    // are cut off where a whole number is wanted, so tp 2.9 is a segment and dirNorm 1.5 becomes
    // 1. A number is read as far as it makes sense with a point as separator: "12,5" gives 12, "
    // 7.5e1" gives 75. A missing or unreadable attribute, an unknown tp, an infinity or 1e999,
    // which is beyond a double, drops the element.
    const Case cases[] = {
        {"<Foo tp=\"1\" x=\"5\" y=\"7\" />", Point, {5, 7}, 0},
        {"<Point tp=\"1\" x=\"12,5\" y=\" 7.5e1\" />", Point, {12, 75}, 0},
        {"<Segment tp=\"2.9\" bx=\"1\" by=\"2\" ex=\"3\" ey=\"4\" />", Segment, {1, 2}, 0},
        {"<Circle tp=\"3\" cx=\"1\" cy=\"2\" R=\"3\" />", Circle, {1, 2}, 0},
        {"<SizeLn tp=\"6\" Normx=\"0\" Normy=\"1\" otstup=\"8\" dirNorm=\"1.5\" px1=\"1\" py1=\"2\" px2=\"5\" "
         "py2=\"2\" "
         "Type=\"LINE\" />",
         Dimension,
         {1, 2},
         1},
        {"<Circle tp=\"3\" cx=\"1\" cy=\"2\" />", Skipped, {}, 0},
        {"<Circle tp=\"3\" cx=\"1\" cy=\"2\" R=\"x\" />", Skipped, {}, 0},
        {"<X tp=\"9\" x=\"5\" y=\"7\" />", Skipped, {}, 0},
        {"<X tp=\"\" x=\"5\" y=\"7\" />", Skipped, {}, 0},
        {"<X x=\"5\" y=\"7\" />", Skipped, {}, 0},
        {"<Point tp=\"1\" x=\"5\" />", Skipped, {}, 0},
        {"<Point tp=\"1\" x=\"inf\" y=\"7\" />", Skipped, {}, 0},
        {"<Point tp=\"1\" x=\"1e999\" y=\"7\" />", Skipped, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element.constData());
        TestSketch sketch;
        // A readable point follows, so a skipped element must not stop the rest.
        sketch.Drawing.LoadFromXml(Sketch("    " + c.element + "\n    <Point tp=\"1\" x=\"-1\" y=\"-2\" />\n"));
        // The trailing point at (-1, -2) is last in both outcomes, so a skipped element leaves one
        // item and a loaded one leaves two, with the element under test at index 0.
        const std::vector<TDrawingItem *> &items = sketch.Drawing.Items();
        ASSERT_EQ(items.size(), c.kind == Skipped ? 1u : 2u);
        EXPECT_EQ(static_cast<TDrwPoint *>(items.back())->Point().X, -1);
        // The casts below are to references, so an item of the wrong class throws std::bad_cast
        // and fails the test even if its coordinates happen to match.
        TGeoPoint at;
        if (c.kind == Point)
            at = dynamic_cast<TDrwPoint &>(*items[0]).Point();
        else if (c.kind == Segment)
            at = dynamic_cast<TDSeg &>(*items[0]).Begin();
        else if (c.kind == Circle)
            at = dynamic_cast<TDCircle &>(*items[0]).Center();
        else if (c.kind == Dimension) {
            at = dynamic_cast<TDrwSizeLine &>(*items[0]).Point1();
            EXPECT_EQ(dynamic_cast<TDrwSizeLine &>(*items[0]).DirNorm(), c.dirNorm);
        }
        EXPECT_TRUE(PntCompare(at, c.at)) << double(at.X) << "," << double(at.Y);
    }
}

TEST(SketchFile, LoadingReplacesTheSketchAndPlacesAMissingBasePoint)
{
    // TestSketch would not do here, since its constructor already places the base point. A bare
    // drawing shows that loading places one itself, even from a sketch without elements.
    FakeDrawingWindow window;
    TVHDrawing drawing(&window, TestItemKinds());
    drawing.LoadFromXml(Sketch(""));
    EXPECT_TRUE(drawing.OriginSet());
    EXPECT_EQ(drawing.GetMode(), TDrawMode::dmNone);
    EXPECT_EQ(drawing.Origin().X, 100);
    EXPECT_EQ(drawing.Origin().Y, 100);

    TestSketch sketch;
    sketch.AddPoint({3, 3});
    sketch.AddSegment({0, 0}, {100, 100});
    sketch.AddSegment({0, 100}, {100, 0});
    const QByteArray saved = sketch.Drawing.SaveToXml();
    TestSketch round;
    round.Drawing.AddItem(std::make_unique<TDCircle>(&round.Drawing, TGeoPoint{1, 2}, 3.5), false);
    round.Drawing.AddItem(
        std::make_unique<TDArc>(&round.Drawing, TGeoPoint{10, 0}, TGeoPoint{-10, 0}, TGeoPoint{0, 10}, TGeoPoint{}, 10),
        false);
    // The comparison is byte for byte, so the sign in hx="-0.000000" counts although the arc was
    // given a plain 0.
    const QByteArray curves = round.Drawing.SaveToXml();
    EXPECT_EQ(
        curves,
        Sketch("    <Circle tp=\"3\" cx=\"1.000000\" cy=\"2.000000\" R=\"3.500000\" />\n"
               "    <Arc tp=\"4\" cx=\"0.000000\" cy=\"0.000000\" R=\"10.000000\" bx=\"10.000000\" by=\"0.000000\" "
               "ex=\"-10.000000\" ey=\"0.000000\" hx=\"-0.000000\" hy=\"10.000000\" />\n"));
    // The drawing still holds the circle and the arc at this moment. Getting the same text back
    // shows that loading replaces them instead of adding a second pair.
    round.Drawing.LoadFromXml(curves);
    EXPECT_EQ(round.Drawing.SaveToXml(), curves);

    TestSketch loaded;
    // This point must be gone after the load. The loaded extent is 100 by 100 in a window of 800 x
    // 600, so the height decides the scale: 100 / 600 = 0.1667, against 100 / 800 = 0.125 for the
    // width.
    loaded.AddPoint({50, 50});
    loaded.Drawing.LoadFromXml(saved);
    EXPECT_EQ(loaded.Drawing.SaveToXml(), saved);
    EXPECT_EQ(loaded.Drawing.Undo()->Count(), 0) << "a loaded sketch has no history";
    EXPECT_EQ(loaded.Drawing.SnapPoints().size(), 6u) << "the point, four ends and the crossing";
    EXPECT_DOUBLE_EQ(loaded.Drawing.Scale(), 0.16666666666666666) << "fitted to the window";
}

TEST(SketchFile, TextsThatAreNoSketchGiveAnEmptySketch)
{
    // Besides empty and cut-off text there is a root without Elements, a point under another tag,
    // a text with zero bytes in place of each closing bracket, a run of 100000 opening brackets,
    // and a point 5000 tags deep, which is no direct child of Elements.
    const QByteArray texts[] = {
        "",
        "<",
        "just text",
        "<Varnholt.Drawing />",
        "<Varnholt.Drawing><Other><Point tp=\"1\" x=\"1\" y=\"1\" /></Other></Varnholt.Drawing>",
        "<a><Elements><Point tp=\"1\" x=\"1\" y=\"1\"",
        QByteArray("<a><Elements><Point tp=\"1\" x=\"1\" y=\"1\" /></Elements></a>").replace('>', '\0'),
        QByteArray(100000, '<') + "a>",
        QByteArray("<a><Elements>") + QByteArray(5000, 'x').replace("x", "<b>") + "<Point tp=\"1\" x=\"1\" y=\"1\" />",
    };
    for (const QByteArray &text : texts) {
        TestSketch sketch;
        // The point put in first proves that even unreadable text empties the sketch.
        sketch.AddPoint({1, 1});
        sketch.Drawing.LoadFromXml(text);
        EXPECT_TRUE(sketch.Drawing.Items().empty()) << text.left(60).constData();
    }
}
