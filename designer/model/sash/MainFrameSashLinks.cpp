// The ties between the contour bars of a sash and the bars of the parent frame they lie on.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

// Matches each edge of a sash's outline to the frame bar it lies on and records the tie on both
// sides, then descends so that sashes within sashes are tied to the bars of their own parent.
void TMainFrame::LinkSashesToBars()
{
    for (TMainFrame *sash : Sashes)
        LinkSashToBars(sash);
}

void TMainFrame::LinkSashToBars(TMainFrame *sash)
{
    const QList<TPlaneVertex> vertices = sash->OwnPlane ? sash->OwnPlane->Vertices : QList<TPlaneVertex>{};
    if (vertices.size() < 3)
        return;
    for (qsizetype i = 0; i < vertices.size(); ++i) {
        const TGeoPoint *p1 = vertices[i].Corner;
        const TGeoPoint *p2 = vertices[(i + 1) % vertices.size()].Corner;
        if (!p1 || !p2 || i >= sash->Bars.size())
            continue;
        TImpost *parent = FindBarBySegment(*p1, *p2);
        if (!parent)
            continue;
        const int32_t nearest = sash->FindNearestBar(*p1, *p2);
        // With no nearest bar found, the edge index serves as the bar index, which is why edges
        // past the end of Bars are skipped above.
        TImpost *sashBar = sash->Bars[nearest == -1 ? i : nearest];
        if (parent->SashBars.contains(sashBar))
            RemoveSameEndBars(parent->SashBars, sashBar);
        parent->SashBars.append(sashBar);
        sashBar->ParentBars = {parent};
    }
    sash->LinkSashesToBars();
}
