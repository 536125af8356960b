// The tree's sashes, openings, bars and hardware systems, as the profile-system conditions read them.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

// Walks the frame tree from the frame it is called on down through its sashes, appending to the
// caller's list. Nothing clears the list first, so the results of several calls add up.
void TMainFrame::CollectAllSashes(QList<TMainFrame *> &list) const
{
    for (TMainFrame *sash : Sashes) {
        if (!list.contains(sash))
            list.append(sash);
        sash->CollectAllSashes(list);
    }
}

void TMainFrame::CollectPlainPlanes(QList<TPlane *> &list) const
{
    for (TPlane *plane : Planes)
        if (!IsPlaneOccupied(plane))
            list.append(plane);
    for (const TMainFrame *sash : Sashes)
        sash->CollectPlainPlanes(list);
}

void TMainFrame::CollectBarsOfKind(QList<TImpost *> &list, TBarKind kind) const
{
    for (TImpost *bar : Bars)
        if (bar->Kind == kind)
            list.append(bar);
    for (const TMainFrame *sash : Sashes)
        sash->CollectBarsOfKind(list, kind);
}

// The called frame's own FurSysId is left out, and two sashes with the same id give it twice.
void TMainFrame::CollectFurnitureSystems(QList<int32_t> &list) const
{
    for (const TMainFrame *sash : Sashes) {
        list.append(sash->FurSysId);
        sash->CollectFurnitureSystems(list);
    }
}
