/*
 * Keeps the sketch's undo history as steps of item records and replays them. A record pairs an
 * item with its geometry at the moment of AddItem, so a change needs one record before it and one
 * after. Undo walks a step backwards and ends on the oldest geometry; Redo walks it forwards and
 * ends on the newest. FIndex marks the last step in effect, -1 when there is none.
 */
#include "designer/sketch/DUndo.h"

#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/VHDrawing.h"

#include <algorithm>

void TDUndoNode::AddItem(TDrawingItem *Item, TUndoKind Kind) { FRecords.push_back({Kind, Item, Item->SaveState()}); }

void TDUndoNode::Undo()
{
    // Reverse order matters for a split segment: the added rest is removed first, then the
    // shortened geometry is restored, then the original.
    for (auto r = FRecords.rbegin(); r != FRecords.rend(); ++r) {
        r->Item->RestoreState(r->State);
        switch (r->Kind) {
        case TUndoKind::ukAdded:
            FDrawing->RemoveItem(r->Item, false);
            break;
        case TUndoKind::ukRemoved:
            FDrawing->AddItem(r->Item, false);
            break;
        case TUndoKind::ukChanged:
            FDrawing->RebuildSnapPoints();
            break;
        }
    }
}

void TDUndoNode::Redo()
{
    for (const TDUndoRecord &r : FRecords) {
        r.Item->RestoreState(r.State);
        switch (r.Kind) {
        case TUndoKind::ukAdded:
            FDrawing->AddItem(r.Item, false);
            break;
        case TUndoKind::ukRemoved:
            FDrawing->RemoveItem(r.Item, false);
            break;
        case TUndoKind::ukChanged:
            FDrawing->RebuildSnapPoints();
            break;
        }
    }
}

TDUndoNode *TDUndo::NewStep()
{
    // With five steps and FIndex 2, steps 3 and 4 are dropped and the new one becomes step 3.
    DeleteFrom(FIndex + 1);
    FNodes.push_back(std::make_unique<TDUndoNode>(FDrawing));
    FIndex = Count() - 1;
    return FNodes.back().get();
}

void TDUndo::Undo()
{
    if (FIndex < 0 || FIndex >= Count())
        return;
    --FIndex;
    FNodes[FIndex + 1]->Undo();
    if (FDrawing->Form())
        FDrawing->Form()->Redraw(true);
}

void TDUndo::Redo()
{
    if (FIndex + 1 >= Count())
        return;
    ++FIndex;
    FNodes[FIndex]->Redo();
    if (FDrawing->Form())
        FDrawing->Form()->Redraw(true);
}

void TDUndo::DeleteFrom(int Index)
{
    Index = std::max(Index, 0);
    if (Index >= Count())
        return;
    FNodes.erase(FNodes.begin() + Index, FNodes.end());
    // Runs after the erase, so that the dropped steps no longer name their items.
    FDrawing->FreeUnnamedItems();
}

void TDUndo::AddNamed(std::unordered_set<const TDrawingItem *> &Named) const
{
    for (const auto &node : FNodes)
        for (const TDUndoRecord &r : node->Records())
            Named.insert(r.Item);
}
