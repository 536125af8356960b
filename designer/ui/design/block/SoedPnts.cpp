/*
 * Passes presses and pointer positions on to the block manager and paints the handle in the colour
 * of its state.
 */
#include "designer/ui/design/block/SoedPnts.h"

#include "designer/ui/design/block/BlockManager.h"
#include "platform/gdi/DeviceContext.h"

// The base is constructed before m_point, so at that moment the address it receives points to a
// value not yet set.
TSoedPnts::TSoedPnts(TGeoPoint point, TBlockManager *block) : TIAPnt(&m_point, nullptr), Block(block), m_point(point) {}

void TSoedPnts::MouseDown()
{
    if (Block)
        Block->PickHandle(this);
}

void TSoedPnts::MouseMove()
{
    Hovered = 1;
    if (Block) {
        Block->PointerX = int32_t(m_point.X);
        Block->PointerY = int32_t(m_point.Y);
    }
}

void TSoedPnts::PaintOnDC(vh::gdi::DeviceContext &dc) const
{
    using vh::gdi::RGB;
    const vh::gdi::Color color = Selected  ? RGB(255, 0, 0)
                                 : Pivot   ? RGB(0, 0, 0)
                                 : Hovered ? RGB(255, 255, 0)
                                           : RGB(0, 0, 255);
    const QRect box = Rect();
    // QRect::right() is left + width - 1, so the exclusive edges are computed from width and
    // height.
    dc.FillRect({box.left(), box.top(), box.left() + box.width(), box.top() + box.height()},
                vh::gdi::Brush::solid(color));
}
