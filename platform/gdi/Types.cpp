#include "platform/gdi/Types.h"

namespace vh::gdi {

bool PtInRect(const TRect &rect, TPoint point)
{
    return point.X >= rect.Left && point.X < rect.Right && point.Y >= rect.Top && point.Y < rect.Bottom;
}

bool IsRectEmpty(const TRect &rect)
{
    return rect.Right <= rect.Left || rect.Bottom <= rect.Top;
}

} // namespace vh::gdi
