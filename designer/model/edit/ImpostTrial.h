#pragma once
// The trial that every move and turn of a bar runs: what it may change is kept first, and a
// refused edit puts all of it back.
#include "designer/geometry/GeoTypes.h"
#include "designer/model/bar/BarLinks.h"
#include "platform/gdi/Region.h"

#include <QList>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class TImpost;
class TMainFrame;
struct TEndJoint;

// The geometry of the bars an edit of one bar may change: the bar, the bars abutting on it (with
// the neighbours of the arc ones, whose refit moves their ends) and, recursively, the sash bars
// resting on it with theirs.
class TTrialSnapshot {
public:
    explicit TTrialSnapshot(TImpost &bar);
    // Also the links that a free move or a snap rewrites: the bar's links, and the abutting lists
    // of all bars of its frame.
    void KeepLinks();
    void Restore() const;
    // While the edit is tried, a changed cut length does not mark the frames modified, so that
    // a refused edit leaves the mark as it was; the marks held are given when the edit stands.
    void HoldMarks();
    void ReleaseMarks(bool stands) const;

private:
    struct BarGeometry {
        TImpost *Bar = nullptr;
        std::array<TGeoPoint, 11> Points; // b .. DimPntE
        TGeoPoint OverlapB1, OverlapE2;
        std::optional<vh::gdi::Region> RgnB, RgnE;
        std::optional<TGeoArc> Be, B1e2, E1b2;
        uint8_t PosFlags = 0;
        double StoredLength = 0;
        uint8_t NotifyLen = 0;
    };
    struct KeptLinks {
        TBarLinks Links;
        std::vector<std::pair<TImpost *, QList<TImpost *>>> AbuttingLists;
    };

    void Add(TImpost *bar);
    void AddWithFollowers(TImpost *bar);

    TImpost &Edited;
    std::vector<BarGeometry> Bars;
    std::vector<TImpost *> Followed; // bars whose followers are kept
    std::optional<KeptLinks> SavedLinks;
};

// One move or turn of a bar under way.
class TBarTrial {
public:
    // keepLinks for an edit that may give the bar new neighbours.
    TBarTrial(TImpost &bar, bool rebuild, bool keepLinks);
    // An edit not refused marks the frames whose bars changed length.
    ~TBarTrial();
    TBarTrial(const TBarTrial &) = delete;
    TBarTrial &operator=(const TBarTrial &) = delete;

    // The sash bars resting on the bar are moved first, each by its own trial that may rebuild
    // the openings of its frame; a refusal rebuilds them again.
    void RebuildSashFramesOnRefusal() { SashFramesRebuilt = true; }
    // The axis arc is set again from the restored arc on a refusal.
    void ResetArcOnRefusal() { ResetArc = true; }

    // The checks after the new ends are set (the corner flags before the trial in f0): the
    // abutting bars refitted, the end regions rebuilt, no overlapping end regions (a turn) or
    // openings, the abutting bars set again.
    bool Verify(uint8_t f0, bool turning);
    // The checks that a snapped bar still has to pass: a turned impost's ends on the bars they
    // rest on, no overlapping end regions (a turn) or openings, and for a move the profile-system
    // rules.
    bool VerifySnap(bool turning);
    // The profile-system rules of the root frame, while the active window's move tools are on
    // and no typed dimension is pending.
    bool CheckRules();

    // Puts back everything the trial changed; the openings are found again when rebuildPlanes is
    // set. Always false, the result of the refused edit.
    bool Refuse(bool rebuildPlanes = false);

private:
    bool RefitAbutting();
    bool RulesApply() const;

    TImpost &Bar;
    bool Rebuild;
    TTrialSnapshot Undo;
    bool PlanesRebuilt = false;
    bool SashFramesRebuilt = false;
    bool ResetArc = false;
    bool WasRefused = false;
};

// The crossing of the line p1p2 with the axis line of the neighbour nb; false without nb.
bool CrossNeighbourAxisLine(TGeoPoint p1, TGeoPoint p2, const TImpost *nb, TGeoPoint &out);
// The joint lets the bar run through its neighbour (bit 1 without bit 2).
bool RunsThrough(const TEndJoint &joint);
// Each end of the bar lies on the bar it ends on: on its axis segment (its axis arc for an arc
// neighbour), or anywhere on its axis line (circle) where the bar runs through it.
bool EndsOnNeighbours(const TImpost &bar);
