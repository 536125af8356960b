#pragma once
#include <QList>

#include <cstdint>

class TImpost;

// Changing how the bars of a construction are cut: collinear imposts merged into one, a side of
// an outer frame cut in half, and two neighbouring sides joined. Model code only: the window's
// commands check the selection, push the undo snapshot, show the refusals and mark the window.

// The bars replaced by one impost of the template's class and profile from the farthest end of
// one of them to the farthest end of another (the first such pair found wins a tie); every bar
// the new impost crosses away from its own ends is cut there in two. The openings keep their
// glass, the sashes in them are fitted to the new openings, the construction is recalculated
// and the merged bars are destroyed. The bars must be distinct bars of one construction; the new
// impost, none (nothing changed) when they are not or all their ends coincide.
TImpost *MergeImposts(const QList<TImpost *> &bars);

// A side of an outer frame in a construction with nothing attached but its two neighbours.
bool CanSplitFrameSide(const TImpost &side);
// The side of an outer frame cut at its midpoint into itself and a copy that runs on to its old
// end neighbour; nothing unless CanSplitFrameSide. The copy, or none.
TImpost *SplitFrameSide(TImpost &side);

enum class TJoinSides : uint8_t {
    Joined,
    NotSides,      // not both sides of an outer frame
    InnerBars,     // a side has bars attached beyond its two neighbours
    NotNeighbours, // neither side is the other's end neighbour
};
// Two neighbouring sides of an outer frame made one: the side whose end neighbour the other is
// runs on to that one's end, and the other is destroyed. kept receives the side that stays when
// they were joined.
TJoinSides JoinFrameSides(TImpost &first, TImpost &second, TImpost *&kept);
