#pragma once
#include "designer/sketch/DrawingItem.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

class TVHDrawing;

enum class TUndoKind : std::uint8_t { ukAdded = 0, ukRemoved = 1, ukChanged = 2 };

// What happened to one item in a step, with its geometry at the time. The item is a link: the
// sketch owns it.
struct TDUndoRecord {
    TUndoKind Kind = TUndoKind::ukAdded;
    TDrawingItem *Item = nullptr;
    TDrawingItemState State;
};

// One undoable step of the sketch: its records in the order they were added.
class TDUndoNode {
public:
    explicit TDUndoNode(TVHDrawing *Drawing) : FDrawing(Drawing) {}

    // Records the item with its present geometry.
    void AddItem(TDrawingItem *Item, TUndoKind Kind);
    // From the last record to the first: the recorded geometry back, then the opposite of the kind.
    void Undo();
    // From the first record to the last: the recorded geometry back, then the kind once more.
    void Redo();
    const std::vector<TDUndoRecord> &Records() const { return FRecords; }

private:
    std::vector<TDUndoRecord> FRecords;
    TVHDrawing *FDrawing;
};

// The sketch's undo history: steps oldest first and the last one in effect.
class TDUndo {
public:
    explicit TDUndo(TVHDrawing *Drawing) : FDrawing(Drawing) {}
    TDUndo(const TDUndo &) = delete;
    TDUndo &operator=(const TDUndo &) = delete;

    // Drops the undone steps and appends a new one, in effect; the caller fills it. Items that
    // only the dropped steps named are freed, so a step is opened before an item leaves the
    // sketch's array.
    TDUndoNode *NewStep();
    void Undo();
    void Redo();
    // Drops the steps from Index on.
    void DeleteFrom(int Index);
    // Adds every item a step names.
    void AddNamed(std::unordered_set<const TDrawingItem *> &Named) const;
    int Index() const { return FIndex; }
    int Count() const { return int(FNodes.size()); }

private:
    TVHDrawing *FDrawing;
    std::vector<std::unique_ptr<TDUndoNode>> FNodes;
    int FIndex = -1;
};
