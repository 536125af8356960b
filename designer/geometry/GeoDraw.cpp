/*
 * Turns extended coordinates into device pixels for moving the pen and drawing lines, and grows
 * integer rectangles around points. The drawing calls test for finite values before pixel()
 * converts them, because clamping does not remove a NaN. Drawing rounds while rectangle growth
 * truncates, so the two can place one coordinate a pixel apart.
 */
#include "designer/geometry/GeoDraw.h"

#include "designer/geometry/FloatFault.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {
// The nearest pixel of a finite coordinate, halves to even, held to the 32-bit range.
int pixel(Extended v)
{
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // Clamped before the cast, since converting a double outside the int range is undefined; 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int>(vh::text::roundHalfEven(std::clamp(static_cast<double>(v), lo, hi)));
}

// Truncated toward zero; beyond the int32 range the nearest end of it.
int32_t TruncCoord(Extended v)
{
    constexpr Extended low = std::numeric_limits<int32_t>::min();
    constexpr Extended high = std::numeric_limits<int32_t>::max();
    if (std::isnan(v))
        return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(v), low, high));
}
} // namespace

bool MoveToInt(vh::gdi::DeviceContext &dc, int x, int y, vh::gdi::TPoint *previous)
{
    return dc.MoveTo(x, y, previous);
}

bool LineToInt(vh::gdi::DeviceContext &dc, int x, int y) { return dc.LineTo(x, y); }

bool GeoMoveTo(vh::gdi::DeviceContext &dc, Extended x, Extended y, vh::gdi::TPoint *previous)
{
    if (!GeoAllFinite(x, y))
        return false;
    return dc.MoveTo(pixel(x), pixel(y), previous);
}

bool GeoLineTo(vh::gdi::DeviceContext &dc, Extended x, Extended y)
{
    return GeoAllFinite(x, y) && dc.LineTo(pixel(x), pixel(y));
}

void DrawLineInt(vh::gdi::DeviceContext &dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void GeoDrawSegment(vh::gdi::DeviceContext &dc, TGeoPoint p1, TGeoPoint p2)
{
    // Both ends are tested before the pen moves, so a rejected segment leaves the current position
    // alone.
    if (!GeoAllFinite(p1, p2))
        return;
    GeoMoveTo(dc, p1.X, p1.Y);
    GeoLineTo(dc, p2.X, p2.Y);
}

void ExtendRectToPoint(vh::gdi::TRect &r, Extended x, Extended y)
{
    // The edges must be in order before the comparisons: with Left 10, Right 2 and x = 5 both
    // would become 5, losing the old extent.
    if (r.Left > r.Right)
        std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom)
        std::swap(r.Top, r.Bottom);
    if (x < r.Left)
        r.Left = TruncCoord(x);
    if (x > r.Right)
        r.Right = TruncCoord(x);
    if (y < r.Top)
        r.Top = TruncCoord(y);
    if (y > r.Bottom)
        r.Bottom = TruncCoord(y);
}
