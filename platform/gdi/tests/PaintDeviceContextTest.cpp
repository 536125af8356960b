/*
 * Checks the painting of PaintDeviceContext by drawing on small white images and reading back
 * single pixels or comparing whole images. In each test the context lives in an inner scope, so it
 * is gone before the image is read. Expected positions follow the GDI conventions: a line leaves
 * out its end point, and shapes leave out the right and bottom edges of their box. Most checks
 * therefore come in pairs, with the last painted pixel next to the first untouched one.
 */
#include "platform/gdi/PaintDeviceContext.h"

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstdlib>
#include <limits>
#include <tuple>

using namespace vh::gdi;

namespace {

QImage whiteImage(int w, int h)
{
    // A new QImage has undefined contents, so it must be filled before any pixel can be expected
    // to be white.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Color keeps red in its lowest byte while QRgb keeps blue there, so the value is rebuilt from its
// parts rather than compared directly. The point must lie inside the image.
bool isColor(const QImage &image, int x, int y, Color c)
{
    return image.pixel(x, y) == qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

const Color black = RGB(0, 0, 0);
const Color white = RGB(255, 255, 255);
const Color red = RGB(255, 0, 0);

} // namespace

TEST(PaintDeviceContext, LinesLeaveOutTheirLastPixel)
{
    QImage image = whiteImage(20, 20);
    {
        // No pen is selected here, so the black pixels expected below also pin down the pen a new
        // context starts with.
        PaintDeviceContext dc(&image);
        dc.MoveTo(2, 5);
        dc.LineTo(12, 5);
        dc.MoveTo(3, 8);
        dc.LineTo(3, 3);
        dc.MoveTo(10, 10);
        dc.LineTo(15, 15);
    }
    EXPECT_TRUE(isColor(image, 2, 5, black));
    EXPECT_TRUE(isColor(image, 11, 5, black));
    EXPECT_TRUE(isColor(image, 12, 5, white));
    EXPECT_TRUE(isColor(image, 3, 8, black));
    EXPECT_TRUE(isColor(image, 3, 4, black));
    EXPECT_TRUE(isColor(image, 3, 3, white));
    EXPECT_TRUE(isColor(image, 14, 14, black));
    EXPECT_TRUE(isColor(image, 15, 15, white));
}

// Every pixel from the start towards the end, the end left out, and no other, in each direction.
TEST(PaintDeviceContext, LevelAndUprightLinesSetExactlyTheirPixels)
{
    struct Case {
        TPoint from, to;
    };
    // Both directions of a level and an upright line, then lines that are a single pixel long.
    const Case cases[] = {{{2, 5}, {12, 5}}, {{12, 5}, {2, 5}}, {{4, 1}, {4, 15}},
                          {{4, 15}, {4, 1}}, {{6, 6}, {7, 6}},  {{6, 6}, {6, 5}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.X << "," << c.from.Y << " - " << c.to.X << "," << c.to.Y);
        QImage image = whiteImage(20, 20);
        {
            PaintDeviceContext dc(&image);
            dc.SelectPen(Pen::solid(red));
            dc.MoveTo(c.from.X, c.from.Y);
            dc.LineTo(c.to.X, c.to.Y);
        }
        // The sign of each difference, -1, 0 or 1, is the step from one pixel to the next.
        const int dx = (c.to.X > c.from.X) - (c.to.X < c.from.X);
        const int dy = (c.to.Y > c.from.Y) - (c.to.Y < c.from.Y);
        // One of the two differences is zero, so the sum is the number of pixels without the end.
        // From (12, 5) to (2, 5) it is 10, and the loop sets x = 12 down to 3.
        const int length = std::abs(c.to.X - c.from.X) + std::abs(c.to.Y - c.from.Y);
        QImage expected = whiteImage(20, 20);
        for (int k = 0; k < length; ++k)
            expected.setPixel(c.from.X + k * dx, c.from.Y + k * dy, qRgb(255, 0, 0));
        // Comparing whole images also catches a stray pixel beside the line or on its end point.
        EXPECT_EQ(image, expected);
    }
}

TEST(PaintDeviceContext, PolygonFillsItsRegionAndOutlinesWithThePen)
{
    QImage image = whiteImage(20, 20);
    {
        PaintDeviceContext dc(&image);
        // Without an outline, the red pixels come from the fill alone, so its exact extent can be
        // read: 2 to 9 in both directions.
        dc.SelectPen(Pen::null());
        dc.SelectBrush(Brush::solid(red));
        const std::array<TPoint, 4> square{TPoint{2, 2}, TPoint{10, 2}, TPoint{10, 10}, TPoint{2, 10}};
        dc.Polygon(square);
        dc.SelectPen(Pen::solid(black));
        dc.SelectBrush(Brush::null());
        dc.Rectangle(12, 12, 18, 18);
    }
    EXPECT_TRUE(isColor(image, 2, 2, red));
    EXPECT_TRUE(isColor(image, 9, 9, red));
    EXPECT_TRUE(isColor(image, 10, 9, white));
    EXPECT_TRUE(isColor(image, 9, 10, white));
    // A rectangle's outline runs inside its box; a null brush leaves the inside alone.
    EXPECT_TRUE(isColor(image, 12, 12, black));
    EXPECT_TRUE(isColor(image, 17, 17, black));
    EXPECT_TRUE(isColor(image, 18, 17, white));
    EXPECT_TRUE(isColor(image, 14, 14, white));
}

TEST(PaintDeviceContext, DashedPenRunsItsPatternAndEllipseKeepsInsideItsBox)
{
    QImage image = whiteImage(40, 30);
    {
        PaintDeviceContext dc(&image);
        dc.SelectPen(Pen::dashed(red));
        // The same dashed line is drawn twice, on row 2 with transparent gaps and on row 4 with
        // opaque ones, so the two rows differ only in the background mode and colour.
        dc.SetBkMode(BkMode::Transparent);
        dc.MoveTo(0, 2);
        dc.LineTo(40, 2);
        dc.SetBkMode(BkMode::Opaque);
        dc.SetBkColor(RGB(0, 0, 255));
        dc.MoveTo(0, 4);
        dc.LineTo(40, 4);

        dc.SelectPen(Pen::solid(black));
        dc.SelectBrush(Brush::solid(red));
        dc.Ellipse(0, 10, 10, 20);
    }
    // 18 pixels on, 6 off; the gaps take the background colour only when it is opaque.
    EXPECT_TRUE(isColor(image, 0, 2, red));
    EXPECT_TRUE(isColor(image, 17, 2, red));
    EXPECT_TRUE(isColor(image, 18, 2, white));
    EXPECT_TRUE(isColor(image, 23, 2, white));
    EXPECT_TRUE(isColor(image, 24, 2, red));
    // x = 20 lies in the first gap, 18 to 23, which stays white on row 2.
    EXPECT_TRUE(isColor(image, 20, 4, RGB(0, 0, 255)));

    // The middle shows the fill, while columns 0 and 9 show the outline on the outermost columns
    // of the box. Column 10 is already outside, and the box corner (0, 10) lies outside the curve.
    EXPECT_TRUE(isColor(image, 5, 15, red));
    EXPECT_TRUE(isColor(image, 0, 15, black));
    EXPECT_TRUE(isColor(image, 9, 15, black));
    EXPECT_TRUE(isColor(image, 10, 15, white));
    EXPECT_TRUE(isColor(image, 0, 10, white));
}

TEST(PaintDeviceContext, HatchBrushLeavesGapsInTransparentModeAndPaintsThemWhenOpaque)
{
    QImage image = whiteImage(32, 16);
    {
        PaintDeviceContext dc(&image);
        dc.SetBkMode(BkMode::Transparent);
        // The two fills meet at x = 16, which belongs only to the second because the right edge is
        // exclusive.
        dc.FillRect({0, 0, 16, 16}, Brush::hatched(HatchStyle::DiagCross, red));
        dc.SetBkMode(BkMode::Opaque);
        dc.SetBkColor(RGB(0, 0, 255));
        dc.FillRect({16, 0, 32, 16}, Brush::hatched(HatchStyle::DiagCross, red));
    }
    // (0, 0) and (9, 9) lie on one diagonal and (7, 0) on the other, so both directions of the
    // hatch are seen. (3, 0) falls between the lines.
    EXPECT_TRUE(isColor(image, 0, 0, red));
    EXPECT_TRUE(isColor(image, 7, 0, red));
    EXPECT_TRUE(isColor(image, 9, 9, red));
    EXPECT_TRUE(isColor(image, 3, 0, white));
    EXPECT_TRUE(isColor(image, 16, 0, red));
    EXPECT_TRUE(isColor(image, 19, 0, RGB(0, 0, 255)));
}

TEST(PaintDeviceContext, TextAlignmentAndEscapementPlaceTheTextCell)
{
    QImage image = whiteImage(200, 200);
    TSize extent;
    {
        PaintDeviceContext dc(&image);
        Font font;
        font.height = 30;
        dc.SelectFont(font);
        // The positions checked below are worked out from the measured size, because the width of
        // the text depends on the font in use.
        extent = dc.GetTextExtent(QStringLiteral("WWWW"));
        dc.SetBkMode(BkMode::Opaque);
        dc.SetBkColor(red);
        // Makes the given point the middle of the cell's bottom edge.
        dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
        dc.TextOut(100, 60, QStringLiteral("WWWW"));
        // Turned a quarter counter-clockwise: the cell stands left of x = 150, centred on y = 140.
        font.escapement = 900;
        dc.SelectFont(font);
        dc.SetBkColor(RGB(0, 0, 255));
        dc.TextOut(150, 140, QStringLiteral("WWWW"));
    }
    // The checks below step one or two pixels in from the cell's sides, which means nothing for a
    // text without width, so the test stops here in that case.
    ASSERT_GT(extent.cx, 20);
    EXPECT_NEAR(extent.cy, 30, 2);
    // The opaque background marks the cell: centred on x = 100 and ending at y = 60.
    EXPECT_TRUE(isColor(image, 100 - extent.cx / 2 + 1, 60 - extent.cy + 1, red));
    // Staying two pixels inside leaves room for the halving of an odd width.
    EXPECT_TRUE(isColor(image, 100 + extent.cx / 2 - 2, 60 - extent.cy + 1, red));
    EXPECT_TRUE(isColor(image, 100, 61, white));
    EXPECT_TRUE(isColor(image, 100 - extent.cx / 2 - 2, 50, white));
    EXPECT_TRUE(isColor(image, 100 + extent.cx / 2 + 2, 50, white));

    const Color blue = RGB(0, 0, 255);
    // After the turn the cell's height runs along x, from 150 - cy to 150, and its width along y,
    // around 140.
    EXPECT_TRUE(isColor(image, 150 - extent.cy + 1, 140 - extent.cx / 2 + 1, blue));
    EXPECT_TRUE(isColor(image, 150 - extent.cy + 1, 140 + extent.cx / 2 - 2, blue));
    EXPECT_TRUE(isColor(image, 151, 140, white));
    EXPECT_TRUE(isColor(image, 150 - extent.cy + 1, 140 - extent.cx / 2 - 2, white));
}

TEST(PaintDeviceContext, PlgBltMapsTheImageOntoTheParallelogram)
{
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, 0, qRgb(255, 0, 0)); // top-left corner marked red
    QImage image = whiteImage(40, 40);
    // Both start with the opposite of the expected value, so the checks pass only if PlgBlt's
    // results say so.
    bool done = false;
    bool degenerate = true;
    {
        PaintDeviceContext dc(&image);
        // Turned a quarter: the picture's top edge runs down the right side of the target.
        done = dc.PlgBlt(picture, {30, 10}, {30, 30}, {20, 10});
        // The three corners lie on one line, so the parallelogram has no area and the call has to
        // report failure.
        degenerate = dc.PlgBlt(picture, {0, 0}, {10, 0}, {20, 0});
    }
    EXPECT_TRUE(done);
    EXPECT_FALSE(degenerate);
    // The 4 x 2 picture is stretched five times, so its marked pixel covers x = 25 to 29 and y =
    // 10 to 14. (21, 28) falls in the opposite corner of the picture.
    EXPECT_TRUE(isColor(image, 28, 11, red));
    EXPECT_TRUE(isColor(image, 21, 28, white));
}

TEST(PaintDeviceContext, ArcRunsFromStartRayToEndRayInTheArcDirection)
{
    // Circle of radius 20 about (25, 25); start ray to the right, end ray upwards on the screen.
    struct Case {
        ArcDirection direction;
        TPoint onArc, offArc; // the upper-right and the lower-left quarter
    };
    // The points are on the diagonals: 20 / √2 is about 14, giving 25 + 14 = 39 and 25 - 14 = 11.
    // Counter-clockwise the arc is just the upper-right quarter; clockwise it is the other three.
    const Case cases[] = {
        {ArcDirection::CounterClockwise, {39, 11}, {11, 39}},
        {ArcDirection::Clockwise, {11, 39}, {39, 11}},
    };
    for (const Case &c : cases) {
        QImage image = whiteImage(50, 50);
        {
            PaintDeviceContext dc(&image);
            dc.SelectPen(Pen::solid(red));
            // The setter returns the direction before the call, which is counter-clockwise for a
            // new context in both cases.
            EXPECT_EQ(dc.SetArcDirection(c.direction), ArcDirection::CounterClockwise);
            dc.MoveTo(1, 1);
            // The right and bottom edges are excluded, so 5 to 46 covers pixels 5 to 45 with 25 in
            // the middle. The ray points only give directions and need not lie on the circle.
            dc.Arc(5, 5, 46, 46, 60, 25, 25, 0);
            // Arc neither starts from the current position nor moves it.
            EXPECT_EQ(dc.CurrentPosition(), (TPoint{1, 1}));
        }
        // Accepts a hit in the 3 x 3 pixels around the point, since the rounding of the curve may
        // shift it by one.
        auto redNear = [&](TPoint p) {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (isColor(image, p.X + dx, p.Y + dy, red))
                        return true;
            return false;
        };
        EXPECT_TRUE(redNear(c.onArc)) << int(c.direction);
        EXPECT_FALSE(redNear(c.offArc)) << int(c.direction);
        EXPECT_TRUE(redNear({25, 5})) << "the end ray meets the top";
    }
}

TEST(PaintDeviceContext, FrameRectPaintsOnePixelInsideTheRectangle)
{
    QImage image = whiteImage(12, 12);
    {
        PaintDeviceContext dc(&image);
        // A rectangle without width is refused.
        EXPECT_FALSE(dc.FrameRect({5, 5, 5, 9}, Brush::solid(red)));
        dc.FrameRect({2, 2, 8, 8}, Brush::solid(red));
    }
    EXPECT_TRUE(isColor(image, 2, 2, red));
    EXPECT_TRUE(isColor(image, 7, 7, red));
    EXPECT_TRUE(isColor(image, 7, 4, red));
    // (3, 3) is the first pixel inside the frame, which shows that it is one pixel thick.
    EXPECT_TRUE(isColor(image, 3, 3, white));
    EXPECT_TRUE(isColor(image, 8, 8, white));
    EXPECT_TRUE(isColor(image, 5, 6, white));
}

// A segment reaching near 2^31 pixels away paints on the device just what the same line ending
// beside the device paints, in no more time than that one (its far part is never rasterised).
TEST(PaintDeviceContext, FarSegmentsPaintOnlyTheirPartOnTheDevice)
{
    constexpr int far = std::numeric_limits<int>::max();
    constexpr int farLeft = std::numeric_limits<int>::min();
    struct Case {
        const char *name;
        Pen pen;
        TPoint from, to;
        TPoint nearFrom, nearTo; // the same pixels on a 64 x 64 device
    };
    // The near ends lie on the same line just outside pixels 0 to 63, and further out for wide
    // pens so that the line ends stay off the device. On the last line x + y is 63 at both ends,
    // as 70 - 7 shows.
    const Case cases[] = {
        {"diagonal", Pen::solid(black), {0, 0}, {far, far}, {0, 0}, {66, 66}},
        {"diagonal back", Pen::solid(black), {far, far}, {0, 0}, {66, 66}, {0, 0}},
        {"level across", Pen::solid(black), {farLeft, 10}, {far, 10}, {-2, 10}, {66, 10}},
        {"upright down", Pen::solid(black), {7, farLeft}, {7, far}, {7, -2}, {7, 66}},
        {"wide level", Pen::solid(black, 3), {farLeft, 20}, {far, 20}, {-4, 20}, {68, 20}},
        {"wide diagonal", Pen::solid(black, 5), {0, 63}, {far, 63 - far}, {0, 63}, {70, -7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = whiteImage(64, 64), expected = whiteImage(64, 64);
        // Both images go through the same calls, so only the end points can make them differ.
        for (auto [target, from, to] : {std::tuple{&image, c.from, c.to}, std::tuple{&expected, c.nearFrom, c.nearTo}}) {
            PaintDeviceContext dc(target);
            dc.SelectPen(c.pen);
            dc.MoveTo(from.X, from.Y);
            dc.LineTo(to.X, to.Y);
        }
        EXPECT_EQ(image, expected);
    }

    // A dashed line keeps its pattern where it enters the device: 18 on, 6 off from its start.
    QImage dashed = whiteImage(64, 64);
    {
        PaintDeviceContext dc(&dashed);
        dc.SelectPen(Pen::dashed(red));
        dc.SetBkMode(BkMode::Transparent);
        dc.MoveTo(-1000, -1000);
        dc.LineTo(far, far);
    }
    // Pixel i is step i + 1000 of the line. 1000 % 24 is 16, so pixels 0 and 1 finish a dash, 2 to
    // 7 are a gap and the next dash starts at 8.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(isColor(dashed, i, i, red), (i + 1000) % 24 < 18) << i;

    // An arc whose box spans the whole coordinate range is worked out without overflow.
    QImage arc = whiteImage(64, 64);
    {
        PaintDeviceContext dc(&arc);
        dc.Arc(farLeft, farLeft, far, far, farLeft, 0, farLeft, 0);
        dc.Arc(0, 0, far, far, far, 0, 0, far);
    }
    // The pixel lies near the middle of the first box and on the corner of the second, far from
    // both curves.
    EXPECT_EQ(arc.pixel(0, 0), qRgb(255, 255, 255));
}
