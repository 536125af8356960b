// The cross-section of a split impost: milling drawings read from DXF text, chained and scaled.
#include "designer/model/tests/WoodFakes.h"
#include "designer/model/wood/WSepImpost.h"
#include "designer/ui/dialogs/wood/SepImpSection.h"

#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

double Distance(TGeoPoint a, TGeoPoint b) { return std::hypot(double(a.X - b.X), double(a.Y - b.Y)); }

} // namespace

// Side 2's reference comes to the bar's width from side 1's, and both parts' references to the
// part 1 distance on the line between them; the picture starts at 140, 140 with the three
// reference points.
TEST(SepImpSection, ContoursArePlacedByTheirReferences)
{
    FakeWoodLookup wood;
    const QString step = Drawing({{0, 0, 10, 0}, {10, 0, 10, 5}, {10, 5, 20, 5}});
    for (const int32_t id : {1, 2, 3, 4}) {
        wood.Millings[id].Id = id;
        wood.Millings[id].Drawing = step;
    }
    wood.Millings[3].TransDepth = 0;
    std::unique_ptr<TWImpost> plain = TWImpost::CreateByProfile(nullptr, 0, 2, 0);
    std::unique_ptr<TWSepImpost> bar = TWSepImpost::CreateCopy(*plain);
    bar->WoodDM = &wood;
    bar->b = {0, 0};
    bar->e = {0, 100};
    bar->b1 = {10, 0};
    bar->b2 = {-10, 0};
    bar->MillSide1.Id = 1;
    bar->MillSide2.Id = 2;
    bar->Part1Milling.Id = 3;
    bar->Part2Milling.Id = 4;
    bar->BaseSize = 60;

    TSepImpSection section(*bar);
    ASSERT_TRUE(section.Side1 && section.Side1->HasReference());
    ASSERT_TRUE(section.Side2 && section.Side2->HasReference());
    EXPECT_NEAR(Distance(section.Side1->Reference(), section.Side2->Reference()), 60, 1e-9);
    EXPECT_FALSE(section.Part1);

    section.ReloadParts(25);
    ASSERT_TRUE(section.Part1 && section.Part1->HasReference());
    ASSERT_TRUE(section.Part2 && section.Part2->HasReference());
    const TGeoPoint a = section.Side1->Reference(), p = section.Part1->Reference();
    EXPECT_NEAR(Distance(a, p), 25, 1e-9);
    EXPECT_NEAR(Distance(p, section.Part2->Reference()), 0, 1e-9);
    EXPECT_NEAR(Distance(p, section.Side2->Reference()), 35, 1e-9);

    const TSepImpSection::TPicture picture = section.Picture(25.4, 25.4);
    ASSERT_FALSE(picture.First.empty());
    ASSERT_FALSE(picture.Second.empty());
    int minX = 1 << 30, minY = 1 << 30;
    for (const std::vector<QPoint> *polygon : {&picture.First, &picture.Second})
        for (const QPoint &q : *polygon) {
            minX = std::min(minX, q.x());
            minY = std::min(minY, q.y());
        }
    EXPECT_EQ(minX, 140);
    EXPECT_EQ(minY, 140);
    EXPECT_TRUE(picture.A && picture.B && picture.P);
}
