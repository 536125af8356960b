#pragma once
#include "designer/geometry/GeoTypes.h"
#include "libs/designreader/SvFrame.h"

#include <QByteArray>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class TForm2;
class TMainFrame;

// The undo stack of a design window. An entry holds every construction of the window's block, so
// that an undo brings the whole block back: constructions, placements, block dimension lines and
// joint blocks (with their additional items).
// The number of entries is bounded by the setting "UndoDepth"; the oldest go first.
class TUndoCls {
public:
    // A construction of the block as an entry keeps it.
    struct TFrameState {
        // The construction it was taken of; compared only, never followed. An undo that
        // replaces the construction passes the new one on; a construction that goes clears it.
        TMainFrame *Frame = nullptr;
        TSaveFrame Snapshot;
        // Its placement record in the block, when it has one.
        std::optional<TGeoPoint> Placement;
        TGeoPoint Offset;
        // Not 0 for a construction a command deleted so that an undo brings it back; the same
        // number in every entry that holds it.
        int32_t RemovedId = 0;
    };
    struct TEntry {
        std::vector<TFrameState> Frames; // in the block's order
        QByteArray SizeLines;            // the block's dimension-line stream
        QByteArray Connectors;           // the records of the block's joint blocks
    };

    static constexpr int32_t DefaultDepth = 50;

    // Reads the depth setting.
    explicit TUndoCls(TForm2 *owner);
    TUndoCls(const TUndoCls &) = delete;
    TUndoCls &operator=(const TUndoCls &) = delete;

    // The value "UndoDepth" of "\SOFTWARE\Orvell\Dealer"; the default when it is missing,
    // unreadable or below 1.
    static int32_t ReadDepth();

    // Pushes an entry of the block as it is now, dropping the oldest beyond the depth.
    void SaveState();
    // Drops the newest entry; nothing when there is none.
    void DropLast();
    // Rebuilds the block from the newest entry and drops it. Nothing in the decor layout and the
    // two measuring modes; nothing changes, and the entry stays, when a construction cannot be
    // rebuilt (a rebuild's exception goes on to the caller).
    void Undo();

    // Entries that refer to the old construction refer to the new one from now on.
    void ReplaceFrame(const TMainFrame *old, TMainFrame *frame);
    // A construction that goes is restored by no entry.
    void ForgetFrame(const TMainFrame *frame);
    // The construction is about to be deleted by a command that can be undone: the entries that
    // hold it bring it back.
    void KeepRemoved(const TMainFrame *frame);

    TForm2 *Owner;
    int32_t Depth;
    std::deque<TEntry> Entries; // oldest first

private:
    int32_t m_lastRemovedId = 0;
};
