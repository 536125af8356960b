/*
 * Draws GDI-style calls through one QPainter, in device pixels. Outlines of lines, polygons and
 * rectangles go to stroke, while interiors and region frames go to paintRegion; both read the
 * background mode and colour from the current state when the call comes in. Shapes with an
 * interior fill it first, so the outline lies on top. Text and skewed images change the painter's
 * transform, so they save and restore it around their work to leave the next call in plain device
 * coordinates.
 */
#include "platform/gdi/PaintDeviceContext.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace vh::gdi {

namespace {

QColor toQColor(Color c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// On/off runs of the cosmetic pen styles, in pixels, starting with "on".
std::span<const int> dashRuns(PenStyle style)
{
    // Each table has an even number of entries, so an even index is ink and an odd one a gap, also
    // after wrapping round to the start. stroke tells the two apart by that parity, which a table
    // of odd length would break.
    static constexpr std::array<int, 2> dash{18, 6};
    static constexpr std::array<int, 2> dot{3, 3};
    static constexpr std::array<int, 4> dashDot{9, 6, 3, 6};
    static constexpr std::array<int, 6> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PenStyle::Dash: return dash;
    case PenStyle::Dot: return dot;
    case PenStyle::DashDot: return dashDot;
    case PenStyle::DashDotDot: return dashDotDot;
    // An empty span means an unbroken line. Callers have to test for it before they read the first
    // run or divide by the number of runs.
    default: return {};
    }
}

// Walks the pixels of a thin line from one point towards another, leaving out the end point.
template <typename Plot> void bresenham(TPoint from, TPoint to, Plot plot)
{
    // The coordinates are widened to 64 bits because the difference of two ints can overflow an
    // int, and err is doubled below.
    long long x = from.X, y = from.Y;
    const long long dx = std::llabs(static_cast<long long>(to.X) - from.X);
    const long long dy = -std::llabs(static_cast<long long>(to.Y) - from.Y);
    const int sx = from.X < to.X ? 1 : -1;
    const int sy = from.Y < to.Y ? 1 : -1;
    long long err = dx + dy;
    // From (0, 0) to (3, 1) err starts at 2 and the pixels (0, 0), (1, 0) and (2, 1) are plotted.
    // Equal end points plot nothing.
    while (x != to.X || y != to.Y) {
        plot(int(x), int(y));
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// The pixels a line from one point to another on the same row or column sets: all but the last.
QRect straightSegment(TPoint from, TPoint to)
{
    // Exactly one coordinate has to match. A QRect built from two points includes both, so the end
    // is pulled in by one: (2, 5) to (6, 5) covers x 2 to 5, and the way back covers 3 to 6.
    if (from.Y == to.Y)
        return from.X < to.X ? QRect(QPoint(from.X, from.Y), QPoint(to.X - 1, from.Y))
                             : QRect(QPoint(to.X + 1, from.Y), QPoint(from.X, from.Y));
    return from.Y < to.Y ? QRect(QPoint(from.X, from.Y), QPoint(from.X, to.Y - 1))
                         : QRect(QPoint(from.X, to.Y + 1), QPoint(from.X, from.Y));
}

// The part of the segment from a to b inside box (Liang-Barsky): false when none is. t0 and t1
// are where the part starts and ends along the segment, from 0 at a to 1 at b.
bool clipSegment(QPointF a, QPointF b, const QRectF &box, double &t0, double &t1)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    // One entry for each edge: left, right, top, bottom. A negative p means the segment heads
    // inwards across that edge and can only raise t0; a positive one heads outwards and can only
    // lower t1. From x = -10 to 10 with a box from -5 to 5, the left edge gives 5/20 = 0.25 and
    // the right 15/20 = 0.75.
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
    t0 = 0;
    t1 = 1;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Parallel to this edge: the segment is either wholly beyond it or not limited by it, and
        // there is nothing to divide by. A segment of no length takes this path for all four
        // edges.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    return true;
}

QPointF along(QPointF a, QPointF b, double t)
{
    return a + (b - a) * t;
}

TPoint rounded(QPointF p)
{
    // The value has to fit an int, which holds for points already clipped to the device box.
    return {int(std::lround(p.x())), int(std::lround(p.y()))};
}

QPointF toPointF(TPoint p)
{
    return QPointF(p.X, p.Y);
}

// 8 x 8 hatch cells aligned with the device origin.
bool hatchPixel(HatchStyle hatch, int x, int y)
{
    // x and y are positions within the cell, 0 to 7. The diagonals run from corner to corner, so
    // they join up when the cell is tiled.
    switch (hatch) {
    case HatchStyle::Horizontal: return y == 3;
    case HatchStyle::Vertical: return x == 4;
    case HatchStyle::FDiagonal: return x == y;
    case HatchStyle::BDiagonal: return x + y == 7;
    case HatchStyle::Cross: return x == 4 || y == 3;
    case HatchStyle::DiagCross: return x == y || x + y == 7;
    }
    return false;
}

TRect normalized(const TRect &r)
{
    // Boxes may arrive with their corners swapped; the shrinking and the outline arithmetic of the
    // callers need Left <= Right and Top <= Bottom.
    return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
            std::max(r.Top, r.Bottom)};
}

} // namespace

QFont toQFont(const Font &font)
{
    QFont f = QGuiApplication::font();
    if (!font.name.isEmpty())
        f.setFamily(font.name);
    f.setWeight(QFont::Weight(std::clamp(font.weight == 0 ? 400 : font.weight, 1, 1000)));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    if (font.height < 0) {
        f.setPixelSize(-font.height); // character height: the em size
    } else {
        // Cell height: scale so that ascent + descent comes to the asked height.
        const int cell = font.height == 0 ? 16 : font.height;
        // The probe is copied after the face, weight and slant are set, so it measures the font
        // that will be used. The large size keeps rounding small: if 1000 pixels give a cell of
        // 1200, a height of 24 becomes 24 * 1000 / 1200 = 20 pixels.
        QFont probe = f;
        probe.setPixelSize(1000);
        const QFontMetricsF m(probe);
        const qreal probeCell = m.ascent() + m.descent();
        f.setPixelSize(std::max(1, int(std::lround(cell * 1000.0 / (probeCell > 0 ? probeCell : 1000.0)))));
    }
    return f;
}

// The device is not owned and has to outlive this object, as the painter stays active on it until
// destruction.
PaintDeviceContext::PaintDeviceContext(QPaintDevice *device) : m_device(device), m_painter(device)
{
    // Shapes are built from whole pixels, so smoothing would blur edges that must meet exactly;
    // only glyphs are smoothed.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

PaintDeviceContext::~PaintDeviceContext() = default;

TSize PaintDeviceContext::GetTextExtent(const QString &text) const
{
    // Uses the same font and device metrics as doTextOut, so the extent equals the box that opaque
    // text fills.
    const QFontMetrics m(toQFont(CurrentFont()), m_device);
    return {m.horizontalAdvance(text), m.ascent() + m.descent()};
}

// Moving leaves no mark, and doLine is handed its starting point.
void PaintDeviceContext::doMoveTo(TPoint) {}

void PaintDeviceContext::doLine(TPoint from, TPoint to)
{
    const std::array<TPoint, 2> points{from, to};
    stroke(points, false);
}

void PaintDeviceContext::doPolyline(std::span<const TPoint> points)
{
    stroke(points, false);
}

void PaintDeviceContext::doPolygon(std::span<const TPoint> points)
{
    paintRegion(Region::polygon(points, GetPolyFillMode()), CurrentBrush());
    stroke(points, true);
}

void PaintDeviceContext::doRectangle(const TRect &box)
{
    const TRect r = normalized(box);
    // Without a pen GDI fills one pixel less to the right and at the bottom.
    const int shrink = CurrentPen().style == PenStyle::Null ? 1 : 0;
    paintRegion(Region::rect(r.Left, r.Top, r.Right - shrink, r.Bottom - shrink), CurrentBrush());
    // Without at least one pixel each way, Right - 1 or Bottom - 1 would fall before the opposite
    // edge.
    if (r.Right - r.Left < 1 || r.Bottom - r.Top < 1)
        return;
    // Right and Bottom are exclusive: a box from 10 to 20 has its outline on pixels 10 and 19.
    const std::array<TPoint, 4> outline{TPoint{r.Left, r.Top}, TPoint{r.Right - 1, r.Top},
                                        TPoint{r.Right - 1, r.Bottom - 1}, TPoint{r.Left, r.Bottom - 1}};
    stroke(outline, true);
}

void PaintDeviceContext::doEllipse(const TRect &box)
{
    const TRect r = normalized(box);
    const Pen &pen = CurrentPen();
    const int shrink = pen.style == PenStyle::Null ? 1 : 0;
    const Region inside = Region::ellipse(r.Left, r.Top, r.Right - shrink, r.Bottom - shrink);
    paintRegion(inside, CurrentBrush());
    if (pen.style == PenStyle::Null)
        return;
    if (pen.width <= 1) {
        // The thin outline is cut from the region just filled, so interior and edge follow the
        // same pixels.
        paintRegion(inside.border(1, 1), Brush::solid(pen.color));
        return;
    }
    m_painter.setPen(QPen(toQColor(pen.color), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.setBrush(Qt::NoBrush);
    // Runs through the centres of the outermost pixels: a box from 0 to 10 gives an ellipse from
    // 0.5 to 9.5.
    m_painter.drawEllipse(QRectF(r.Left + 0.5, r.Top + 0.5, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
}

void PaintDeviceContext::doFillRect(const TRect &rect, const Brush &brush)
{
    // Unlike doRectangle, this does not put the corners in order first.
    if (!IsRectEmpty(rect))
        paintRegion(Region::rect(rect), brush);
}

void PaintDeviceContext::doFillRgn(const Region &region, const Brush &brush)
{
    paintRegion(region, brush);
}

void PaintDeviceContext::doFrameRgn(const Region &region, const Brush &brush, int width, int height)
{
    paintRegion(region.border(width, height), brush);
}

void PaintDeviceContext::doTextOut(TPoint at, const QString &text)
{
    const QFont font = toQFont(CurrentFont());
    const QFontMetrics m(font, m_device);
    const int width = m.horizontalAdvance(text);
    const unsigned align = GetTextAlign();
    int dx = 0;
    // TA_CENTER includes the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so each serves as
    // the mask for its axis. Testing the TA_RIGHT bit alone would also catch centred text.
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -width / 2;
    else if ((align & TA_CENTER) == TA_RIGHT)
        dx = -width;
    // The baseline is relative to the reference point, with y downwards. With ascent 12 and
    // descent 4 it is 12 for TA_TOP, 0 for TA_BASELINE and -4 for TA_BOTTOM.
    int baseline = m.ascent(); // TA_TOP
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        baseline = -m.descent();

    m_painter.save();
    // Moving the origin before turning makes the text rotate about its reference point, with the
    // alignment offsets applied along the slanted line. QPainter turns clockwise for positive
    // angles, hence the minus: an escapement of 900 becomes -90 degrees.
    m_painter.translate(at.X, at.Y);
    m_painter.rotate(-CurrentFont().escapement / 10.0);
    if (GetBkMode() == BkMode::Opaque)
        m_painter.fillRect(QRect(dx, baseline - m.ascent(), width, m.ascent() + m.descent()),
                           toQColor(GetBkColor()));
    m_painter.setFont(font);
    m_painter.setPen(toQColor(GetTextColor()));
    m_painter.drawText(QPoint(dx, baseline), text);
    m_painter.restore();
}

void PaintDeviceContext::doDrawImage(TPoint at, const QImage &image)
{
    m_painter.drawImage(QPoint(at.X, at.Y), image);
}

bool PaintDeviceContext::doPlgBlt(const QImage &image, TPoint topLeft, TPoint topRight, TPoint bottomLeft)
{
    const qreal ux = topRight.X - topLeft.X, uy = topRight.Y - topLeft.Y;
    const qreal vx = bottomLeft.X - topLeft.X, vy = bottomLeft.Y - topLeft.Y;
    if (ux * vy - uy * vx == 0)
        return false; // the parallelogram has no area
    // Maps the image's top right corner to topRight and its bottom left to bottomLeft; the fourth
    // corner follows from these. An image 10 wide laid over 20 pixels gets a horizontal factor of
    // 2.
    const QTransform t(ux / image.width(), uy / image.width(), vx / image.height(), vy / image.height(),
                       topLeft.X, topLeft.Y);
    m_painter.save();
    m_painter.setTransform(t, true);
    m_painter.drawImage(QPointF(0, 0), image);
    m_painter.restore();
    return true;
}

void PaintDeviceContext::stroke(std::span<const TPoint> points, bool closed)
{
    const Pen &pen = CurrentPen();
    if (pen.style == PenStyle::Null || points.empty())
        return;
    // A closed path has one more segment, from the last point back to the first, which the modulo
    // below supplies. The check for no points above keeps the subtraction from wrapping round.
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    // What lies beyond the device is never rasterised: a segment ending near 2^31 pixels away
    // would otherwise cost billions of pixels. The margin keeps the cut ends off the device.
    const double margin = std::max(2, pen.width) + 1;
    const QRectF device(-margin, -margin, m_device->width() + 2 * margin, m_device->height() + 2 * margin);

    if (pen.width > 1) {
        // Wide pens are solid with round ends and joins, centred on the pixel centres.
        m_painter.setPen(QPen(toQColor(pen.color), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.setBrush(Qt::NoBrush);
        const QPointF centre(0.5, 0.5);
        // A path that fits is drawn as one shape. Otherwise each segment is clipped and drawn
        // alone, and the round caps fill the joins.
        if (std::all_of(points.begin(), points.end(), [&](TPoint p) { return device.contains(toPointF(p)); })) {
            QPolygonF path;
            for (const TPoint &p : points)
                path << toPointF(p) + centre;
            if (closed)
                m_painter.drawPolygon(path);
            else
                m_painter.drawPolyline(path);
            return;
        }
        for (std::size_t i = 0; i < segments; ++i) {
            const QPointF a = toPointF(points[i]), b = toPointF(points[(i + 1) % points.size()]);
            double t0 = 0, t1 = 1;
            if (clipSegment(a, b, device, t0, t1))
                m_painter.drawLine(QLineF(along(a, b, t0) + centre, along(a, b, t1) + centre));
        }
        return;
    }

    // Thin pens: each segment leaves out its last pixel; the style runs on along the path and
    // its gaps take the background colour when the background is opaque.
    const std::span<const int> runs = dashRuns(pen.style);
    const bool opaqueGaps = GetBkMode() == BkMode::Opaque;
    QVector<QPoint> on, off;
    QVector<QRect> straight;
    std::size_t run = 0;
    // Pixels still to come in the current run. It carries over from one segment to the next, so
    // the pattern does not restart at corners.
    int left = runs.empty() ? 0 : runs[0];
    const long long period = std::accumulate(runs.begin(), runs.end(), 0LL);
    // To be called once for each pixel passed, and only for a broken style: with no runs the
    // modulo would divide by zero.
    const auto advance = [&] {
        if (--left == 0) {
            run = (run + 1) % runs.size();
            left = runs[run];
        }
    };
    // The style runs on over pixels left out beyond the device as if they were drawn.
    const auto skip = [&](long long pixels) {
        // Whole periods leave the pattern unchanged, so only the remainder is stepped: 1000 pixels
        // of a dotted line, period 6, take 4 steps.
        if (!runs.empty())
            for (pixels %= period; pixels > 0; --pixels)
                advance();
    };
    // The longer axis gives the number of pixels bresenham plots, as it advances along that axis
    // on each step.
    const auto steps = [](TPoint a, TPoint b) {
        return std::max(std::llabs(static_cast<long long>(b.X) - a.X), std::llabs(static_cast<long long>(b.Y) - a.Y));
    };
    for (std::size_t i = 0; i < segments; ++i) {
        TPoint from = points[i], to = points[(i + 1) % points.size()];
        if (!device.contains(toPointF(from)) || !device.contains(toPointF(to))) {
            const QPointF a = toPointF(from), b = toPointF(to);
            double t0 = 0, t1 = 1;
            if (!clipSegment(a, b, device, t0, t1)) {
                skip(steps(from, to));
                continue;
            }
            const TPoint start = rounded(along(a, b, t0));
            skip(steps(from, start));
            from = start;
            to = rounded(along(a, b, t1));
        }
        // A solid level or upright segment is one rectangle: a construction's outline is
        // mostly such segments, hundreds of pixels each.
        if (runs.empty() && (from.X == to.X) != (from.Y == to.Y)) {
            straight.append(straightSegment(from, to));
            continue;
        }
        bresenham(from, to, [&](int x, int y) {
            if (runs.empty()) {
                on.append(QPoint(x, y));
                return;
            }
            (run % 2 == 0 ? on : off).append(QPoint(x, y));
            advance();
        });
    }
    // Pixels were gathered by colour first, so the point drawing needs at most two pens however
    // many segments there are.
    for (const QRect &rect : straight)
        m_painter.fillRect(rect, toQColor(pen.color));
    m_painter.setPen(QPen(toQColor(pen.color), 1));
    m_painter.drawPoints(on.constData(), int(on.size()));
    if (opaqueGaps && !off.isEmpty()) {
        m_painter.setPen(QPen(toQColor(GetBkColor()), 1));
        m_painter.drawPoints(off.constData(), int(off.size()));
    }
}

void PaintDeviceContext::paintRegion(const Region &region, const Brush &brush)
{
    if (brush.style == BrushStyle::Null || region.isEmpty())
        return;
    QBrush qbrush(toQColor(brush.color));
    if (brush.style == BrushStyle::Hatched) {
        QImage cell(8, 8, QImage::Format_ARGB32);
        const QRgb ink = toQColor(brush.color).rgb();
        // With a transparent background the cell keeps alpha 0 between the hatch lines, so what
        // was painted before shows through.
        const QRgb paper = GetBkMode() == BkMode::Opaque ? toQColor(GetBkColor()).rgb() : qRgba(0, 0, 0, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                cell.setPixel(x, y, hatchPixel(brush.hatch, x, y) ? ink : paper);
        qbrush = QBrush(cell);
    }
    // Pins the tiling to the device origin, so hatches of neighbouring regions line up whatever
    // their position.
    m_painter.setBrushOrigin(0, 0);
    for (const Region::Band &band : region.bands())
        for (const Region::Span &s : band.spans)
            m_painter.fillRect(QRect(s.left, band.top, s.right - s.left, band.bottom - band.top), qbrush);
}

} // namespace vh::gdi
