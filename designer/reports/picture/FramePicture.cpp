/*
 * Plays a picture stream back onto a device context, scaled to the room left beside the dimension
 * texts. Run first reads the header and looks for certain record kinds, from which it derives
 * margins and the fit; FindBox then passes over the stream to measure the painted box, and a last
 * pass paints the records in stream order. Some records change how later ones are painted, through
 * the outline switch, the last contour's box, the opening counter and the selected text alignment.
 * The bitmap entry point wraps its image in a context and joins the same path.
 */
#include "designer/reports/picture/FramePicture.h"

#include "designer/core/PictureStream.h"
#include "designer/geometry/GeoDraw.h"
#include "platform/gdi/PaintDeviceContext.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <cmath>
#include <vector>

namespace {

using vh::gdi::Brush;
using vh::gdi::DeviceContext;
using vh::gdi::Font;
using vh::gdi::Region;
using vh::gdi::TPoint;

constexpr int DefaultFontHeight = 15;

// A painted coordinate truncated to whole pixels (painted points are finite and held in range).
int Truncated(float v) { return static_cast<int>(v); }

// Five decimals decide whether a shape counts as square: 1.000004 rounds to 1, 1.00002 does not.
float Round5(float x) { return std::round(x * 100000.0f) / 100000.0f; }

QString WholeNumber(double value) { return vh::text::formatFloat(QStringLiteral("#####0"), value); }

struct PaintedPoint {
    float X = 0;
    float Y = 0;
};

// Where the stored points go: x factor + offset, in floats. A point of a damaged stream may lie
// anywhere; it is held within Limit pixels of the bitmap, so that no line or region drawn from it
// walks more pixels than a few bitmaps hold.
struct Fit {
    float Factor = 0;
    float OffsetX = 0;
    float OffsetY = 0;
    float Limit = 0;
    // Infinity and NaN become 0, since they could not be converted to whole pixels later.
    float Held(float v) const { return std::isfinite(v) ? std::clamp(v, -Limit, Limit) : 0.0f; }
    PaintedPoint operator()(TPicturePoint p) const
    {
        return {Held(p.X * Factor + OffsetX), Held(p.Y * Factor + OffsetY)};
    }
};

// Here v and a are the available width and height, and the stored points span 1 along the
// picture's longer side. A picture relatively wider than the room fills the width and is centred
// vertically, otherwise it fills the height and is centred horizontally. Ratio 2 in 400 by 300
// gives factor 400, a height of 200 and an offset of top + 50; ratio 0.5 gives factor 300, a width
// of 150 and left + 125.
Fit ChooseFit(float ratio, float v, float a, float left, float top)
{
    const float b = v / a;
    const auto widthFit = [&](bool centre) {
        return Fit{ratio >= 1 ? v : v / ratio, left, centre ? top + (a - v / ratio) / 2 : top};
    };
    const auto heightFit = [&] { return Fit{ratio <= 1 ? a : a * ratio, left + (v - a * ratio) / 2, top}; };
    const bool boxSquare = Round5(b) == 1;
    const bool pictureSquare = Round5(ratio) == 1;
    if (boxSquare && pictureSquare)
        return widthFit(false);
    if (boxSquare)
        return ratio < 1 ? heightFit() : widthFit(true);
    if (pictureSquare)
        return b > 1 ? heightFit() : widthFit(true);
    // Equal proportions fill the room both ways, so there is nothing to centre.
    if (ratio == b)
        return widthFit(false);
    if ((ratio < 1 && b < 1) || (ratio > 1 && b > 1))
        return ratio >= b ? widthFit(true) : heightFit();
    return ratio > b ? widthFit(true) : heightFit();
}

std::vector<TPoint> Corners(const std::vector<TPicturePoint> &points, const Fit &fit)
{
    // Regions and polygons take truncated corners while Polyline works from the unrounded points,
    // so a fill and its outline can differ by a pixel.
    std::vector<TPoint> corners;
    corners.reserve(points.size());
    for (const TPicturePoint &p : points) {
        const PaintedPoint q = fit(p);
        corners.push_back({Truncated(q.X), Truncated(q.Y)});
    }
    return corners;
}

// A polyline between points rounded to whole pixels, closed when asked.
void Polyline(DeviceContext &dc, const std::vector<PaintedPoint> &points, bool closed)
{
    if (points.empty())
        return;
    GeoMoveTo(dc, points.front().X, points.front().Y);
    for (size_t i = 1; i < points.size(); ++i)
        GeoLineTo(dc, points[i].X, points[i].Y);
    if (closed)
        GeoLineTo(dc, points.front().X, points.front().Y);
}

// Holds the layout worked out by Run for the helpers that paint dimensions and labels. The margins
// must be set before the fit, and the fit before FindBox.
class Painter {
public:
    // Of the rectangle the right and bottom are used; the painted area starts at 0, 0.
    Painter(DeviceContext &dc, const vh::gdi::TRect &rect) : FDc(dc), FRight(rect.Right), FBottom(rect.Bottom) {}

    bool Run(const QByteArray &stream, int highlightedBar, bool glassFill, bool dimensions, int outlineWidth,
             Font *font, bool openingNumbers, bool openingLabels)
    {
        // A failed fill is reported, and painting goes on regardless.
        if (!FDc.FillRect({0, 0, FRight, FBottom}, Brush::solid(White)))
            vh::ui::messageBox(QStringLiteral("==="), vh::ui::applicationTitle(), vh::ui::MbOk);
        // This changes the caller's font: a negative height is made positive in place and stays so
        // after the call.
        if (font && font->height < 0)
            font->height = -font->height;
        FFontHeight = font ? font->height : DefaultFontHeight;
        const QString face = font && !font->name.isEmpty() ? font->name : QStringLiteral("Arial");
        FHorizontal = Font{.name = face, .height = FFontHeight, .weight = 700};
        FVertical = FHorizontal;
        // Escapement counts tenths of a degree, so 900 turns the text a quarter to read upwards.
        FVertical.escapement = 900;
        // PaintDimension does not select an alignment for its bracketed dimensions, so they use
        // this one until a Label selects another.
        FDc.SetTextAlign(vh::gdi::TA_BOTTOM | vh::gdi::TA_CENTER);

        TPictureStreamReader reader(stream);
        // A stream without a header leaves the white area and still counts as success.
        if (!reader.HasHeader())
            return true;
        FRatio = static_cast<float>(reader.Header().Ratio);
        FLayout = reader.Header().Layout;
        // A row holds one line of text and 2 pixels. With height 15 it is 17, and the bottom
        // margin is 17 for one row or 34 for two; without dimensions all of these are 0.
        FRow = dimensions ? FFontHeight + 2 : 0;
        FColumn = FRow;
        FBottomMargin = (FLayout & PictureLayout::OneRow) ? FRow : 2 * FRow;
        FSideMargin = (FLayout & PictureLayout::OneColumn) ? FColumn : 2 * FColumn;

        const bool labels = PictureHasRecord(stream, TPictureRecord::RadiusLabel) &&
                            PictureHasRecord(stream, TPictureRecord::HeightLabel);
        // Contours are framed from the start when the stream holds no bar outlines; otherwise
        // framing waits for an OutlineSwitch record.
        bool outlines = !PictureHasRecord(stream, TPictureRecord::BarOutline);
        FDc.SelectFont(FHorizontal);
        const int textHeight = FDc.GetTextExtent(QStringLiteral("1")).cy;

        // The extra column leaves room for the text left of the outermost line. With columns of 17
        // the picture starts at 34 + 17 + 1 = 52, the outer line runs at 52 - 34 - 1 = 17 and its
        // text ends at 16.
        const float left = static_cast<float>(FSideMargin + FColumn + 1);
        const float top =
            labels ? 21.0f : static_cast<float>(((FLayout & PictureLayout::RowAbove) ? FRow + textHeight : 0) + 1);
        const float right = (FLayout & PictureLayout::ColumnRight) ? static_cast<float>(FColumn) : 0.0f;
        FAvailableWidth = static_cast<float>(FRight) - left - right;
        FAvailableHeight = static_cast<float>(FBottom) - top - static_cast<float>(FBottomMargin);
        FFit = ChooseFit(FRatio, FAvailableWidth, FAvailableHeight, left, top);
        // ChooseFit leaves Limit at 0, which would pin every point to 0, 0, so it is set before
        // FindBox maps the first one.
        FFit.Limit = 4.0f * static_cast<float>(std::max({FRight, FBottom, 0})) + 1000.0f;
        FindBox(stream);

        const Brush black = Brush::solid(Black);
        const Brush white = Brush::solid(White);
        const Brush glass = Brush::solid(PictureGlassColor);
        TPictureStreamReader records(stream);
        TPictureRecordData record;
        // Counts BarOutline records from 0 in stream order; highlightedBar is compared with this
        // position, so a negative value highlights none.
        int barIndex = 0;
        int openingCounter = 0;
        bool newOpening = true;
        vh::gdi::TRect numberingBox;
        TPoint heightAnchor;
        while (records.Next(record)) {
            switch (record.Kind) {
            case TPictureRecord::BarOutline: {
                const Region region = Region::polygon(Corners(record.Points, FFit), vh::gdi::FillMode::Winding);
                FDc.FillRgn(region, barIndex == highlightedBar ? black : white);
                ++barIndex;
                Polyline(FDc, Painted(record.Points), true);
                break;
            }
            case TPictureRecord::Contour: {
                const Region region = Region::polygon(Corners(record.Points, FFit), vh::gdi::FillMode::Winding);
                FDc.FillRgn(region, glassFill ? glass : white);
                if (outlines)
                    FDc.FrameRgn(region, black, outlineWidth, outlineWidth);
                // Kept for the marks that follow, which write their number in the middle of this
                // contour's box.
                numberingBox = region.boundingBox();
                newOpening = true;
                break;
            }
            case TPictureRecord::OpeningMark:
                // The counter moves on at the first mark after a contour. Three contours with two
                // marks, none and one mark are thus numbered 1, not at all, and 2.
                if (newOpening) {
                    ++openingCounter;
                    newOpening = false;
                }
                if (openingNumbers) {
                    FDc.SelectFont(FHorizontal);
                    FDc.SetBkMode(vh::gdi::BkMode::Transparent);
                    FDc.TextOut(numberingBox.Left + (numberingBox.Right - numberingBox.Left) / 2,
                                numberingBox.Top + (numberingBox.Bottom - numberingBox.Top) / 2,
                                QString::number(openingCounter));
                }
                Polyline(FDc, Painted(record.Points), false);
                break;
            case TPictureRecord::Dimension:
                // PaintDimension reads points 0 and 1 without checking, so a record with another
                // number of points is passed over here.
                if (dimensions && record.Points.size() == 2)
                    PaintDimension(record);
                break;
            case TPictureRecord::RadiusLabel:
                Label(QStringLiteral("R = ") + WholeNumber(record.Value), vh::gdi::TA_RIGHT, {FRight / 2 - 10, 0});
                // The height label relies on this anchor, so the radius record has to come first.
                // With FRight 400 the radius text ends at x 190 and the height text begins at 210.
                heightAnchor = {FRight / 2 + 10, 0};
                break;
            case TPictureRecord::HeightLabel:
                Label(QStringLiteral("H = ") + WholeNumber(record.Value), vh::gdi::TA_LEFT, heightAnchor);
                break;
            case TPictureRecord::OpeningNumber:
                if (openingLabels && !record.Points.empty()) {
                    const PaintedPoint at = FFit(record.Points.front());
                    Label(QString::number(record.Number), vh::gdi::TA_LEFT, {Truncated(at.X), Truncated(at.Y)});
                }
                break;
            case TPictureRecord::OutlineSwitch:
                outlines = true;
                break;
            case TPictureRecord::Segments: {
                const std::vector<PaintedPoint> points = Painted(record.Points);
                // Points are used in pairs, each a line of its own; with 5 points two lines are
                // drawn and the last point is dropped.
                for (size_t i = 0; i + 1 < points.size(); i += 2) {
                    GeoMoveTo(FDc, points[i].X, points[i].Y);
                    GeoLineTo(FDc, points[i + 1].X, points[i + 1].Y);
                }
                break;
            }
            case TPictureRecord::GlazingBars:
                for (const TGlazingBarItem &item : record.Items)
                    if (!item.Points.empty())
                        FDc.Polygon(Corners(item.Points, FFit));
                break;
            default:
                break;
            }
        }
        return true;
    }

private:
    static constexpr vh::gdi::Color Black = vh::gdi::RGB(0, 0, 0);
    static constexpr vh::gdi::Color White = vh::gdi::RGB(255, 255, 255);

    std::vector<PaintedPoint> Painted(const std::vector<TPicturePoint> &points) const
    {
        std::vector<PaintedPoint> painted;
        painted.reserve(points.size());
        for (const TPicturePoint &p : points)
            painted.push_back(FFit(p));
        return painted;
    }

    // The box of every point of bars, contours, segments and glazing bars, painted.
    void FindBox(const QByteArray &stream)
    {
        // Gathers the extremes in stored units and maps them at the end, which works because the
        // fit scales x and y by one factor. The running value stands first in std::min and
        // std::max, so a NaN coordinate fails the comparison and leaves it unchanged.
        float minX = 1e6f, minY = 1e6f, maxX = -1e6f, maxY = -1e6f;
        const auto take = [&](const std::vector<TPicturePoint> &points) {
            for (const TPicturePoint &p : points) {
                minX = std::min(minX, p.X);
                minY = std::min(minY, p.Y);
                maxX = std::max(maxX, p.X);
                maxY = std::max(maxY, p.Y);
            }
        };
        // The box needs a pass of its own because a dimension may come in the stream before the
        // shapes it has to clear.
        TPictureStreamReader reader(stream);
        TPictureRecordData record;
        while (reader.Next(record)) {
            if (record.Kind == TPictureRecord::BarOutline || record.Kind == TPictureRecord::Contour ||
                record.Kind == TPictureRecord::Segments)
                take(record.Points);
            else if (record.Kind == TPictureRecord::GlazingBars)
                for (const TGlazingBarItem &item : record.Items)
                    take(item.Points);
        }
        const PaintedPoint low = FFit({minX, minY});
        const PaintedPoint high = FFit({maxX, maxY});
        FBox0 = low;
        FBox1 = high;
    }

    // A text with the horizontal font on a transparent background; the alignment stays selected.
    void Label(const QString &text, unsigned align, TPoint at)
    {
        FDc.SelectFont(FHorizontal);
        FDc.SetBkMode(vh::gdi::BkMode::Transparent);
        FDc.SetTextAlign(align);
        FDc.TextOut(at.X, at.Y, text);
    }

    // Draws a dimension as an open line: out from the first point, along the dimension line and
    // back to the second point.
    void Bracket(PaintedPoint a, PaintedPoint b, PaintedPoint c, PaintedPoint d) { Polyline(FDc, {a, b, c, d}, false); }

    void PaintDimension(const TPictureRecordData &record)
    {
        const PaintedPoint p1 = FFit(record.Points[0]);
        const PaintedPoint p2 = FFit(record.Points[1]);
        const uint8_t flags = record.Flags;
        const bool horizontal = flags & PictureDimension::Horizontal;
        const bool vertical = flags & PictureDimension::Vertical;
        const bool outer = flags & PictureDimension::Outer;
        const QString text = WholeNumber(record.Value);
        const auto row = static_cast<float>(FRow);
        const auto column = static_cast<float>(FColumn);
        PaintedPoint at;
        // This flag is tested first and overrides the direction flags and the layout. The opaque
        // background clears the line behind the text, and the font, mode and alignment are put
        // back because the records after it rely on them.
        if (flags & PictureDimension::Free) {
            GeoMoveTo(FDc, p1.X, p1.Y);
            GeoLineTo(FDc, p2.X, p2.Y);
            const Font font = FDc.SelectFont(FHorizontal);
            const vh::gdi::BkMode mode = FDc.SetBkMode(vh::gdi::BkMode::Opaque);
            const unsigned align = FDc.SetTextAlign(vh::gdi::TA_BOTTOM | vh::gdi::TA_CENTER);
            FDc.TextOut(Truncated((p1.X + p2.X) / 2), Truncated((p1.Y + p2.Y) / 2), text);
            FDc.SelectFont(font);
            FDc.SetBkMode(mode);
            FDc.SetTextAlign(align);
            return;
        }
        // With AroundBox the lines keep clear of the whole painted box; without it they are offset
        // from the measured points themselves.
        if (FLayout & PictureLayout::AroundBox) {
            if (horizontal) {
                float inner = 0;
                float line = 0;
                if (p1.Y <= FAvailableHeight / 2) {
                    inner = FBox0.Y - 1;
                    line = FBox0.Y - row - 1;
                    at = {(p1.X + p2.X) / 2, line + 1};
                } else {
                    // An outer dimension starts where the inner row ends. With the box ending at
                    // 300, a row of 17 and a margin of 34, the inner bracket runs from 301 to 318
                    // and the outer one from 318 to 335.
                    const bool twoRows = outer && !(FLayout & PictureLayout::OneRow);
                    inner = twoRows ? FBox1.Y + row + 1 : FBox1.Y + 1;
                    line = twoRows ? FBox1.Y + static_cast<float>(FBottomMargin) + 1 : FBox1.Y + row + 1;
                    at = {(p1.X + p2.X) / 2, line - 1};
                }
                Bracket({p1.X, inner}, {p1.X, line}, {p2.X, line}, {p2.X, inner});
            } else if (vertical) {
                float inner = 0;
                float line = 0;
                if (p1.X < FAvailableWidth / 2) {
                    // The same on the left, counted downwards: with the box starting at 60 and
                    // columns of 17, the inner bracket runs from 59 to 42 and the outer one from
                    // 42 to 25.
                    const bool twoColumns = outer && !(FLayout & PictureLayout::OneColumn);
                    inner = twoColumns ? FBox0.X - column - 1 : FBox0.X - 1;
                    line = twoColumns ? FBox0.X - static_cast<float>(FSideMargin) - 1 : FBox0.X - column - 1;
                    at = {line - 1, (p1.Y + p2.Y) / 2};
                } else {
                    inner = FBox1.X + 1;
                    line = FBox1.X + column + 1;
                    at = {line + 1, (p1.Y + p2.Y) / 2};
                }
                Bracket({inner, p1.Y}, {line, p1.Y}, {line, p2.Y}, {inner, p2.Y});
            } else {
                return;
            }
        } else if (horizontal) {
            // Below the points by one row, or by two for an outer dimension unless the layout has
            // a single row: 17 or 34 pixels with the default font.
            const float d = outer && !(FLayout & PictureLayout::OneRow) ? 2 * row : row;
            Bracket(p1, {p1.X, p1.Y + d}, {p2.X, p2.Y + d}, p2);
            at = {(p1.X + p2.X) / 2, p2.Y + d};
        } else if (vertical) {
            const float d = outer && !(FLayout & PictureLayout::OneColumn) ? 2 * column : column;
            Bracket(p1, {p1.X - d, p1.Y}, {p2.X - d, p2.Y}, p2);
            at = {p2.X - d, (p1.Y + p2.Y) / 2};
        } else {
            return;
        }
        // When both direction flags are set the branches above treat the dimension as horizontal,
        // so its text must not be turned.
        FDc.SelectFont(vertical && !horizontal ? FVertical : FHorizontal);
        FDc.TextOut(Truncated(at.X), Truncated(at.Y), text);
    }

    DeviceContext &FDc;
    int FRight;
    int FBottom;
    int FFontHeight = DefaultFontHeight;
    Font FHorizontal;
    Font FVertical;
    float FRatio = 1;
    uint8_t FLayout = 0;
    int FRow = 0;
    int FColumn = 0;
    int FBottomMargin = 0;
    int FSideMargin = 0;
    float FAvailableWidth = 0;
    float FAvailableHeight = 0;
    Fit FFit;
    // Top left and bottom right of the painted shapes, in pixels; set by FindBox and read for
    // dimensions placed around the box.
    PaintedPoint FBox0;
    PaintedPoint FBox1;
};

} // namespace

bool DrawFramePictureEx(const QByteArray &stream, int highlightedBar, bool glassFill, bool dimensions,
                        vh::gdi::DeviceContext &dc, int outlineWidth, const vh::gdi::TRect &rect, vh::gdi::Font *font,
                        bool openingNumbers, bool openingLabels)
{
    // A new Painter serves each call, so layout and box do not carry over from one picture to the
    // next.
    return Painter(dc, rect).Run(stream, highlightedBar, glassFill, dimensions, outlineWidth, font, openingNumbers,
                                 openingLabels);
}

bool DrawFramePicture(const QByteArray &stream, int highlightedBar, bool glassFill, bool dimensions, QImage *bitmap,
                      int outlineWidth, vh::gdi::Font *font, bool openingNumbers, bool openingLabels)
{
    // In these cases the bitmap stays untouched and the result is false, unlike a stream that
    // merely lacks a header, for which Run paints white and returns true.
    if (!bitmap || bitmap->isNull() || stream.isEmpty())
        return false;
    vh::gdi::PaintDeviceContext dc(bitmap);
    return DrawFramePictureEx(stream, highlightedBar, glassFill, dimensions, dc, outlineWidth,
                              {0, 0, bitmap->width(), bitmap->height()}, font, openingNumbers, openingLabels);
}
