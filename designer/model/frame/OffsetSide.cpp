/*
 * Finds which way an offset contour turns and joins neighbouring arc pieces of one circle. Both
 * functions expect the sides in contour order, each starting where the previous one ends.
 */
#include "designer/model/frame/OffsetSide.h"

#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"

#include <algorithm>
#include <cmath>

int ContourTurnSide(std::span<const TOffsetSide> sides)
{
    if (sides.size() >= 3)
        return SideOfLine(sides[0].Start, sides[0].End, sides[1].End);
    if (sides.size() < 2)
        return 0;
    if (sides[0].Arc)
        return SideOfLine(sides[1].Start, sides[1].End, sides[0].Middle);
    if (sides[1].Arc)
        return SideOfLine(sides[0].Start, sides[0].End, sides[1].Middle);
    return 0;
}

namespace {

bool SameCircle(const TOffsetSide &x, const TOffsetSide &y)
{
    return x.Arc && y.Arc && std::fabs(x.Radius - y.Radius) < 0.5 && PntDistance(x.Centre, y.Centre) < 0.5L;
}

} // namespace

void MergeOffsetArcs(std::vector<TOffsetSide> &sides)
{
    // Merging a circle made only of arcs would collapse it into one side with equal ends. An empty
    // list also returns here.
    if (std::all_of(sides.begin(), sides.end(), [](const TOffsetSide &s) { return s.Arc != 0; }))
        return;
    std::vector<TOffsetSide> kept;
    for (const TOffsetSide &side : sides) {
        // Comparing with the last kept side lets a run of any length shrink to one: line, arc,
        // arc, line becomes three sides.
        if (!kept.empty() && SameCircle(kept.back(), side)) {
            kept.back().End = side.End;
            kept.back().SourceEnd = side.SourceEnd;
            kept.back().EndVertex = side.EndVertex;
        } else {
            kept.push_back(side);
        }
    }
    // The list may begin in the middle of an arc, so the seam is checked too.
    if (kept.size() > 2 && SameCircle(kept.front(), kept.back())) {
        kept.front().Start = kept.back().Start;
        kept.front().SourceStart = kept.back().SourceStart;
        kept.front().StartVertex = kept.back().StartVertex;
        kept.pop_back();
    }
    sides = std::move(kept);
}
