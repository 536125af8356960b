// Recomputing the bar geometry of a frame tree after an edit, and the axes of its frame bars
// from the contour.
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

// Recomputes the bars of a frame tree after an edit. RecalcBars handles the sashes first, then
// runs its own bars through separate passes, so that each step finds the one before it finished
// for all bars. Openings are rebuilt from the finished bars, and only then are the sashes fitted.
void TMainFrame::RecalcBars()
{
    for (TMainFrame *sash : Sashes)
        sash->RecalcBars();
    for (TImpost *bar : Bars)
        bar->RecalcOutlineOrtho();
    for (TImpost *bar : Bars)
        if (bar->Kind == TBarKind::Impost)
            bar->MoveTo(PntMidpoint(bar->b, bar->e), false, false);
    for (TImpost *bar : Bars)
        bar->SetAxis(bar->b, bar->e);
    for (TImpost *bar : Bars)
        bar->RecalcArcChain();
    for (TImpost *bar : Bars)
        if (bar->Kind == TBarKind::Impost)
            bar->Move();
    RebuildPlanes();
    for (TMainFrame *sash : Sashes)
        sash->FitSashToPlane();
}

// Type 0 takes every frame bar, type 1 those with a non-impost neighbour at either end, type 2
// those with an impost there. A missing neighbour matches neither.
void TMainFrame::UpdateFrameBarJoints(int type)
{
    const auto isImpost = [](const TImpost *nb) { return nb && nb->Kind == TBarKind::Impost; };
    const auto isOther = [](const TImpost *nb) { return nb && nb->Kind != TBarKind::Impost; };
    for (TImpost *bar : Bars) {
        if (bar->Kind != TBarKind::FrameBar)
            continue;
        const TImpost *nbB = bar->Links.NeighbourB, *nbE = bar->Links.NeighbourE;
        if (type == 0 || (type == 1 && (isOther(nbB) || isOther(nbE))) ||
            (type == 2 && (isImpost(nbB) || isImpost(nbE))))
            bar->AxisFromContour();
    }
}

void TMainFrame::UpdateBarOutlines()
{
    for (TImpost *bar : Bars)
        bar->SetAxis(bar->b, bar->e);
    for (TMainFrame *sash : Sashes)
        sash->UpdateBarOutlines();
}
