// The selection marks of openings and the edit tool of a frame tree, as the sash edits use them,
// and the reset of the frame bars' joints after a sash came or went.
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

void TMainFrame::SetEditMode(TToolMode mode)
{
    ToolActive = 0;
    if (!ParentFrame && mode == TToolMode::None)
        if (TDesignWindow *window = GetActiveForm())
            window->ReleaseTransformButtons();
    // The bar being inserted goes with its tool.
    DropInsertedBar();
    EditMode = mode;
    PrevEditMode = mode;
    if (mode != TToolMode::Insert) {
        for (TPlane *plane : Planes)
            if (plane->Selected) {
                plane->Selected = 0;
                break;
            }
        if (TDesignWindow *window = GetActiveForm())
            window->UpdateSashButtons(nullptr);
    }
    if (mode == TToolMode::Move || mode == TToolMode::Rotate || mode == TToolMode::RotateByAngle) {
        DisplayFlags |= 1;
        ToolActive = 1;
    }
    for (TMainFrame *sash : Sashes)
        sash->SetEditMode(mode);
}

void TMainFrame::SelectPlane(TPlane *plane, bool clearOthers)
{
    // The whole construction: a new selection in one sash clears the parent's and the others'.
    if (clearOthers)
        GetRootFrame(this)->DeselectPlanesExcept(plane);
    else if (plane)
        plane->Selected = 1;
}

void TMainFrame::DeselectPlanesExcept(const TPlane *plane)
{
    for (TPlane *p : Planes)
        if (p != plane)
            p->Selected = 0;
    for (TMainFrame *sash : Sashes)
        sash->DeselectPlanesExcept(plane);
}

namespace {

// The bars along the opening's sides: the vertical one running up, the one running down, and the
// horizontal one running left; a bottom side running left to right is passed over.
void PlaneSides(const TMainFrame &frame, const TPlane *plane, TImpost *&up, TImpost *&down, TImpost *&left)
{
    up = down = left = nullptr;
    if (!plane)
        return;
    const qsizetype n = plane->Vertices.size();
    for (qsizetype i = 0; i < n; ++i) {
        const TGeoPoint from = plane->CornerAt(i);
        const TGeoPoint to = plane->CornerAt((i + 1) % n);
        const Extended dx = to.X - from.X, dy = to.Y - from.Y;
        if (dx > 0 && GeoAbs(dy) < 1e-6L)
            continue; // a bottom side running left to right
        TImpost *bar = frame.FindBarBySegment(from, to);
        if (GeoAbs(dx) < 1)
            (dy < 0 ? up : down) = bar;
        else if (GeoAbs(dy) < 1 && dx < 0)
            left = bar;
    }
}

} // namespace

void TMainFrame::GetSelectedPlaneSides(TImpost *&up, TImpost *&down, TImpost *&left) const
{
    const TPlane *plane = nullptr;
    for (const TPlane *p : Planes)
        if (p->Selected) {
            plane = p;
            break;
        }
    PlaneSides(*this, plane, up, down, left);
}

void TMainFrame::GetOuterSides(TImpost *&up, TImpost *&down, TImpost *&left) const
{
    PlaneSides(*this, OuterPlanes.value(0), up, down, left);
}

void TMainFrame::ResetFrameJoints()
{
    const auto reset = [](const TImpost *bar) { return bar->Kind != TBarKind::Impost || bar->ProfType == 2; };
    for (TImpost *bar : Bars)
        if (reset(bar)) {
            for (TEndJoint *joint : {&bar->Ends.JointB, &bar->Ends.JointE}) {
                joint->Flags &= ~uint8_t(4);
                joint->ConnectorId = 0;
            }
            bar->ConnectorArticles();
        }
    for (TImpost *bar : Bars)
        if (reset(bar))
            bar->SetAxis(bar->b, bar->e);
    for (TMainFrame *sash : Sashes)
        sash->ResetFrameJoints();
}

bool TMainFrame::SelectPlaneWithSides(const TImpost *side1, const TImpost *side2, const TImpost *bottom)
{
    for (TPlane *plane : Planes) {
        TImpost *up = nullptr, *down = nullptr, *left = nullptr;
        PlaneSides(*this, plane, up, down, left);
        const bool sides = (up == side1 && down == side2) || (up == side2 && down == side1);
        if (sides && (!bottom || left == bottom)) {
            SelectPlane(plane, true);
            plane->Selected = 1;
            return true;
        }
    }
    return false;
}
