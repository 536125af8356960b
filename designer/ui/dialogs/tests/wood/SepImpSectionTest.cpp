// The cross-section of a split impost: milling drawings read from DXF text, chained and scaled.
#include "designer/model/tests/WoodFakes.h"
#include "designer/ui/dialogs/wood/SepImpSection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// A DXF text with one LINE entity per segment.
QString Drawing(const std::vector<std::array<double, 4>> &lines)
{
    QString text = QStringLiteral("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
    for (const auto &l : lines)
        text += QStringLiteral("  0\r\nLINE\r\n 10\r\n%1\r\n 20\r\n%2\r\n 11\r\n%3\r\n 21\r\n%4\r\n")
                    .arg(l[0])
                    .arg(l[1])
                    .arg(l[2])
                    .arg(l[3]);
    return text + QStringLiteral("  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

bool Near(TGeoPoint p, double x, double y) { return std::abs(double(p.X) - x) < 1e-9 && std::abs(double(p.Y) - y) < 1e-9; }

} // namespace

// Segments given out of order are chained from the free end with the smaller x (which itself is
// left out), mirrored about the x axis, shifted to x 0 and scaled to 78 wide; a flagged contour is
// mirrored back.
TEST(SepImpSection, AMillingDrawingBecomesAChain)
{
    FakeWoodLookup wood;
    wood.Millings[7].Drawing = Drawing({{10, 5, 20, 5}, {10, 5, 10, 0}, {0, 0, 10, 0}});
    for (const bool mirror : {false, true}) {
        SCOPED_TRACE(mirror);
        const std::optional<TMillContour> c = LoadMillContour(wood, 7, mirror);
        ASSERT_TRUE(c);
        ASSERT_EQ(c->Points.size(), 3u);
        const double sign = mirror ? 1 : -1;
        EXPECT_TRUE(Near(c->Points[0], 0, 0));
        EXPECT_TRUE(Near(c->Points[1], 0, sign * 39));
        EXPECT_TRUE(Near(c->Points[2], 78, sign * 39));
    }
}

// Segments that do not make one open chain stay in the drawing's order; a drawing without width
// or without lines is no drawing.
TEST(SepImpSection, DrawingsThatAreNoChain)
{
    const std::vector<TGeoPoint> closed{{0, 0}, {1, 0}, {1, 0}, {0, 1}, {0, 1}, {0, 0}};
    EXPECT_EQ(ChainSegments(closed).size(), closed.size());
    FakeWoodLookup wood;
    // One segment: the chain holds its far end only, without width.
    wood.Millings[7].Drawing = Drawing({{0, 0, 10, 0}});
    wood.Millings[8].Drawing = QStringLiteral("not a drawing");
    EXPECT_FALSE(LoadMillContour(wood, 7, false));
    EXPECT_FALSE(LoadMillContour(wood, 8, false));
    EXPECT_FALSE(LoadMillContour(wood, 9, false));
}
