// The free opening under a point, through the frame and its sashes.
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

TPlane *FindFreePlaneAt(const TMainFrame *frame, int x, int y)
{
    for (TPlane *plane : frame->Planes)
        if (frame->IsPlaneFreeOfSashes(plane) && plane->PointInside(x, y))
            return plane;
    for (const TMainFrame *sash : frame->Sashes)
        if (TPlane *plane = FindFreePlaneAt(sash, x, y))
            return plane;
    return nullptr;
}
