// Rebuilt constructions of an undo in the places of the old ones.
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/block/BlockManager.h"

#include <algorithm>

namespace {

// The point of the new construction that stands where the old one's point stood: the same entry
// of their dimension points, which a construction rebuilt from a snapshot lists in the same order.
TGeoPoint *SamePoint(TMainFrame &old, TMainFrame &frame, const TGeoPoint *point)
{
    std::vector<TSizeRef> before, after;
    int32_t n = 0, m = 0;
    old.CountElements(before, n, TMainFrame::TDimPointCollect::Fill);
    frame.CountElements(after, m, TMainFrame::TDimPointCollect::Fill);
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i].Pnt == point)
            return after[i].Pnt;
    return nullptr;
}

} // namespace

void TBlockManager::TakePlaceOf(TMainFrame *old, TMainFrame *frame)
{
    const qsizetype at = m_frames.indexOf(old);
    if (at < 0)
        return;
    m_frames[at] = frame;
    for (TBasePntDescr *place : Placements)
        if (place->Frame == old) {
            place->Frame = frame;
            place->BasePoint = place->BasePoint ? SamePoint(*old, *frame, place->BasePoint) : nullptr;
        }
}

std::unique_ptr<TMainFrame> TBlockManager::ReplaceOwnedFrame(TMainFrame *old, std::unique_ptr<TMainFrame> frame)
{
    if (!m_owned.contains(old) || !m_frames.contains(old))
        return frame;
    TakePlaceOf(old, frame.get());
    m_owned.append(std::move(frame));
    return m_owned.take(old);
}

void TBlockManager::ReplaceLinkedFrame(TMainFrame *old, TMainFrame *frame) { TakePlaceOf(old, frame); }

void TBlockManager::InsertFrame(qsizetype index, std::unique_ptr<TMainFrame> frame)
{
    m_frames.insert(std::clamp<qsizetype>(index, 0, m_frames.size()), frame.get());
    m_owned.append(std::move(frame));
}
