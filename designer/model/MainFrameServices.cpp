// Frame-model operations that the bars, the dimension lines and the constructors call. The
// contour joints of frame bars, the dimension layout, the bead choice, the hardware choice and the
// rebate lengths of the frame model are not part of the construction core yet: until they are,
// these leave the frame as it is.
#include "designer/model/MainFrame.h"

#include "designer/model/Plane.h"

#include <vector>

std::vector<TOffsetSide> TMainFrame::BuildOffsetContour(TPlane *, int32_t &orientation)
{
    orientation = 0;
    return {};
}

void TMainFrame::UpdateFrameBarJoints(int) {}

void TMainFrame::RecalcBars() {}

void TMainFrame::BuildSizeLines(int) {}

bool TMainFrame::SelectBeadForGlass(TGlassDescr &) { return false; }

bool TMainFrame::BuildFurniture(bool, bool, double, bool) { return false; }

int32_t TMainFrame::GetMinRebateLength() { return 0; }

int32_t TMainFrame::GetRebateLength() { return 0; }

bool TMainFrame::HasOverlappingPlanes() const
{
    std::vector<vh::gdi::Region> regions;
    for (const TPlane *plane : Planes)
        regions.push_back(plane->GetVertexRegion());
    for (size_t i = 0; i < regions.size(); ++i)
        for (size_t j = i + 1; j < regions.size(); ++j)
            if (!regions[i].intersected(regions[j]).isEmpty())
                return true;
    return false;
}
