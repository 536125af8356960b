/*
 * Takes sketches from their XML to DXF and back through TDXF. FromDrawingXml loads the items, then
 * WriteDxf returns the bytes or WriteDxfFile puts them on disk, and ReadFile with ToDrawingXml
 * makes the way back. Sketch coordinates have y down and DXF has y up, so signs and arc directions
 * change in each direction. Inputs without usable items and paths that cannot be written are
 * covered as well.
 */
#include "designer/geometry/Points.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/Dxf.h"
#include "designer/sketch/tests/SketchFixtures.h"
#include "testsupport/NumericLocale.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The sketch XML of the item elements.
QByteArray SketchXml(const QByteArray &elements)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<Varnholt.Drawing>\n  <Elements>\n" + elements +
           "  </Elements>\n</Varnholt.Drawing>\n";
}

// The value lines after each group code line, in order.
QList<QByteArray> ValuesOf(const QByteArray &dxf, const QByteArray &code)
{
    // Splitting at the line feed leaves the carriage return on each line, so the code is compared
    // with it and the value loses it. Value lines are compared too, but a number such as
    // "10.000000" never equals the padded code " 10".
    const QList<QByteArray> lines = dxf.split('\n');
    QList<QByteArray> values;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == code + "\r")
            values << lines[i + 1].chopped(1);
    return values;
}

} // namespace

TEST(DxfSketch, WritesSegmentsWithYUpWhateverTheLocale)
{
    const vh::test::RussianNumericLocale russian;
    // Russian number formatting uses a decimal comma. Without that locale in force the test would
    // pass without proving anything, so it stops here.
    ASSERT_TRUE(russian.active());
    TDXF dxf;
    dxf.FromDrawingXml(SketchXml("<Segment tp=\"2\" bx=\"10\" by=\"20\" ex=\"100\" ey=\"50\" />"));
    const QByteArray bytes = dxf.WriteDxf();
    EXPECT_EQ((QList<QByteArray>{ValuesOf(bytes, " 10")[0], ValuesOf(bytes, " 20")[0], ValuesOf(bytes, " 11")[0],
                                 ValuesOf(bytes, " 21")[0]}),
              (QList<QByteArray>{"10.000000", "-20.000000", "100.000000", "-50.000000"}));
    // This export opens straight with the ENTITIES section and has no header before it.
    EXPECT_TRUE(bytes.startsWith("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\nLine\r\n"));
}

TEST(DxfSketch, ArcAnglesRunCounterClockwiseThroughTheMiddle)
{
    // With y up, the ends lie at 0 and 90 degrees. The middle (7.07, -7.07) lies at 45, so the arc
    // runs from 0 to 90. The middle (-7.07, 7.07) lies at 225, so the same two ends have to be
    // written as 90 to 0, the long way round.
    struct Case {
        QByteArray middle;
        QByteArray start, end;
    };
    // About (0, 0) from (10, 0) to (0, -10) in sketch coordinates (y down).
    const Case cases[] = {{"hx=\"7.07\" hy=\"-7.07\"", "0.000000", "90.000000"},
                          {"hx=\"-7.07\" hy=\"7.07\"", "90.000000", "0.000000"}};
    for (const Case &c : cases) {
        TDXF dxf;
        dxf.FromDrawingXml(SketchXml(
            "<Arc tp=\"4\" cx=\"0\" cy=\"0\" R=\"10\" bx=\"10\" by=\"0\" ex=\"0\" ey=\"-10\" " + c.middle + " />"));
        const QByteArray bytes = dxf.WriteDxf();
        EXPECT_EQ(ValuesOf(bytes, " 50"), QList<QByteArray>{c.start}) << c.middle.constData();
        EXPECT_EQ(ValuesOf(bytes, " 51"), QList<QByteArray>{c.end}) << c.middle.constData();
    }
}

TEST(DxfSketch, DimensionsAndTextsThatAreNoSketchWriteAnEmptySection)
{
    // Dimensions, an empty text, a document without Elements and broken XML all lead to this same
    // valid file with no entities.
    const QByteArray empty = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    for (const QByteArray &text :
         {SketchXml("<SizeLn tp=\"6\" Normx=\"0\" Normy=\"1\" otstup=\"10\" dirNorm=\"0\" px1=\"0\" py1=\"0\" "
                    "px2=\"5\" py2=\"0\" Type=\"LINE\" />"
                    "<SizeArc tp=\"5\" cx=\"0\" cy=\"0\" R=\"3\" px1=\"0\" py1=\"0\" px2=\"3\" py2=\"0\" />"),
          QByteArray(), QByteArray("<Varnholt.Drawing/>"), QByteArray("not xml <")}) {
        TDXF dxf;
        dxf.FromDrawingXml(text);
        EXPECT_EQ(dxf.WriteDxf(), empty) << text.constData();
    }
}

TEST(DxfSketch, ExportThenImportGivesTheSameItemsKindByKind)
{
    TestSketch sketch(SketchItemKinds());
    TVHDrawing &d = sketch.Drawing;
    d.AddItem(std::make_unique<TDSeg>(&d, TGeoPoint{10, 20}, TGeoPoint{100, 50}), false);
    d.AddItem(std::make_unique<TDCircle>(&d, TGeoPoint{-5, 5}, 12.5), false);
    d.AddItem(std::make_unique<TDrwPoint>(&d, TGeoPoint{7, -8}), false);
    d.AddItem(std::make_unique<TDArc>(&d, TGeoPoint{100, 0}, TGeoPoint{0, 100}, TGeoPoint{-100, 0}, TGeoPoint{}, 100),
              false);
    d.AddItem(std::make_unique<TDSeg>(&d, TGeoPoint{0, 0}, TGeoPoint{0, 30}), false);
    TDXF out;
    // The items go through the XML into the file and return through the XML into a second sketch.
    // The sign of y changes once each way, so 20 is written as -20 and comes back as 20.
    out.FromDrawingXml(d.SaveToXml());
    QTemporaryDir dir;
    const QString name = dir.filePath("sketch.dxf");
    ASSERT_TRUE(out.WriteDxfFile(name));

    TDXF in;
    in.ReadFile(name);
    const std::optional<QByteArray> xml = in.ToDrawingXml();
    ASSERT_TRUE(xml.has_value());
    TestSketch loaded(SketchItemKinds());
    loaded.Drawing.LoadFromXml(*xml);
    const std::vector<TDrawingItem *> &items = loaded.Drawing.Items();
    ASSERT_EQ(items.size(), 5u);
    // Lines, points, arcs, circles.
    const auto *s1 = dynamic_cast<TDSeg *>(items[0]);
    const auto *s2 = dynamic_cast<TDSeg *>(items[1]);
    const auto *point = dynamic_cast<TDrwPoint *>(items[2]);
    const auto *arc = dynamic_cast<TDArc *>(items[3]);
    const auto *circle = dynamic_cast<TDCircle *>(items[4]);
    // A cast to the wrong kind gives null, so this checks both the kinds and their order before
    // the pointers are used.
    ASSERT_TRUE(s1 && s2 && point && arc && circle);
    EXPECT_TRUE(PntCompare(s1->Begin(), {10, 20}) && PntCompare(s1->End(), {100, 50}));
    EXPECT_TRUE(PntCompare(s2->End(), {0, 30}));
    EXPECT_TRUE(PntCompare(point->Point(), {7, -8}));
    EXPECT_TRUE(PntCompare(circle->Center(), {-5, 5}));
    EXPECT_EQ(circle->Radius(), 12.5);
    EXPECT_EQ(arc->Radius(), 100);
    // The same three quarters of the circle, whichever end the file starts it at.
    const auto near = [](TGeoPoint a, TGeoPoint b) { return double(PntDistance(a, b)) < 1e-4; };
    // The arc was the fourth item added, hence index 3. Its height point is compared because the
    // ends alone fit both the quarter and the three quarters of the circle.
    const TGeoPoint h = static_cast<TDArc *>(d.Items()[3])->HeightPoint();
    EXPECT_TRUE(near(arc->HeightPoint(), h)) << double(arc->HeightPoint().X) << "," << double(arc->HeightPoint().Y);
    // DXF arcs run counter-clockwise only, so an arc drawn the other way comes back with its ends
    // exchanged. Coordinates and angles have passed through decimal text, hence the tolerance.
    EXPECT_TRUE((near(arc->Begin(), {100, 0}) && near(arc->End(), {0, 100})) ||
                (near(arc->Begin(), {0, 100}) && near(arc->End(), {100, 0})));
}

TEST(DxfSketch, AFileThatCannotBeWrittenLeavesNone)
{
    QTemporaryDir dir;
    TDXF dxf;
    dxf.FromDrawingXml(SketchXml("<Point tp=\"1\" x=\"1\" y=\"2\" />"));
    EXPECT_FALSE(dxf.WriteDxfFile(dir.filePath("missing/a.dxf")));
    // Here the name is that of an existing folder, which cannot be opened as a file.
    EXPECT_FALSE(dxf.WriteDxfFile(dir.path()));
    // Folders are listed too, so a "missing" folder created on the way would also be noticed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}
