// Queries and commands over the openings and bars of a frame tree that the design window's
// commands use: the glass to turn over, glazing bars, inner bars and list entries.
#include "designer/core/GlassDescr.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

TImpost *TMainFrame::FindImpostById(const TListItem *item) const
{
    // Bars without a list entry hold a null ListItem, so a null item would otherwise match the
    // first of them.
    if (!item)
        return nullptr;
    for (TImpost *bar : Bars)
        if (bar->ListItem == item)
            return bar;
    for (const TMainFrame *sash : Sashes)
        if (TImpost *bar = sash->FindImpostById(item))
            return bar;
    return nullptr;
}

bool TMainFrame::HasInnerBarPlane() const
{
    for (const TPlane *plane : Planes)
        if (plane->HasInnerBars())
            return true;
    for (const TMainFrame *sash : Sashes)
        if (sash->HasInnerBarPlane())
            return true;
    return false;
}

// True when some unoccupied opening in the tree has glass that can be turned over. The search
// stops at the first one.
bool TMainFrame::HasPlaneOfKind() const
{
    for (const TPlane *plane : Planes)
        if (!IsPlaneOccupied(plane) && plane->CanFlipGlass())
            return true;
    for (const TMainFrame *sash : Sashes)
        if (sash->HasPlaneOfKind())
            return true;
    return false;
}

// Turns over the glass of every unoccupied opening. An occupied one is passed over, while the
// openings inside the sashes are reached by the recursion.
void TMainFrame::ApplyToFreePlanes()
{
    for (TPlane *plane : Planes)
        if (!IsPlaneOccupied(plane))
            plane->FlipGlass();
    for (TMainFrame *sash : Sashes)
        sash->ApplyToFreePlanes();
}

// An opening counts only if it has both a muntin set and a glass description with PckTp 2.
// Occupied openings are not left out here, unlike in the two methods above.
bool TMainFrame::HasFlatPlane() const
{
    for (const TPlane *plane : Planes) {
        const TGlassDescr *glass = plane->GetGlassDescr();
        if (plane->FindMuntinSet() && glass && glass->PckTp == 2)
            return true;
    }
    for (const TMainFrame *sash : Sashes)
        if (sash->HasFlatPlane())
            return true;
    return false;
}
