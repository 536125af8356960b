// The side of an opening under the pointer, highlighted while the pointer moves over a wooden
// frame.
#include "designer/model/DesignWindow.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WFrame.h"

// Offers the pointer position to this frame, then depth-first to its wooden sashes, and returns
// the frame that claims it; the first sash with a hit ends the search. Without one, a point inside
// a sash's own opening still claims this frame, but with no highlight. Only then are the frame's
// openings tried for a side, and after them its outer planes.
TMainFrame *TWFrame::HoverAt(int32_t x, int32_t y)
{
    TMainFrame *own = MouseMoveAt(x, y);
    if (HoverPlane) {
        // Membership is tested first: once drop is true, the || below skips the call through
        // HoverPlane, so a plane no longer in Planes is not dereferenced.
        bool drop = !Planes.contains(HoverPlane);
        for (const TMainFrame *sash : Sashes)
            drop = drop || (sash->OwnPlane && HoverPlane->SharesVertices(sash->OwnPlane.get()));
        if (drop)
            HoverPlane = nullptr;
    }
    for (TMainFrame *sash : Sashes)
        if (TWFrame *wood = AsWoodenFrame(sash))
            if (TMainFrame *hit = wood->HoverAt(x, y))
                return hit;
    for (const TMainFrame *sash : Sashes)
        if (sash->OwnPlane && sash->OwnPlane->PointInside(x, y))
            return this;
    for (TPlane *plane : Planes) {
        if (!CreateContourRegion(plane).contains(x, y))
            continue;
        const qsizetype side = plane->SideAt(x, y);
        if (side < 0)
            break;
        if (OwnerForm) {
            if (HoverPlane && HoverPlane != plane)
                OwnerForm->DrawOpeningHover(HoverPlane, -1);
            else if (HoverPlane == plane && HoverSide != side)
                OwnerForm->DrawOpeningHover(plane, -1);
            OwnerForm->DrawOpeningHover(plane, side);
        }
        HoverPlane = plane;
        HoverSide = static_cast<int32_t>(side);
        return this;
    }
    for (const TPlane *outer : OuterPlanes)
        if (outer->PointInside(x, y))
            return this;
    return own;
}
