/*
 * Keeps the drawing state and hands each drawing call to a do... primitive, which a derived
 * context implements. The public methods check their arguments and update the state first, so a
 * primitive reads the current pen, brush and modes through the getters. Arcs and rectangle frames
 * have default primitives here, built on doPolyline and doFrameRgn, which a derived class may
 * override.
 */
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace vh::gdi {

// std::exchange stores the new pen and returns the old one by value, so a caller can keep the
// result and select it again when done. The other selectors and setters below work the same way.
Pen DeviceContext::SelectPen(const Pen &pen)
{
    return std::exchange(m_state.pen, pen);
}

Brush DeviceContext::SelectBrush(const Brush &brush)
{
    return std::exchange(m_state.brush, brush);
}

Font DeviceContext::SelectFont(const Font &font)
{
    return std::exchange(m_state.font, font);
}

unsigned DeviceContext::SetTextAlign(unsigned align)
{
    return std::exchange(m_state.textAlign, align);
}

BkMode DeviceContext::SetBkMode(BkMode mode)
{
    return std::exchange(m_state.bkMode, mode);
}

Color DeviceContext::SetBkColor(Color color)
{
    return std::exchange(m_state.bkColor, color);
}

Color DeviceContext::SetTextColor(Color color)
{
    return std::exchange(m_state.textColor, color);
}

FillMode DeviceContext::SetPolyFillMode(FillMode mode)
{
    return std::exchange(m_state.polyFillMode, mode);
}

ArcDirection DeviceContext::SetArcDirection(ArcDirection direction)
{
    return std::exchange(m_state.arcDirection, direction);
}

// Pushes a copy and leaves the current state as it is. Calls may be nested: RestoreDC takes back
// the latest copy first.
void DeviceContext::SaveDC()
{
    m_saved.push_back(m_state);
}

bool DeviceContext::RestoreDC()
{
    // With nothing saved the current state stays unchanged; back() on an empty vector would be
    // undefined.
    if (m_saved.empty())
        return false;
    m_state = std::move(m_saved.back());
    m_saved.pop_back();
    return true;
}

bool DeviceContext::MoveTo(int x, int y, TPoint *previous)
{
    // The old position is handed out before it is overwritten.
    if (previous)
        *previous = m_state.position;
    m_state.position = {x, y};
    doMoveTo(m_state.position);
    return true;
}

bool DeviceContext::LineTo(int x, int y)
{
    // The position has already moved when doLine runs, so the primitive gets the starting point as
    // an argument.
    const TPoint from = std::exchange(m_state.position, TPoint{x, y});
    doLine(from, m_state.position);
    return true;
}

bool DeviceContext::Polyline(std::span<const TPoint> points)
{
    if (points.size() < 2)
        return false;
    doPolyline(points);
    return true;
}

bool DeviceContext::Polygon(std::span<const TPoint> points)
{
    // Two points are enough here as well, though they enclose no area.
    if (points.size() < 2)
        return false;
    doPolygon(points);
    return true;
}

bool DeviceContext::Rectangle(int left, int top, int right, int bottom)
{
    // The edges are passed on as given, so left may be greater than right; putting them in order
    // is up to the primitive, as doArc does for itself.
    doRectangle({left, top, right, bottom});
    return true;
}

bool DeviceContext::Ellipse(int left, int top, int right, int bottom)
{
    doEllipse({left, top, right, bottom});
    return true;
}

bool DeviceContext::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    doArc({left, top, right, bottom}, {xStart, yStart}, {xEnd, yEnd});
    return true;
}

bool DeviceContext::FillRect(const TRect &rect, const Brush &brush)
{
    doFillRect(rect, brush);
    return true;
}

bool DeviceContext::FillRgn(const Region &region, const Brush &brush)
{
    doFillRgn(region, brush);
    return true;
}

bool DeviceContext::FrameRect(const TRect &rect, const Brush &brush)
{
    if (IsRectEmpty(rect))
        return false;
    doFrameRect(rect, brush);
    return true;
}

bool DeviceContext::FrameRgn(const Region &region, const Brush &brush, int width, int height)
{
    if (width < 1 || height < 1)
        return false;
    doFrameRgn(region, brush, width, height);
    return true;
}

bool DeviceContext::TextOut(int x, int y, const QString &text)
{
    doTextOut({x, y}, text);
    return true;
}

bool DeviceContext::DrawImage(int x, int y, const QImage &image)
{
    if (image.isNull())
        return false;
    doDrawImage({x, y}, image);
    return true;
}

bool DeviceContext::PlgBlt(const QImage &image, TPoint topLeft, TPoint topRight, TPoint bottomLeft)
{
    if (image.isNull())
        return false;
    // The primitive's own result is returned here, so false can also come from the derived
    // context.
    return doPlgBlt(image, topLeft, topRight, bottomLeft);
}

namespace {

// Rounded and held to the 32-bit range: a box near the ends of that range has points beyond it.
int roundedInt(double v)
{
    // The clamp has to come before the rounding, since long may have just 32 bits and lround gives
    // no defined result beyond it. 2147483648.0 thus becomes 2147483647.
    return int(std::lround(std::clamp(v, double(std::numeric_limits<int>::min()),
                                      double(std::numeric_limits<int>::max()))));
}

} // namespace

// Walks the ellipse from the start angle in equal steps of angle and draws the points as one
// polyline. The right and bottom edges are left out: a box from 0 to 11 has its centre at 5 and a
// radius of 5, so the outline covers 0 to 10.
void DeviceContext::doArc(const TRect &box, TPoint start, TPoint end)
{
    // In doubles: the sums and spans of coordinates near 2^31 overflow an int.
    const double left = std::min(box.Left, box.Right), top = std::min(box.Top, box.Bottom);
    const double right = std::max(box.Left, box.Right), bottom = std::max(box.Top, box.Bottom);
    const double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
    const double rx = (right - left - 1) / 2.0, ry = (bottom - top - 1) / 2.0;
    // A box without width or height gives a radius of -0.5 and draws nothing; one pixel of width
    // gives radius 0 and is still drawn.
    if (rx < 0 || ry < 0)
        return;
    // Angles counter-clockwise on the screen, whose y axis points down.
    const double a0 = std::atan2(cy - start.Y, start.X - cx);
    // Just the direction from the centre counts, so the start and end points need not lie on the
    // ellipse.
    const double a1 = std::atan2(cy - end.Y, end.X - cx);
    constexpr double fullTurn = 2 * 3.14159265358979323846;
    const bool clockwise = GetArcDirection() == ArcDirection::Clockwise;
    double sweep = clockwise ? a0 - a1 : a1 - a0;
    // The difference of two atan2 angles can be negative or zero. Counter-clockwise from 90 to 0
    // degrees gives -90, which becomes 270; equal rays give 0, which becomes a full turn.
    while (sweep <= 0)
        sweep += fullTurn;
    // The sweep times the larger radius bounds the arc's length, and half of it makes steps of
    // about two pixels: a full circle of radius 100 gets 314. The limits keep small arcs round and
    // the point count bounded.
    const int steps = int(std::clamp(sweep * std::max(rx, ry) / 2, 8.0, 4096.0));
    std::vector<TPoint> points;
    points.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + (clockwise ? -sweep : sweep) * i / steps;
        const TPoint p{roundedInt(cx + rx * std::cos(a)), roundedInt(cy - ry * std::sin(a))};
        // On small ellipses neighbouring steps can round to the same pixel; repeats are dropped so
        // that no segment has zero length.
        if (points.empty() || !(points.back() == p))
            points.push_back(p);
    }
    // An arc that shrinks to one pixel gets a second point to its right, because a polyline leaves
    // out its last pixel and needs two points. The addition is done in double so that it cannot
    // overflow an int.
    if (points.size() == 1)
        points.push_back({roundedInt(points[0].X + 1.0), points[0].Y});
    // The primitive is called directly, and the current position is not touched.
    doPolyline(points);
}

// A frame is the one-pixel border of the rectangle taken as a region, so implementing doFrameRgn
// is enough to get both.
void DeviceContext::doFrameRect(const TRect &rect, const Brush &brush) { doFrameRgn(Region::rect(rect), brush, 1, 1); }

} // namespace vh::gdi
