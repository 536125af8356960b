// The selection side of the edit tools: the tool's pause, the marks on openings and bars, and the
// finders the tools and the window's commands walk the frame tree with.
#include "designer/model/DesignWindow.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/dimension/SizeLine.h"

#include <utility>
#include <vector>

namespace {

void CollectPrevModes(TMainFrame &frame, std::vector<std::pair<TMainFrame *, TToolMode>> &modes)
{
    modes.emplace_back(&frame, frame.PrevEditMode);
    for (TMainFrame *sash : frame.Sashes)
        CollectPrevModes(*sash, modes);
}

} // namespace

// Pausing switches the tree to no tool, and resuming sets the tool this frame keeps in
// PrevEditMode. A second pause before a resume is harmless to the kept tools, since PrevEditMode
// is saved and put back each time.
void TMainFrame::PauseEditMode(bool pause)
{
    if (!pause) {
        SetEditMode(PrevEditMode);
        return;
    }
    // SetEditMode stores the tool as the one to come back to as well: every frame keeps its own.
    std::vector<std::pair<TMainFrame *, TToolMode>> kept;
    // The list has to be filled before the switch to None. Otherwise PrevEditMode would itself
    // become None, and a later PauseEditMode(false) would bring back no tool.
    CollectPrevModes(*this, kept);
    SetEditMode(TToolMode::None);
    for (const auto &[frame, mode] : kept)
        frame->PrevEditMode = mode;
}

void TMainFrame::SelectAllPlanes()
{
    for (TPlane *plane : Planes)
        plane->Selected = 1;
    for (TMainFrame *sash : Sashes)
        sash->SelectAllPlanes();
}

// Selects the opening of this frame that the sash sits in, recognised by the vertices it shares
// with the sash's own plane. Only this frame's openings are searched, so a sash nested deeper
// needs the call on its direct parent. Without a match the selection stays as it was.
void TMainFrame::FindSashPlane(const TMainFrame *sash)
{
    if (!sash || !sash->OwnPlane)
        return;
    for (TPlane *plane : Planes)
        if (plane->SharesVertices(sash->OwnPlane.get())) {
            SelectPlane(plane, true);
            plane->Selected = 1;
            return;
        }
}

void TMainFrame::ClearMarks()
{
    for (TImpost *bar : Bars)
        bar->Excluded = 0;
    for (TPlane *plane : Planes)
        plane->Excluded = 0;
    for (TMainFrame *sash : Sashes)
        sash->ClearMarks();
}

// Compares by address, and only with the valves this frame holds; valves of the sashes are not
// looked at.
bool TMainFrame::CarriesVentValve(const TImpost *bar) const
{
    for (const TVentValve *valve : VentValves)
        if (valve->GetImpost() == bar)
            return true;
    return false;
}

// Appends to the list without clearing it. Each frame judges occupancy for its own openings, so
// the sashes' openings are added by the recursion.
void TMainFrame::CollectFreePlanes(QList<TPlane *> &list) const
{
    for (TPlane *plane : Planes)
        if (!IsPlaneOccupied(plane))
            list.append(plane);
    for (const TMainFrame *sash : Sashes)
        sash->CollectFreePlanes(list);
}

bool TMainFrame::ContainsImpost(const TImpost *bar) const
{
    if (Bars.contains(bar))
        return true;
    for (const TMainFrame *sash : Sashes)
        if (sash->ContainsImpost(bar))
            return true;
    return false;
}

bool TMainFrame::OwnsElement(const void *element) const
{
    // The address is compared and never dereferenced, so the element may be of any type. The
    // caller must pass the same pointer value the lists hold: a pointer converted to another base
    // class can differ and would not match.
    const auto holds = [element](const auto &list) {
        for (const auto *item : list)
            if (static_cast<const void *>(item) == element)
                return true;
        return false;
    };
    if (holds(Planes) || holds(OuterPlanes) || holds(Bars) || holds(SizeLines) || holds(Sashes))
        return true;
    for (const TMainFrame *sash : Sashes)
        if (sash->OwnsElement(element))
            return true;
    return false;
}

TImpost *TMainFrame::FindBarWithMarker(uint8_t posMode) const
{
    for (TImpost *bar : Bars)
        for (const TFittings *marker : bar->Fittings)
            if (marker->PosMode == posMode)
                return bar;
    return nullptr;
}

// Returns the block frame whose tree holds the bar, even when the bar belongs to a sash inside it.
// ContainsImpost does the descent.
TMainFrame *TDesignWindow::FindFrameAt(const TImpost *bar) const
{
    for (TMainFrame *frame : BlockFrames())
        if (frame->ContainsImpost(bar))
            return frame;
    return nullptr;
}
