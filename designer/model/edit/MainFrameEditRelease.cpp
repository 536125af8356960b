// The button release of the edit tools on a frame and the bar normalisation after a drag.
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include "designer/geometry/Points.h"

// Ends a drag: the first bar to release its grab takes the event, and the sashes are asked only if
// none does. While ToolActive is set, NormaliseBars then tidies the bars. A dragged bar end has
// all openings rebuilt from the root; otherwise a release inside an opening ends there, and one
// elsewhere refits the sashes.
bool TMainFrame::MouseUpAt(int32_t x, int32_t y)
{
    if (DrawFailed)
        return false;
    Dragged = 0;

    bool taken = false;
    bool endDragged = false;
    for (TImpost *bar : Bars) {
        if (CarriesVentValve(bar) || !bar->ReleaseGrab(x, y))
            continue;
        taken = true;
        uint8_t &part = bar->Pointer.GrabPart;
        if (part == 5 || part == 6) {
            // The part is cleared at once, so that the next release does not count as another end
            // drag.
            part = 0;
            endDragged = true;
        }
        break;
    }
    if (!taken)
        for (TMainFrame *sash : Sashes)
            if (sash->MouseUpAt(x, y))
                break;

    if (!ToolActive)
        return false;
    NormaliseBars();

    TMainFrame *root = GetRootFrame(this);
    if (endDragged) {
        for (TMainFrame *sash : Sashes)
            sash->FitSashToPlane();
        root->RebuildAllPlanes();
        if (!InsertedBar)
            root->BuildSizeLines(0);
        if (TDesignWindow *window = root->GetActiveForm())
            window->RedrawConstruction();
        return true;
    }
    for (const TPlane *plane : Planes)
        if (plane->PointInside(x, y))
            return true;
    for (TMainFrame *sash : Sashes)
        sash->FitSashToPlane();
    if (taken && !InsertedBar)
        root->BuildSizeLines(0);
    return taken;
}

// Runs in separate passes, so that each step finds all bars finished with the one before.
void TMainFrame::NormaliseBars()
{
    for (TImpost *bar : Bars)
        bar->RecalcOutlineOrtho();
    for (TImpost *bar : Bars) {
        if (bar->Kind != TBarKind::Impost)
            continue;
        // The neighbours are found before the move, which relies on up-to-date links.
        bar->FindNeighbours();
        // Laid again on its own middle, so that the bars attached to it follow.
        const TGeoPoint middle = bar->IsArc() && bar->be ? bar->be->Middle : PntMidpoint(bar->b, bar->e);
        bar->MoveTo(middle, true, false);
    }
    for (TImpost *bar : Bars)
        bar->CheckGeometry();
    for (TImpost *bar : Bars)
        bar->SetAxis(bar->b, bar->e);
}
