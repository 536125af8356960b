/*
 * Keeps a list of drawing calls in place of painting them. Each drawing hook goes through record,
 * which appends an entry with its integer arguments and a copy of the current state; the hook then
 * adds what does not fit into integers, such as text, brush, region or image. The queries read the
 * list back in drawing order.
 */
#include "platform/gdi/RecordingDeviceContext.h"

#include <cstdlib>

namespace vh::gdi {

namespace {

std::vector<int> flatten(std::span<const TPoint> points)
{
    std::vector<int> args;
    args.reserve(points.size() * 2);
    for (const TPoint &p : points) {
        args.push_back(p.X);
        args.push_back(p.Y);
    }
    return args;
}

} // namespace

QString RecordedCall::toString() const
{
    QStringList parts;
    for (int a : args)
        parts << QString::number(a);
    // A TextOut shows its quotes even for a null string, while other calls without text show none.
    // Brush, region, image and state are left out of the result.
    if (!text.isNull() || name == QLatin1String("TextOut"))
        parts << QLatin1Char('"') + text + QLatin1Char('"');
    return name + QLatin1Char('(') + parts.join(QLatin1String(", ")) + QLatin1Char(')');
}

TSize RecordingDeviceContext::GetTextExtent(const QString &text) const
{
    const int height = CurrentFont().height;
    // The division drops the remainder: a height of -11 gives a cell of 11 and characters 5 wide,
    // so "abc" measures 15 by 11.
    const int cell = height == 0 ? 16 : std::abs(height);
    return {int(text.size()) * (cell / 2), cell};
}

std::vector<const RecordedCall *> RecordingDeviceContext::callsNamed(const QString &name) const
{
    // The pointers lead into m_calls and hold only until the next recorded call or clear().
    std::vector<const RecordedCall *> out;
    for (const RecordedCall &c : m_calls)
        if (c.name == name)
            out.push_back(&c);
    return out;
}

QStringList RecordingDeviceContext::callTexts() const
{
    QStringList texts;
    for (const RecordedCall &call : m_calls)
        texts << call.toString();
    return texts;
}

RecordedCall &RecordingDeviceContext::record(const char *name, std::vector<int> args)
{
    RecordedCall call;
    call.name = QLatin1String(name);
    call.args = std::move(args);
    // Copied now, so later changes of pen or font do not alter this entry.
    call.state = State();
    m_calls.push_back(std::move(call));
    // Use the reference before recording again, as growth of the vector may move the entries.
    return m_calls.back();
}

void RecordingDeviceContext::doMoveTo(TPoint to)
{
    record("MoveTo", {to.X, to.Y});
}

void RecordingDeviceContext::doLine(TPoint, TPoint to)
{
    // Only the end point is kept, as in the GDI call of that name.
    record("LineTo", {to.X, to.Y});
}

void RecordingDeviceContext::doPolyline(std::span<const TPoint> points)
{
    record("Polyline", flatten(points));
}

void RecordingDeviceContext::doPolygon(std::span<const TPoint> points)
{
    record("Polygon", flatten(points));
}

void RecordingDeviceContext::doRectangle(const TRect &box)
{
    record("Rectangle", {box.Left, box.Top, box.Right, box.Bottom});
}

void RecordingDeviceContext::doEllipse(const TRect &box)
{
    record("Ellipse", {box.Left, box.Top, box.Right, box.Bottom});
}

void RecordingDeviceContext::doArc(const TRect &box, TPoint start, TPoint end)
{
    record("Arc", {box.Left, box.Top, box.Right, box.Bottom, start.X, start.Y, end.X, end.Y});
}

void RecordingDeviceContext::doFillRect(const TRect &rect, const Brush &brush)
{
    // The brush passed in is stored separately because it need not be the one in the recorded
    // state.
    record("FillRect", {rect.Left, rect.Top, rect.Right, rect.Bottom}).brush = brush;
}

void RecordingDeviceContext::doFillRgn(const Region &region, const Brush &brush)
{
    RecordedCall &call = record("FillRgn", {});
    call.region = region;
    call.brush = brush;
}

void RecordingDeviceContext::doFrameRect(const TRect &rect, const Brush &brush)
{
    record("FrameRect", {rect.Left, rect.Top, rect.Right, rect.Bottom}).brush = brush;
}

void RecordingDeviceContext::doFrameRgn(const Region &region, const Brush &brush, int width, int height)
{
    RecordedCall &call = record("FrameRgn", {width, height});
    call.region = region;
    call.brush = brush;
}

void RecordingDeviceContext::doTextOut(TPoint at, const QString &text)
{
    record("TextOut", {at.X, at.Y}).text = text;
}

void RecordingDeviceContext::doDrawImage(TPoint at, const QImage &image)
{
    record("DrawImage", {at.X, at.Y}).image = image;
}

bool RecordingDeviceContext::doPlgBlt(const QImage &image, TPoint topLeft, TPoint topRight, TPoint bottomLeft)
{
    record("PlgBlt", {topLeft.X, topLeft.Y, topRight.X, topRight.Y, bottomLeft.X, bottomLeft.Y}).image = image;
    // Succeeds for any corners, including a flat parallelogram that PaintDeviceContext refuses.
    return true;
}

} // namespace vh::gdi
