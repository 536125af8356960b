#include "platform/gdi/DeviceContext.h"

#include <utility>

namespace vh::gdi {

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

void DeviceContext::SaveDC()
{
    m_saved.push_back(m_state);
}

bool DeviceContext::RestoreDC()
{
    if (m_saved.empty())
        return false;
    m_state = std::move(m_saved.back());
    m_saved.pop_back();
    return true;
}

bool DeviceContext::MoveTo(int x, int y, TPoint *previous)
{
    if (previous)
        *previous = m_state.position;
    m_state.position = {x, y};
    doMoveTo(m_state.position);
    return true;
}

bool DeviceContext::LineTo(int x, int y)
{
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
    if (points.size() < 2)
        return false;
    doPolygon(points);
    return true;
}

bool DeviceContext::Rectangle(int left, int top, int right, int bottom)
{
    doRectangle({left, top, right, bottom});
    return true;
}

bool DeviceContext::Ellipse(int left, int top, int right, int bottom)
{
    doEllipse({left, top, right, bottom});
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
    return doPlgBlt(image, topLeft, topRight, bottomLeft);
}

} // namespace vh::gdi
