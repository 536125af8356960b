// The opening of a frame tree that a side piece of a bar bounds.
#include "designer/model/frame/MainFrame.h"

#include "designer/model/opening/Plane.h"

TPlane *TMainFrame::FindPlaneBySegment(TGeoPoint p1, TGeoPoint p2) const
{
    for (TPlane *plane : Planes)
        if (plane->SideContainsPoints(p1, p2))
            return plane;
    for (const TMainFrame *sash : Sashes)
        if (TPlane *plane = sash->FindPlaneBySegment(p1, p2))
            return plane;
    return nullptr;
}
