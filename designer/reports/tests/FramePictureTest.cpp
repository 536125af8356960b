/*
 * Checks how picture streams are turned into drawings, from the fit and margins to dimensions,
 * numbers and labels. Each test writes a stream with the Stream builder and draws it in one of two
 * ways. DrawFramePicture paints a QImage whose pixels are then examined, while DrawFramePictureEx
 * draws on a recording device context whose calls are compared by position, text and state. Stream
 * coordinates are fractions of the picture's longer side, so expected positions are a margin plus
 * the fraction times the fitted size.
 */
#include "designer/reports/picture/FramePicture.h"
#include "designer/core/PictureStream.h"
#include "platform/binary/BinaryIO.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

namespace {

using vh::gdi::RecordedCall;
using vh::gdi::RecordingDeviceContext;

// Picture streams written record by record.
struct Stream {
    vh::bin::BinaryWriter Out;
    Stream(double ratio, uint8_t layout) { WritePictureHeader(Out, ratio, layout); }
    // The head carries the point count, so it is taken from the list and cannot disagree with the
    // points that follow. Records with more data, such as Dimension, append it straight after the
    // points; the order of these writes is the stream's format.
    Stream &Points(TPictureRecord kind, std::initializer_list<TPicturePoint> points)
    {
        WritePicturePointsHead(Out, kind, static_cast<int>(points.size()));
        for (const TPicturePoint &p : points)
            WritePicturePoint(Out, p);
        return *this;
    }
    // The box 0..w by 0..h as a contour or a bar outline.
    Stream &Box(TPictureRecord kind, float w, float h) { return Points(kind, {{0, 0}, {w, 0}, {w, h}, {0, h}}); }
    Stream &Dimension(TPicturePoint a, TPicturePoint b, double value, uint8_t flags)
    {
        Points(TPictureRecord::Dimension, {a, b});
        Out.f64(value);
        Out.u8(flags);
        return *this;
    }
    // The two points are fixed because the tests using this look only at the margin and the text,
    // whose expected places do not depend on them.
    Stream &Label(TPictureRecord kind, double value)
    {
        Points(kind, {{0.5f, 0}, {0.5f, 0.1f}});
        Out.f64(value);
        return *this;
    }
    QByteArray Bytes() const { return Out.buffer(); }
};

// The box of the pixels that are not white.
QRect PaintedBox(const QImage &image)
{
    // A null rectangle united with a pixel gives that pixel's box, so an all-white image returns a
    // null rectangle.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFFFFFFFF)
                box |= QRect(x, y, 1, 1);
    return box;
}

std::vector<const RecordedCall *> Calls(const RecordingDeviceContext &dc, const char *name)
{
    return dc.callsNamed(QLatin1String(name));
}

// The fit leaves one pixel at the left and top. In the first case 200 pixels of width at ratio 2
// need 100 of height, and half of the 100 left over plus that pixel puts the top at 51.
TEST(FramePicture, FitsThePictureIntoTheBitmapCentred)
{
    struct Case {
        const char *what;
        double ratio;
        QSize bitmap;
        QRect painted;
    };
    const Case cases[] = {
        // v = A = 200: the width fit, centred up and down.
        {"twice as wide in a square", 2.0, {201, 201}, {1, 51, 200, 100}},
        // v = 100, A = 300: twice as high fills the width and is centred up and down.
        {"twice as high, three times as high a bitmap", 0.5, {101, 301}, {1, 51, 100, 200}},
        {"square in a square", 1.0, {101, 101}, {1, 1, 100, 100}},
    };
    for (const Case &c : cases) {
        // QImage leaves new pixels uninitialised, so the painted box can be relied on only if the
        // drawing also whitens the background.
        QImage image(c.bitmap, QImage::Format_RGB32);
        // The longer side is 1 in the stream: ratio 2 gives a box of 1 by 0.5, ratio 0.5 one of
        // 0.5 by 1.
        const float w = c.ratio >= 1 ? 1.0f : static_cast<float>(c.ratio);
        const float h = c.ratio >= 1 ? static_cast<float>(1 / c.ratio) : 1.0f;
        const QByteArray stream = Stream(c.ratio, 0).Box(TPictureRecord::Contour, w, h).Bytes();
        ASSERT_TRUE(DrawFramePicture(stream, -1, true, false, &image, 3, nullptr, false, false)) << c.what;
        EXPECT_EQ(PaintedBox(image), c.painted) << c.what;
        // The glass inside, framed black three pixels wide since there is no bar outline.
        const QPoint centre = c.painted.center();
        EXPECT_EQ(image.pixelColor(centre), QColor(0x50, 0xFF, 0xFF)) << c.what;
        // A frame three pixels wide covers offsets 0 to 2 from the corner, so offset 3 is the
        // first glass pixel.
        EXPECT_EQ(image.pixelColor(c.painted.topLeft() + QPoint(2, 2)), QColor(Qt::black)) << c.what;
        EXPECT_EQ(image.pixelColor(c.painted.topLeft() + QPoint(3, 3)), QColor(0x50, 0xFF, 0xFF)) << c.what;
    }
}

TEST(FramePicture, MarginsFollowDimensionsAndLabels)
{
    struct Case {
        const char *what;
        bool dimensions;
        bool labels;
        uint8_t layout;
        QPoint topLeft;
        // Each bitmap is the top left margin plus 300, plus two rows of 17 below when dimensions
        // are on: 1 + 300 + 34 = 335. A wrong margin therefore shows up in the position or in the
        // size of the square.
        QPoint bitmap; // the margins and a square of 300 pixels
    };
    // Font height 15: a row is 17; margins: left 2 columns + 1 column + 1, top 1 or 21, bottom
    // two rows.
    const Case cases[] = {
        {"no dimensions", false, false, 0, {1, 1}, {301, 301}},
        {"no dimensions, both arc labels", false, true, 0, {1, 21}, {301, 321}},
        {"dimensions in two rows", true, false, 0, {52, 1}, {352, 335}},
        {"dimensions in one column", true, false, PictureLayout::OneColumn, {35, 1}, {335, 335}},
        {"a row kept above", true, false, PictureLayout::RowAbove, {52, 33}, {352, 367}},
    };
    // No dimension records are written, so the margins checked here come from the dimensions
    // argument and the layout alone. The arc labels are the opposite case: their records raise the
    // top margin even with dimensions off.
    for (const Case &c : cases) {
        Stream s(1.0, c.layout);
        s.Box(TPictureRecord::Contour, 1, 1);
        if (c.labels)
            s.Label(TPictureRecord::RadiusLabel, 500).Label(TPictureRecord::HeightLabel, 100);
        RecordingDeviceContext dc;
        DrawFramePictureEx(s.Bytes(), -1, false, c.dimensions, dc, 3, {0, 0, c.bitmap.x(), c.bitmap.y()}, nullptr,
                           false, false);
        const std::vector<const RecordedCall *> fills = Calls(dc, "FillRgn");
        ASSERT_FALSE(fills.empty()) << c.what;
        // The contour is the only outline in the stream, so the first fill is the glass and its
        // corner is the margin itself.
        const vh::gdi::TRect box = fills[0]->region->boundingBox();
        EXPECT_EQ(QPoint(box.Left, box.Top), c.topLeft) << c.what;
        EXPECT_EQ(box.Right - box.Left, 300) << c.what;
    }
}

TEST(FramePicture, DimensionsStandOffByRowsAndPrintWholeNumbers)
{
    struct Case {
        const char *what;
        uint8_t layout;
        uint8_t flags;
        double value;
        // One row is 17, so the outer row stands at 34. With OneRow the outer dimension moves up
        // to 17, and the bottom margin shrinks by a row, from 335 to 318.
        int offset; // below the line: the bracket's second point
        const char *text;
        int bottom; // a 300-pixel square above the bottom margin
    };
    const uint8_t horizontal = PictureDimension::Horizontal;
    const uint8_t outer = PictureDimension::Horizontal | PictureDimension::Outer;
    const Case cases[] = {
        {"inner row", 0, horizontal, 1234.6, 17, "1235", 335},
        {"outer row, two rows", 0, outer, 0.4, 34, "0", 335},
        {"outer row, one row", PictureLayout::OneRow, outer, 999.5, 17, "1000", 318},
    };
    for (const Case &c : cases) {
        const QByteArray stream = Stream(1.0, c.layout)
                                      .Box(TPictureRecord::Contour, 1, 1)
                                      .Dimension({0, 1}, {1, 1}, c.value, c.flags)
                                      .Bytes();
        RecordingDeviceContext dc;
        // Built anew for each case because the drawing changes the caller's height from -15 to 15;
        // a font shared by the cases would test the sign change only once.
        vh::gdi::Font font{.name = "Arial", .height = -15};
        DrawFramePictureEx(stream, -1, false, true, dc, 3, {0, 0, 352, c.bottom}, &font, false, false);
        EXPECT_EQ(font.height, 15) << "the caller's font is made positive";
        const std::vector<const RecordedCall *> moves = Calls(dc, "MoveTo");
        const std::vector<const RecordedCall *> lines = Calls(dc, "LineTo");
        // The bracket is one MoveTo and three LineTo calls. The first line runs straight down from
        // the measured edge, so its change in y is the row offset.
        ASSERT_EQ(moves.size(), 1u) << c.what;
        ASSERT_EQ(lines.size(), 3u) << c.what;
        EXPECT_EQ(lines[0]->args[0], moves[0]->args[0]) << c.what;
        EXPECT_EQ(lines[0]->args[1] - moves[0]->args[1], c.offset) << c.what;
        const std::vector<const RecordedCall *> texts = Calls(dc, "TextOut");
        ASSERT_EQ(texts.size(), 1u) << c.what;
        EXPECT_EQ(texts[0]->text, QString::fromLatin1(c.text)) << c.what;
        // With TA_BOTTOM the text's y is its lower edge, so sharing the y of the bracket's second
        // line makes the number stand on that line.
        EXPECT_EQ(texts[0]->args[1], lines[1]->args[1]) << c.what;
        EXPECT_EQ(texts[0]->state.font.weight, 700);
        EXPECT_EQ(texts[0]->state.textAlign, vh::gdi::TA_BOTTOM | vh::gdi::TA_CENTER);
    }
    // A vertical one is written with the turned font.
    const QByteArray stream = Stream(1.0, 0)
                                  .Box(TPictureRecord::Contour, 1, 1)
                                  .Dimension({1, 0}, {1, 1}, 800, PictureDimension::Vertical)
                                  .Bytes();
    RecordingDeviceContext dc;
    DrawFramePictureEx(stream, -1, false, true, dc, 3, {0, 0, 400, 400}, nullptr, false, false);
    ASSERT_EQ(Calls(dc, "TextOut").size(), 1u);
    // GDI counts escapement in tenths of a degree, so 900 is a quarter turn. No font is passed
    // here, which also checks the fallback to Arial.
    EXPECT_EQ(Calls(dc, "TextOut")[0]->state.font.escapement, 900);
    EXPECT_EQ(Calls(dc, "TextOut")[0]->state.font.name, "Arial");
}

TEST(FramePicture, OutlinesBarsNumbersAndLabels)
{
    // Two bar outlines (the second highlighted), a contour, two marks of one sash, an opening
    // number, then the outline switch and a second contour.
    Stream s(1.0, 0);
    s.Box(TPictureRecord::BarOutline, 1, 0.1f).Box(TPictureRecord::BarOutline, 0.1f, 1);
    s.Box(TPictureRecord::Contour, 0.5f, 0.5f);
    s.Points(TPictureRecord::OpeningMark, {{0, 0}, {0.5f, 0.25f}, {0, 0.5f}});
    s.Points(TPictureRecord::OpeningMark, {{0, 0.5f}, {0.25f, 0}, {0.5f, 0.5f}});
    s.Points(TPictureRecord::OpeningNumber, {{0.75f, 0.75f}});
    // The number follows its point as a 32-bit integer. It is written directly to Out because the
    // builder has no method for this record.
    s.Out.i32(7);
    WritePictureHead(s.Out, TPictureRecord::OutlineSwitch, 0);
    s.Box(TPictureRecord::Contour, 1, 1);
    RecordingDeviceContext dc;
    // The highlighted bar is given by index from 0, so 1 picks the second outline. A 101-pixel
    // bitmap without dimensions leaves a margin of 1 and a scale of 100, which keeps the expected
    // positions easy to work out.
    DrawFramePictureEx(s.Bytes(), 1, false, false, dc, 2, {0, 0, 101, 101}, nullptr, true, true);

    const std::vector<const RecordedCall *> fills = Calls(dc, "FillRgn");
    // Two bar outlines and two contours, filled in stream order.
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_EQ(fills[0]->brush->color, vh::gdi::RGB(255, 255, 255));
    EXPECT_EQ(fills[1]->brush->color, vh::gdi::RGB(0, 0, 0)) << "the highlighted bar";
    // With bar outlines in the stream only the contour after the switch is framed.
    const std::vector<const RecordedCall *> frames = Calls(dc, "FrameRgn");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->args, (std::vector<int>{2, 2}));
    // The right edge tells the contours apart: the full one ends at 1 + 100 = 101, the half-size
    // one before the switch would end at 51.
    EXPECT_EQ(frames[0]->region->boundingBox().Right, 101);
    // The sash counted once, its number written for each mark; the opening number at its point.
    QStringList texts;
    for (const RecordedCall *call : Calls(dc, "TextOut"))
        texts << call->toString();
    // Both marks extend from 0 to 0.5 each way, so their middle is 1 + 0.25 * 100 = 26. The
    // opening number's point gives 1 + 0.75 * 100 = 76.
    EXPECT_EQ(texts, QStringList({"TextOut(26, 26, \"1\")", "TextOut(26, 26, \"1\")", "TextOut(76, 76, \"7\")"}));
    EXPECT_EQ(Calls(dc, "TextOut")[2]->state.textAlign, vh::gdi::TA_LEFT);
    EXPECT_EQ(Calls(dc, "TextOut")[0]->state.bkMode, vh::gdi::BkMode::Transparent);
}

TEST(FramePicture, ArcLabelsAtTheTop)
{
    const QByteArray stream = Stream(1.0, 3)
                                  .Box(TPictureRecord::Contour, 1, 1)
                                  .Label(TPictureRecord::RadiusLabel, 612.4)
                                  .Label(TPictureRecord::HeightLabel, 150)
                                  .Bytes();
    RecordingDeviceContext dc;
    DrawFramePictureEx(stream, -1, false, true, dc, 3, {0, 0, 300, 300}, nullptr, false, false);
    const std::vector<const RecordedCall *> texts = Calls(dc, "TextOut");
    ASSERT_EQ(texts.size(), 2u);
    // The labels stand 10 pixels either side of 150, the middle of the bitmap. The left one is
    // right-aligned and the right one left-aligned, so longer values grow outwards and the two
    // cannot meet.
    EXPECT_EQ(texts[0]->toString(), "TextOut(140, 0, \"R = 612\")");
    EXPECT_EQ(texts[0]->state.textAlign, vh::gdi::TA_RIGHT);
    EXPECT_EQ(texts[1]->toString(), "TextOut(160, 0, \"H = 150\")");
    EXPECT_EQ(texts[1]->state.textAlign, vh::gdi::TA_LEFT);
}

TEST(FramePicture, RefusesNothingToDrawAndSurvivesDamage)
{
    QImage image(50, 50, QImage::Format_RGB32);
    EXPECT_FALSE(DrawFramePicture(QByteArray(), -1, false, true, &image, 3, nullptr, false, false));
    // The stream is valid here, so the refusal comes from the null image alone.
    EXPECT_FALSE(DrawFramePicture(Stream(1, 0).Bytes(), -1, false, true, nullptr, 3, nullptr, false, false));
    // A stream cut at every offset, and points far beyond the bitmap, paint what they hold.
    Stream s(1.0, 0);
    s.Box(TPictureRecord::BarOutline, 1, 0.1f).Box(TPictureRecord::Contour, 1, 1);
    // These values cannot be converted to int as they stand: in C++ that conversion is undefined
    // for a NaN or a number out of range, so the drawing has to deal with them before it reaches
    // pixels or text.
    s.Dimension({0, 1}, {1e30f, 1}, 1e300, PictureDimension::Horizontal | PictureDimension::Free);
    s.Points(TPictureRecord::Segments, {{-1e30f, 0}, {1e30f, std::numeric_limits<float>::quiet_NaN()}});
    const QByteArray bytes = s.Bytes();
    // Starts at 1 because an empty stream is refused above. A cut inside the header, a point or a
    // trailing value still has to return true; the pixels are not compared.
    for (int size = 1; size <= bytes.size(); ++size)
        EXPECT_TRUE(DrawFramePicture(bytes.left(size), -1, false, true, &image, 3, nullptr, true, true)) << size;
}

} // namespace
