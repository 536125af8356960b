/*
 * Draws a stored frame as a small bitmap and, when asked, reports its free openings in the same
 * pixels. The stream overload reads the block and hands its first frame to the other one, which
 * derives one IconFit from the frame's bars and bounds. IconPainter walks the tree of sashes
 * through that fit, later strokes covering earlier ones. With glassFill the bitmap is then
 * reworked pixel by pixel: the outside is filled, the right edge cropped, the picture tiled. Those
 * steps compare exact colours, so the stand strip and the opening numbers are drawn after them.
 */
#include "designer/reports/picture/FrameIcon.h"

#include "designer/geometry/GeoDraw.h"
#include "designer/geometry/Lines.h"
#include "designer/model/stream/SvFrameGeometry.h"
#include "designer/reports/picture/FramePicture.h"
#include "libs/designreader/DesignReader.h"
#include "platform/gdi/PaintDeviceContext.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace {

using vh::gdi::Brush;
using vh::gdi::DeviceContext;
using vh::gdi::TPoint;

// Pixels from a bar's axis to its edge, applied to x and y separately: an upright bar is 10 pixels
// across, while the corners of one at 45 degrees lie about 7 from the axis.
constexpr int HalfStroke = 5;
constexpr int Inset = 5;         // pixels between the bitmap's edge and the picture
constexpr int FitMargin = 20;    // the picture's longer side is the bitmap's less this
constexpr int StripHeight = 3;   // the stand profile's strip
constexpr int CropKeptRows = 10; // rows at the bottom that do not stop the cropping
constexpr int LetterHeight = 35;
constexpr int NumberHeight = 15;
constexpr int BarKindImpost = 0;
constexpr int BarKindSash = 1;
constexpr int FrameKindTurnMin = 1;

// Both colours carry alpha 0xFF because QImage::pixel reports it for Format_RGB32; without it the
// comparisons below would fail.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Glass = 0xFF50FFFF;

// Pixels of a stored frame's model points.
struct IconFit {
    TGeoPoint Origin;
    Extended Scale = 0;
    Extended K = 1;
    Extended Limit = 0;
    // With 100 pixels for a width of 1000, a point 500 past the origin lands at 50 + 5 = 55. A
    // value that is not finite becomes 0 before the inset, since its conversion to int would be
    // undefined. Limit starts at 0, which pins every point to 5, 5, so it must be set before use.
    TPoint operator()(const TGeoPoint &p) const
    {
        const auto pixel = [&](Extended v, Extended origin) {
            const Extended x = (v - origin) * Scale / K;
            return static_cast<int>(std::isfinite(static_cast<double>(x)) ? std::clamp(x, -Limit, Limit) : 0) + Inset;
        };
        return {pixel(p.X, Origin.X), pixel(p.Y, Origin.Y)};
    }
};

int Sign(Extended v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The signs of the unit vector from q to p; components smaller than 1e-8 count as 0.
std::pair<int, int> AcrossSigns(const TGeoPoint &p, const TGeoPoint &q)
{
    TGeoPoint d{p.X - q.X, p.Y - q.Y};
    const Extended length = std::sqrt(d.X * d.X + d.Y * d.Y);
    // Two equal points leave a zero vector; the division is skipped, both signs stay 0 and that
    // end of the bar shrinks to a point.
    if (length > 0) {
        d.X /= length;
        d.Y /= length;
    }
    // Sign ignores magnitude, so without this cut-off a rounding error of 1e-12 would shift a
    // corner by a full 5 pixels. The vector 3, 4 becomes 0.6, 0.8 and gives the signs 1, 1.
    const auto component = [](Extended v) { return std::fabs(static_cast<double>(v)) < 1e-8 ? Extended(0) : v; };
    return {Sign(component(d.X)), Sign(component(d.Y))};
}

// The quadrilateral of a bar: B+, B-, E+, E-.
std::array<TPoint, 4> BarQuad(const TSaveImpost &bar, const IconFit &fit)
{
    // Points 0 and 1 end the axis; the pairs 3, 4 and 5, 6 give the direction across it at either
    // end. TurnMark picks corners 0 and 3 by index, so the order of the result must stay.
    const TPoint b = fit(bar.Points[0]);
    const TPoint e = fit(bar.Points[1]);
    const auto [bx, by] = AcrossSigns(bar.Points[3], bar.Points[4]);
    const auto [ex, ey] = AcrossSigns(bar.Points[5], bar.Points[6]);
    return {TPoint{b.X + HalfStroke * bx, b.Y + HalfStroke * by}, TPoint{b.X - HalfStroke * bx, b.Y - HalfStroke * by},
            TPoint{e.X + HalfStroke * ex, e.Y + HalfStroke * ey}, TPoint{e.X - HalfStroke * ex, e.Y - HalfStroke * ey}};
}

// Pixel bounds that start inside out: the first point taken sets all four sides, and Empty holds
// until then.
struct Box {
    int Left = INT32_MAX;
    int Top = INT32_MAX;
    int Right = INT32_MIN;
    int Bottom = INT32_MIN;
    bool Empty() const { return Left > Right; }
    void Take(TPoint p)
    {
        Left = std::min(Left, p.X);
        Top = std::min(Top, p.Y);
        Right = std::max(Right, p.X);
        Bottom = std::max(Bottom, p.Y);
    }
};

// Paints one frame tree. It keeps references to the context and the fit, so both must outlive it.
class IconPainter {
public:
    IconPainter(DeviceContext &dc, const IconFit &fit, int highlightedBarId)
        : FDc(dc), FFit(fit), FHighlighted(highlightedBarId)
    {
        FDc.SetPolyFillMode(vh::gdi::FillMode::Winding);
    }

    // The frame's imposts, then its frame bars of kind 2 and 3; then every sash likewise.
    void DrawFrame(const TSaveFrame &frame)
    {
        // Imposts go first so that frame bars cover them where they overlap. The box collects the
        // frame bars alone, not the imposts.
        DrawImposts(frame);
        Box box;
        for (int kind : {2, 3})
            DrawBarsOfKind(frame, kind, box);
        Marks(frame, nullptr, box);
        for (const TSaveFrame &sash : frame.Sashes)
            DrawSash(sash, frame);
    }

private:
    void DrawSash(const TSaveFrame &sash, const TSaveFrame &parent)
    {
        DrawImposts(sash);
        Box box;
        DrawBarsOfKind(sash, BarKindSash, box);
        Marks(sash, &parent, box);
        for (const TSaveFrame &inner : sash.Sashes)
            DrawSash(inner, sash);
    }

    void DrawBar(const TSaveImpost &bar)
    {
        const std::array<TPoint, 4> quad = BarQuad(bar, FFit);
        FDc.SelectBrush(Brush::solid(bar.Number == FHighlighted ? vh::gdi::RGB(0, 0, 0) : vh::gdi::RGB(255, 255, 255)));
        FDc.Polygon(quad);
    }

    void DrawBarsOfKind(const TSaveFrame &frame, int kind, Box &box)
    {
        for (const TSaveImpost &bar : frame.Imposts) {
            if (bar.Kind != kind)
                continue;
            DrawBar(bar);
            // The ends of the axis are taken, not the corners of the stroke; Marks later moves the
            // box in by HalfStroke to reach the inner edge.
            box.Take(FFit(bar.Points[0]));
            box.Take(FFit(bar.Points[1]));
        }
    }

    // An impost is drawn once none of the imposts of its list waits; a pass that draws nothing
    // (imposts resting on each other in a cycle) draws the rest in stored order.
    void DrawImposts(const TSaveFrame &frame)
    {
        const size_t n = frame.Imposts.size();
        // Bars of other kinds count as done from the start, so an impost resting on one of them
        // does not wait.
        std::vector<bool> done(n, true);
        for (size_t i = 0; i < n; ++i)
            done[i] = frame.Imposts[i].Kind != BarKindImpost;
        const auto waits = [&](size_t i) {
            // Neighbours are indices into the same list. One out of range is passed over, and so
            // is the impost's own index, which would make it wait for itself.
            for (const int32_t other : frame.Imposts[i].Neighbours)
                if (other >= 0 && static_cast<size_t>(other) < n && static_cast<size_t>(other) != i &&
                    !done[size_t(other)])
                    return true;
            return false;
        };
        // A pass either draws something or ends the loop, so it finishes. If 0 rests on 2 while 1
        // and 2 are free, the first pass draws 1 and 2 and the second draws 0.
        for (;;) {
            bool drew = false;
            bool left = false;
            for (size_t i = 0; i < n; ++i) {
                if (done[i])
                    continue;
                if (waits(i)) {
                    left = true;
                    continue;
                }
                DrawBar(frame.Imposts[i]);
                done[i] = true;
                drew = true;
            }
            if (!left)
                return;
            if (!drew) {
                for (size_t i = 0; i < n; ++i)
                    if (!done[i])
                        DrawBar(frame.Imposts[i]);
                return;
            }
        }
    }

    // "Ш" or "Л" of a meeting sash, from the first sash bar resting on one bar of the parent.
    static QString SashLetter(const TSaveFrame &sash, const TSaveFrame *parent)
    {
        if (!parent)
            return {};
        // The first bar that qualifies decides: if its parent index is out of range, or the
        // parent's ProfType is neither 6 nor 12, the letter stays empty and later bars are not
        // tried.
        for (const TSaveImpost &bar : sash.Imposts) {
            if (bar.Kind != BarKindSash || bar.ParentBars.size() != 1)
                continue;
            const int32_t index = bar.ParentBars.front();
            if (index < 0 || static_cast<size_t>(index) >= parent->Imposts.size())
                return {};
            const int32_t role = parent->Imposts[size_t(index)].ProfType;
            return role == 6 ? QStringLiteral("Ш") : role == 12 ? QStringLiteral("Л") : QString();
        }
        return {};
    }

    void Letter(const QString &letter, TPoint c)
    {
        if (letter.isEmpty())
            return;
        // The previous font, mode and alignment are put back because the context is shared with
        // the rest of the drawing. TA_BASELINE makes the letter stand on c, not around it.
        const vh::gdi::Font font =
            FDc.SelectFont({.name = QStringLiteral("Arial"), .height = LetterHeight, .weight = 700});
        const vh::gdi::BkMode mode = FDc.SetBkMode(vh::gdi::BkMode::Transparent);
        const unsigned align = FDc.SetTextAlign(vh::gdi::TA_CENTER | vh::gdi::TA_BASELINE);
        FDc.TextOut(c.X, c.Y, letter);
        FDc.SelectFont(font);
        FDc.SetBkMode(mode);
        FDc.SetTextAlign(align);
    }

    void Polyline(std::initializer_list<TPoint> points) { FDc.Polyline(std::vector<TPoint>(points)); }

    // Base B+ of the last flagged bar, apex between B+ and E- of the last unflagged one, base E-
    // of the flagged one.
    void TurnMark(const TSaveFrame &sash)
    {
        // The first connection sorts a sash bar: nonzero Flags makes it the base, zero the apex.
        // Later bars replace earlier ones, and a sash without both gets no mark.
        const TSaveImpost *base = nullptr;
        const TSaveImpost *apex = nullptr;
        for (const TSaveImpost &bar : sash.Imposts) {
            if (bar.Kind != BarKindSash || bar.Connections.empty())
                continue;
            (bar.Connections.front().Flags != 0 ? base : apex) = &bar;
        }
        if (!base || !apex)
            return;
        const std::array<TPoint, 4> b = BarQuad(*base, FFit);
        const std::array<TPoint, 4> a = BarQuad(*apex, FFit);
        Polyline({b[0], {(a[0].X + a[3].X) / 2, (a[0].Y + a[3].Y) / 2}, b[3]});
    }

    void Marks(const TSaveFrame &frame, const TSaveFrame *parent, Box box)
    {
        if (box.Empty() || frame.Kind < FrameKindTurnMin)
            return;
        // The box is a copy, so shrinking it leaves the caller's alone. A side from 5 to 105
        // becomes 10 to 100, with its centre at 55.
        box.Left += HalfStroke;
        box.Top += HalfStroke;
        box.Right -= HalfStroke;
        box.Bottom -= HalfStroke;
        const TPoint c{box.Left + (box.Right - box.Left) / 2, box.Top + (box.Bottom - box.Top) / 2};
        const auto tilt = [&] { Polyline({{box.Left, box.Bottom}, {c.X, box.Top}, {box.Right, box.Bottom}}); };
        const QString letter = frame.Kind == 5 || frame.Kind == 6 ? SashLetter(frame, parent) : QString();
        Letter(letter, c);
        switch (frame.Kind) {
        case 1:
        case 2:
            TurnMark(frame);
            break;
        case 3:
        case 4:
            tilt();
            TurnMark(frame);
            break;
        case 5:
        case 6:
            Letter(letter, c);
            TurnMark(frame);
            break;
        case 7:
            tilt();
            break;
        case 10:
        case 11: {
            // Kinds 10 and 11 mirror each other. With c at 55, 55 both draw a level line from x 40
            // to 70 at y 65; the arm up to y 55 stands at x 70 for kind 10 and at x 40 for kind
            // 11.
            const int s = frame.Kind == 10 ? 1 : -1;
            Polyline({{c.X, c.Y + 10}, {c.X + s * 15, c.Y + 10}, {c.X + s * 15, c.Y}});
            Polyline({{c.X, c.Y + 10}, {c.X - s * 15, c.Y + 10}});
            break;
        }
        default:
            break;
        }
    }

    DeviceContext &FDc;
    const IconFit &FFit;
    int FHighlighted;
};

// The surface of the glass colour that holds the pixel turns white (4-connected).
void FloodFillGlass(QImage &image, int x0, int y0)
{
    // An explicit stack avoids recursion as deep as the image has pixels. A pixel turns white
    // before its neighbours are pushed, so a second copy of it on the stack fails the colour test
    // and the loop ends.
    std::vector<std::pair<int, int>> todo{{x0, y0}};
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height() || image.pixel(x, y) != Glass)
            continue;
        image.setPixel(x, y, White);
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
}

// The width left after the white columns at the right are cut off.
int CroppedWidth(const QImage &image)
{
    // A picture of 10 rows or fewer has nothing to test and keeps its width, as does a wholly
    // white one. The result is thus at least 1, which the division by the width in DrawFrameIcon
    // relies on.
    const int rows = std::max(image.height() - CropKeptRows, 0);
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < rows; ++y)
            if (image.pixel(x, y) != White)
                return x + 1;
    return image.width();
}

QImage Tiled(const QImage &picture, int tiles)
{
    QImage second = picture.copy();
    for (int y = 0; y < second.height(); ++y)
        for (int x = 0; x < second.width(); ++x)
            if (second.pixel(x, y) == Glass)
                second.setPixel(x, y, IconTileColor);
    QImage strip(picture.width() * tiles, picture.height(), QImage::Format_RGB32);
    strip.fill(White);
    QPainter painter(&strip);
    painter.drawImage(0, 0, picture);
    for (int t = 1; t < tiles; ++t)
        painter.drawImage(t * picture.width(), 0, second);
    return strip;
}

// Openings with exactly 4 vertices that no sash occupies, this frame's first, then its sashes'.
void CollectFreeOpenings(const TSaveFrame &frame, std::vector<const TSavePlane *> &planes)
{
    // ParentPlane is compared with indices of the frame that holds the sash, so direct sashes
    // alone are looked at. The collected pointers refer into the frame, which must not change
    // while they are used.
    for (size_t i = 0; i < frame.Planes.size(); ++i) {
        const bool occupied = std::any_of(frame.Sashes.begin(), frame.Sashes.end(), [&](const TSaveFrame &sash) {
            return sash.ParentPlane == static_cast<int32_t>(i);
        });
        if (!occupied && frame.Planes[i].Vertices.size() == 4)
            planes.push_back(&frame.Planes[i]);
    }
    for (const TSaveFrame &sash : frame.Sashes)
        CollectFreeOpenings(sash, planes);
}

void NumberOpenings(const TSaveFrame &frame, const IconFit &fit, QImage &image, TFrameIconOpenings &openings)
{
    std::vector<const TSavePlane *> planes;
    CollectFreeOpenings(frame, planes);
    // Earlier results are dropped; GlassIds and Regions are then filled side by side, entry i of
    // both belonging to the drawn number i + 1.
    openings = TFrameIconOpenings();
    openings.Count = static_cast<int32_t>(planes.size());
    vh::gdi::PaintDeviceContext dc(&image);
    dc.SelectFont({.name = QStringLiteral("Arial"), .height = NumberHeight});
    dc.SetBkMode(vh::gdi::BkMode::Transparent);
    dc.SetTextColor(vh::gdi::RGB(0, 0, 0));
    int number = 0;
    for (const TSavePlane *plane : planes) {
        std::array<TPoint, 4> corners;
        for (size_t i = 0; i < 4; ++i)
            corners[i] = fit(plane->Vertices[i].Point);
        openings.GlassIds.push_back(plane->Vertices[0].IdGlass);
        openings.Regions.push_back(vh::gdi::Region::polygon(corners, vh::gdi::FillMode::Winding));
        // The label goes where the diagonals cross: corners 5,5 then 105,5 then 105,55 then 5,55
        // give 55, 30.
        const auto point = [&](size_t i) { return TGeoPoint{Extended(corners[i].X), Extended(corners[i].Y)}; };
        TGeoPoint label;
        LinesCross(LineByPoints(point(0), point(2)), LineByPoints(point(1), point(3)), label);
        dc.TextOut(static_cast<int>(label.X), static_cast<int>(label.Y), QString::number(++number));
    }
}

bool HasStandProfile(const TSaveFrame &frame) { return frame.SubProfId != 0 && frame.SubProfId != -1; }

} // namespace

QImage DrawFrameIcon(const TSaveFrame &frame, int width, int height, int highlightedBarId, bool glassFill, int tiles,
                     TFrameIconOpenings *openings)
{
    if (width < 1 || height < 1 || width > MaxIconSide || height > MaxIconSide)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(glassFill ? Glass : White);

    IconFit fit;
    // The smallest x and y over all seven points of the frame's own bars become the origin, so
    // that the outermost point lands on the inset.
    TGeoPoint origin{1e7, 1e7};
    for (const TSaveImpost &bar : frame.Imposts)
        for (int i = 0; i < 7; ++i) {
            origin.X = std::min(origin.X, bar.Points[i].X);
            origin.Y = std::min(origin.Y, bar.Points[i].Y);
        }
    Extended w = 0;
    Extended h = 0;
    GetFrameBounds(frame, w, h, 2);
    // The picture's longer side picks the bitmap side to fit. With w 1000, h 800 and width 120, K
    // is 10 * Scale and 1000 units take 100 pixels; Scale cancels out unless K falls back to 1.
    const int side = w >= h ? width : height;
    fit.Origin = origin;
    fit.Scale = frame.Scale;
    fit.K = (w >= h ? w : h) * frame.Scale / (side - FitMargin);
    // A zero size or a side equal to FitMargin makes K 0, infinite or NaN, and a smaller side
    // makes it negative.
    if (!(std::isfinite(static_cast<double>(fit.K)) && fit.K > 0))
        fit.K = 1;
    // A 100 by 100 bitmap allows 1400 pixels either way, so stray points of a damaged design
    // cannot produce endless lines.
    fit.Limit = 4 * Extended(std::max(width, height)) + 1000;
    {
        // The scope ends painting on the bitmap before its pixels are read below.
        vh::gdi::PaintDeviceContext dc(&image);
        IconPainter(dc, fit, highlightedBarId).DrawFrame(frame);
    }
    if (glassFill) {
        // The outside is filled from the bottom right corner, and the strokes stop the fill as
        // they are not glass coloured. It must precede the crop, which cuts white columns alone.
        if (image.pixel(width - 1, height - 1) == Glass)
            FloodFillGlass(image, width - 1, height - 1);
        image = image.copy(0, 0, CroppedWidth(image), height);
        // The width is between 1 and 8192, so the upper bound is at least 1, as std::clamp
        // requires. A width of 110 allows 74 tiles.
        image = Tiled(image, std::clamp(tiles, 1, MaxIconSide / image.width()));
    }
    if (HasStandProfile(frame)) {
        QPainter painter(&image);
        painter.fillRect(0, image.height() - StripHeight, image.width(), StripHeight, Qt::black);
    }
    // Numbering comes last so that the digits are not copied into the other tiles; the regions
    // refer to the first one.
    if (openings)
        NumberOpenings(frame, fit, image, *openings);
    return image;
}

QImage DrawFrameIcon(const QByteArray &stream, int width, int height, int highlightedBarId, bool glassFill, int tiles,
                     TFrameIconOpenings *openings)
{
    TSvStream in{stream.constData(), static_cast<int32_t>(stream.size()), 0};
    int32_t count = 0;
    TSaveFrame *frames = StreamBlockToSvFrame(&in, count);
    // The frame is copied before svFrameDelete runs; after that the frames pointer is merely
    // tested, not read through.
    TSaveFrame first;
    if (frames && count > 0)
        first = frames[0];
    svFrameDelete();
    if (!frames || count <= 0) {
        // The size check is repeated because this branch does not reach the other overload. The
        // openings argument is left as the caller passed it.
        if (width < 1 || height < 1 || width > MaxIconSide || height > MaxIconSide)
            return QImage();
        QImage blank(width, height, QImage::Format_RGB32);
        blank.fill(Qt::white);
        return blank;
    }
    return DrawFrameIcon(first, width, height, highlightedBarId, glassFill, tiles, openings);
}
