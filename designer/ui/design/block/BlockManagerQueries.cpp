/*
 * Passes each request to the block's frames in list order, the lookups stopping at the first frame
 * that answers and giving null when none does.
 */
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"

void TBlockManager::SelectPlaneAll(const TPlane *plane)
{
    if (!OrderOpen())
        return;
    // Every frame gets the call, including those that do not hold the plane, so a selection left
    // in another frame is dropped too.
    for (TMainFrame *frame : m_frames)
        frame->DeselectPlanesExcept(plane);
}

TImpost *TBlockManager::FindBarByItem(const TListItem *item) const
{
    if (!OrderOpen() || !item)
        return nullptr;
    for (TMainFrame *frame : m_frames)
        if (TImpost *bar = frame->FindImpostById(item))
            return bar;
    return nullptr;
}

TMainFrame *TBlockManager::FindFrameOfImpost(const TImpost *bar) const
{
    for (TMainFrame *frame : m_frames)
        if (frame->ContainsImpost(bar))
            return frame;
    return nullptr;
}

void TBlockManager::RefreshGlassList()
{
    if (!OrderOpen() || !Owner)
        return;
    try {
        // Empty items are cleared once, before the frames add theirs.
        Owner->ClearEmptyGlassItems();
        for (TMainFrame *frame : m_frames)
            frame->ListGlassUnits(Owner);
    } catch (...) {
        // A list refresh must never break the edit that asked for it.
    }
}
