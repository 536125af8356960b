// The rebate lengths of a sash that its hardware is chosen by: its width, and the shorter of its
// handle and hinge sides.
#include "designer/model/frame/MainFrame.h"

#include <algorithm>
#include <cmath>

int32_t TMainFrame::GetRebateLength()
{
    TSashExtents extents;
    GetExtents(extents, 2);
    return static_cast<int32_t>(std::nearbyint(extents.Bottom));
}

int32_t TMainFrame::GetMinRebateLength()
{
    TSashExtents extents;
    GetExtents(extents, 2);
    // A sash without a handle side measures its height on the hinge side.
    const double handleSide = extents.HandleSide == 0 ? extents.HingeSide : extents.HandleSide;
    return static_cast<int32_t>(std::nearbyint(std::min(handleSide, extents.HingeSide)));
}
