// What the bars of a construction picture ask of their frame: their numbers, the outer openings
// and the points their detail pictures start from.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

int32_t TMainFrame::GetImpostNumber(const TImpost *bar, int32_t &counter) const
{
    for (const TImpost *x : NumberingBars()) {
        if (!IsNumberedBar(*x))
            continue;
        if (x == bar)
            return counter;
        ++counter;
    }
    for (const TMainFrame *sash : Sashes) {
        const int32_t number = sash->GetImpostNumber(bar, counter);
        if (number != -1)
            return number;
    }
    return -1;
}

TPlane *TMainFrame::FindOuterPlaneAt(int x, int y) const
{
    for (TPlane *plane : OuterPlanes)
        if (plane->PointInside(x, y))
            return plane;
    for (const TMainFrame *sash : Sashes)
        if (TPlane *plane = sash->FindOuterPlaneAt(x, y))
            return plane;
    return nullptr;
}

void TMainFrame::BuildDetailRefPoints()
{
    const QList<TImpost *> bars = NumberingBars();
    DetailRefPoints.clear();
    DetailRefPoints.resize(static_cast<size_t>(bars.size()));
    // In bar order: a bar's point may follow from the points of the bars before it.
    for (qsizetype i = 0; i < bars.size(); ++i)
        DetailRefPoints[static_cast<size_t>(i)] = std::make_unique<TGeoPoint>(DetailRefPointOf(bars[i]));
    for (TMainFrame *sash : Sashes)
        sash->BuildDetailRefPoints();
}

const TGeoPoint *TMainFrame::GetDetailRefPoint(const TImpost *bar) const
{
    const qsizetype i = NumberingBars().indexOf(bar);
    if (i < 0 || static_cast<size_t>(i) >= DetailRefPoints.size())
        return nullptr;
    return DetailRefPoints[static_cast<size_t>(i)].get();
}

TGeoPoint TMainFrame::DetailRefPointOf(TImpost *bar) const
{
    // Bars joined by a bar across them start from the same side of it.
    for (const TImpost *across : bar->Links.Abutting) {
        if (across == bar->Links.NeighbourB || across == bar->Links.NeighbourE)
            continue;
        const TImpost *beyond = across->OtherNeighbour(bar);
        const TGeoPoint *ref = beyond ? GetDetailRefPoint(beyond) : nullptr;
        if (ref)
            return bar->GetEndExtent(across->SideOfAxis(bar->b) == across->SideOfAxis(*ref));
    }
    if (bar->PosFlags & 0x20)
        return bar->GetEndExtent(bar->b.X <= bar->e.X);
    if (bar->PosFlags & 0x10)
        return bar->GetEndExtent(bar->b.Y >= bar->e.Y);
    return bar->GetEndExtent(true);
}
