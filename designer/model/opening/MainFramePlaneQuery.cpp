// Which openings of a frame hold sashes, and which one is selected.
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

// OwnPlane is a detached copy, so the match is by two shared corners and not by pointer. Sashes
// nested deeper are not looked at.
bool TMainFrame::IsPlaneOccupied(const TPlane *plane) const
{
    for (const TMainFrame *sash : Sashes)
        if (sash->OwnPlane && sash->OwnPlane->SharesVertices(plane))
            return true;
    return false;
}

// Unlike IsPlaneOccupied, this also descends into the sashes of sashes.
bool TMainFrame::IsPlaneFreeOfSashes(const TPlane *plane) const
{
    for (const TMainFrame *sash : Sashes)
        if ((sash->OwnPlane && sash->OwnPlane->SharesVertices(plane)) || !sash->IsPlaneFreeOfSashes(plane))
            return false;
    return true;
}

// Depth first: a selection inside a sash wins over one in this frame's own openings.
TPlane *TMainFrame::GetSelectedPlane() const
{
    for (const TMainFrame *sash : Sashes)
        if (TPlane *plane = sash->GetSelectedPlane())
            return plane;
    return GetOwnSelectedPlane();
}

TPlane *TMainFrame::GetOwnSelectedPlane() const
{
    for (TPlane *plane : Planes)
        if (plane->Selected)
            return plane;
    return nullptr;
}
