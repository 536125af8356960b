#include "designer/sketch/DUndo.h"
#include "designer/sketch/tests/SketchFixtures.h"
#include "testsupport/NumericLocale.h"

#include <gtest/gtest.h>

namespace {

QByteArray Sketch(const QByteArray &elements)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<Varnholt.Drawing>\n  <Elements>\n" + elements +
           "  </Elements>\n</Varnholt.Drawing>\n";
}

} // namespace

TEST(SketchFile, SavesTheItemsAsPrintedXmlWhateverTheLocale)
{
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
    struct Case {
        QByteArray element;
        const char *loaded; // "" when the element is skipped
        double x, y;
        int tag;
    };
    const Case cases[] = {
        {"<Foo tp=\"1\" x=\"5\" y=\"7\" />", "point", 5, 7, 0},
        {"<Point tp=\"1\" x=\"12,5\" y=\" 7.5e1\" />", "point", 12, 75, 0},
        {"<Segment tp=\"2.9\" bx=\"1\" by=\"2\" ex=\"3\" ey=\"4\" />", "segment", 1, 2, 0},
        {"<SizeLn tp=\"6\" px1=\"1\" py1=\"2\" dirNorm=\"1.5\" />", "point", 1, 2, 1},
        {"<Circle tp=\"3\" cx=\"1\" cy=\"2\" />", "", 0, 0, 0},
        {"<Circle tp=\"3\" cx=\"1\" cy=\"2\" R=\"x\" />", "", 0, 0, 0},
        {"<X tp=\"9\" x=\"5\" y=\"7\" />", "", 0, 0, 0},
        {"<X tp=\"\" x=\"5\" y=\"7\" />", "", 0, 0, 0},
        {"<X x=\"5\" y=\"7\" />", "", 0, 0, 0},
        {"<Point tp=\"1\" x=\"5\" />", "", 0, 0, 0},
        {"<Point tp=\"1\" x=\"inf\" y=\"7\" />", "", 0, 0, 0},
        {"<Point tp=\"1\" x=\"1e999\" y=\"7\" />", "", 0, 0, 0},
    };
    for (const Case &c : cases) {
        TestSketch sketch;
        // A readable point follows, so a skipped element must not stop the rest.
        sketch.Drawing.LoadFromXml(Sketch("    " + c.element + "\n    <Point tp=\"1\" x=\"-1\" y=\"-2\" />\n"));
        const std::vector<TDrawingItem *> &items = sketch.Drawing.Items();
        const bool loaded = *c.loaded != 0;
        ASSERT_EQ(items.size(), loaded ? 2u : 1u) << c.element.constData();
        EXPECT_EQ(static_cast<TestPoint *>(items.back())->P.X, -1) << c.element.constData();
        if (!loaded)
            continue;
        if (auto *point = dynamic_cast<TestPoint *>(items[0])) {
            EXPECT_STREQ(c.loaded, "point");
            EXPECT_EQ(point->P.X, c.x) << c.element.constData();
            EXPECT_EQ(point->P.Y, c.y) << c.element.constData();
            EXPECT_EQ(point->Tag, c.tag) << c.element.constData();
        } else {
            auto *segment = dynamic_cast<TestSegment *>(items[0]);
            ASSERT_NE(segment, nullptr);
            EXPECT_STREQ(c.loaded, "segment");
            EXPECT_EQ(segment->B.X, c.x);
            EXPECT_EQ(segment->B.Y, c.y);
        }
    }
}

TEST(SketchFile, LoadingReplacesTheSketchAndPlacesAMissingBasePoint)
{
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
    TestSketch loaded;
    loaded.AddPoint({50, 50});
    loaded.Drawing.LoadFromXml(saved);
    EXPECT_EQ(loaded.Drawing.SaveToXml(), saved);
    EXPECT_EQ(loaded.Drawing.Undo()->Count(), 0) << "a loaded sketch has no history";
    EXPECT_EQ(loaded.Drawing.SnapPoints().size(), 6u) << "the point, four ends and the crossing";
    EXPECT_DOUBLE_EQ(loaded.Drawing.Scale(), 0.16666666666666666) << "fitted to the window";
}

TEST(SketchFile, TextsThatAreNoSketchGiveAnEmptySketch)
{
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
        sketch.AddPoint({1, 1});
        sketch.Drawing.LoadFromXml(text);
        EXPECT_TRUE(sketch.Drawing.Items().empty()) << text.left(60).constData();
    }
}
