/*
 * Tests and joins rectangles with exclusive right and bottom edges; zero or reversed extents count
 * as empty, and UnionRect sorts those out first so their corners cannot stretch the result.
 */
#include "platform/gdi/Types.h"

#include <algorithm>

namespace vh::gdi {

bool PtInRect(const TRect &rect, TPoint point)
{
    return point.X >= rect.Left && point.X < rect.Right && point.Y >= rect.Top && point.Y < rect.Bottom;
}

bool IsRectEmpty(const TRect &rect)
{
    return rect.Right <= rect.Left || rect.Bottom <= rect.Top;
}

TRect UnionRect(const TRect &a, const TRect &b)
{
    if (IsRectEmpty(a))
        return IsRectEmpty(b) ? TRect{} : b;
    if (IsRectEmpty(b))
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

} // namespace vh::gdi
