// The decor chains of an opening, laid out by the rows of the frame's dimension lines.
#include "designer/model/dimension/SizeLineLayout.h"

#include <algorithm>

namespace {

// Anchors without a point are dropped, and each ref is Ordinary, so a decor chain has no marked
// points for BuildSizeLinesAlong to put in a row of their own.
std::vector<TSizeRef> RefsOf(std::span<const DecorAnchor> anchors)
{
    std::vector<TSizeRef> refs;
    refs.reserve(anchors.size());
    for (const DecorAnchor &a : anchors)
        if (a.Point)
            refs.push_back({a.Point, a.Bar, TSizeRef::Ordinary});
    return refs;
}

// Reads Point unchecked, so null points must be erased beforehand; anchors with equal coordinates
// end up in no particular order.
void SortAnchors(std::vector<DecorAnchor> &anchors, bool alongX)
{
    std::sort(anchors.begin(), anchors.end(), [alongX](const DecorAnchor &l, const DecorAnchor &r) {
        return alongX ? l.Point->X < r.Point->X : l.Point->Y < r.Point->Y;
    });
}

} // namespace

void AlignSegmentsBySize(std::span<const DecorAnchor> sorted, TSizeLineTarget &target, const TSizeRow &row)
{
    // The line ends point at the anchors' points, never at these copies.
    const std::vector<TSizeRef> refs = RefsOf(sorted);
    BuildSizeLinesAlong(refs, target, row);
}

void BuildDecorSizeChains(std::vector<DecorAnchor> &byX, std::vector<DecorAnchor> &byY, TSizeLineTarget &target,
                          const TDecorChains &chains)
{
    std::erase_if(byX, [](const DecorAnchor &a) { return !a.Point; });
    std::erase_if(byY, [](const DecorAnchor &a) { return !a.Point; });
    // One empty direction leaves both chains unbuilt, because each takes its levels from the other
    // direction's anchors.
    if (byX.empty() || byY.empty())
        return;
    SortAnchors(byX, true);
    SortAnchors(byY, false);
    // Level is the greatest Y and SecondLevel the least, so byY must be sorted before the
    // horizontal chain is laid out.
    TSizeRow row{double(byY.back().Point->Y),
                 double(byY.front().Point->Y),
                 chains.Offset,
                 chains.Spacing,
                 chains.Mode,
                 chains.Reverse,
                 true,
                 chains.OtherSideX,
                 chains.MinGap};
    AlignSegmentsBySize(byX, target, row);
    // The vertical chain takes the least and greatest X instead; its lines follow the horizontal
    // ones in target.
    row.Level = double(byX.front().Point->X);
    row.SecondLevel = double(byX.back().Point->X);
    row.AlongX = false;
    row.OtherSide = chains.OtherSideY;
    AlignSegmentsBySize(byY, target, row);
}
