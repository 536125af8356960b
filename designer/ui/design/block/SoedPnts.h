#pragma once
#include "designer/ui/design/commands/InAngleImpost.h"

class TBlockManager;
namespace vh::gdi {
class DeviceContext;
}

// A handle of the connector tool on a point of the block's layout grid; it owns its point.
class TSoedPnts final : public TIAPnt {
public:
    TSoedPnts(TGeoPoint point, TBlockManager *block);
    void SetBlockManager(TBlockManager *block) { Block = block; }
    // Picks the handle's point (nothing without a block manager).
    void MouseDown() override;
    // The pointer is over it: its point, cut to whole units, is the block's pointer.
    void MouseMove() override;
    // The 6 × 6 square around the point: red when selected, else black for the pivot, yellow when
    // hovered, blue otherwise.
    void PaintOnDC(vh::gdi::DeviceContext &dc) const;

    TBlockManager *Block;

private:
    TGeoPoint m_point;
};
