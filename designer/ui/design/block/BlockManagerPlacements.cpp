/*
 * Looks up, classifies, places and moves the frames of a block. A placement record names its
 * frame, points at that frame's live base point and keeps a stored position. SyncPlacements copies
 * the live points into the records, and PlaceFrames later moves the frames back onto the stored
 * points, so a position that was not synced first is lost when the frames are placed.
 */
#include "designer/ui/design/block/BlockManager.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/VentValve.h"
#include "designer/ui/design/Form2.h"

#include <type_traits>
#include <variant>

bool TBlockManager::IsBlockWindow() const { return Owner && Owner->BlockPosition; }

TDesignWindow *TBlockManager::Window() const { return Owner; }

std::unique_ptr<TSizeEdit> TBlockManager::CreateSizeEdit(TBlockSizeLine *line)
{
    return Owner ? Owner->CreateBlockSizeEdit(line) : nullptr;
}

TMainFrame *TBlockManager::FindFrameAt(const void *element) const
{
    if (!OrderOpen())
        return nullptr;
    // A given element decides alone: if no frame owns it, the answer is null and the selection is
    // not consulted.
    if (element) {
        for (TMainFrame *frame : m_frames)
            if (frame->OwnsElement(element))
                return frame;
        return nullptr;
    }
    if (Owner && !Owner->Selection.isEmpty()) {
        // The first selected element, a bar or an opening alike.
        const void *first = std::visit(
            [](auto selected) -> const void * {
                if constexpr (std::is_same_v<decltype(selected), std::monostate>)
                    return nullptr;
                else
                    return selected;
            },
            Owner->Selection.front());
        // An empty variant gives a null first, so the result is null without falling through to
        // the selected planes below.
        for (TMainFrame *frame : m_frames)
            if (first && frame->OwnsElement(first))
                return frame;
        return nullptr;
    }
    for (TMainFrame *frame : m_frames)
        if (frame->GetSelectedPlane())
            return frame;
    return nullptr;
}

uint8_t TBlockManager::GetBlockKind() const
{
    if (!IsBlockWindow())
        return 0;
    bool window = false, balcony = false, door = false;
    for (const TMainFrame *frame : m_frames) {
        switch (frame->OpeningType) {
        case TOpeningType::WindowSash: window = true; break;
        case TOpeningType::BalconyDoor: balcony = true; break;
        case TOpeningType::LightDoor:
        case TOpeningType::EntranceDoor: door = true; break;
        default: break;
        }
    }
    // A balcony door outranks a window: window with balcony gives 2, window with door gives 3,
    // balcony with door gives 0.
    if (balcony && !door)
        return 2;
    if (window && !balcony && !door)
        return 1;
    if (door && !balcony)
        return 3;
    return 0;
}

const TBasePntDescr *TBlockManager::GetPlacement(const TMainFrame *frame) const
{
    for (const TBasePntDescr *place : Placements)
        if (place->Frame == frame)
            return place;
    return nullptr;
}

void TBlockManager::RemoveBlockPlace(TMainFrame *frame)
{
    for (qsizetype i = 0; i < Placements.size(); ++i)
        if (Placements[i]->Frame == frame) {
            Placements.removeAt(i);
            return;
        }
}

void TBlockManager::DetachFromConnectors(TMainFrame *frame)
{
    for (TBlockConnector *connector : Connectors)
        connector->RemoveLinksTo(frame);
}

void TBlockManager::SyncPlacements()
{
    for (TBasePntDescr *place : Placements) {
        if (place->BasePoint)
            place->Placement = *place->BasePoint;
        place->Offset = {};
    }
}

void TBlockManager::PlaceFrames()
{
    for (TBasePntDescr *place : Placements) {
        if (!place->Frame || !place->BasePoint)
            continue;
        // The base is read after scaling, because the pointer follows the live point. With a
        // stored X of 500 and a scaled base of 120, the frame moves by 380.
        place->Frame->SetScale(*place->BasePoint, Scale, true);
        const TGeoPoint base = *place->BasePoint;
        place->Frame->Move({place->Placement.X - base.X, place->Placement.Y - base.Y});
    }
}

void TBlockManager::RestorePlacements()
{
    for (TMainFrame *frame : m_frames)
        frame->ShownInOwnerWindow = 1;
    PlaceFrames();
    ViewMode |= 1;
}

void TBlockManager::MoveBlock(double dx, double dy)
{
    if (!OrderOpen())
        return;
    for (qsizetype i = m_frames.size() - 1; i >= 0; --i) {
        m_frames[i]->Move({dx, dy});
        // The valve rectangles are recalculated after their frame has moved, so that they follow
        // its new position.
        for (TVentValve *valve : m_frames[i]->VentValves)
            valve->CalcRect();
    }
    for (TBlockConnector *connector : Connectors)
        connector->Move({dx, dy});
    Arrange();
}
