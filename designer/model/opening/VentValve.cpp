#include "designer/model/opening/VentValve.h"

#include "platform/gdi/DeviceContext.h"

bool TVentValve::HitTest(int32_t x, int32_t y, uint8_t mode)
{
    const bool inside = vh::gdi::PtInRect(Rect, {x, y});
    if (inside)
        Selected = !Selected;
    return mode == 1 && inside;
}

void TVentValve::Draw(vh::gdi::DeviceContext &dc) const { dc.Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
