/*
 * Holds one connector of a block: its pieces, its axis and offset, and the bar points linked to
 * it. Both constructors go through Assign, which replaces the pieces and geometry, rebuilds the
 * outline and renews the list item that the destructor removes. Linked points are moved to the
 * connector's sides by AlignLinkedPoints and dropped per construction by RemoveLinksTo.
 */
#include "designer/ui/design/block/SoedBlock.h"

#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"

#include <algorithm>
#include <limits>

namespace {

TMainFrame *RootOfBar(const TImpost *bar) { return bar && bar->Owner ? GetRootFrame(bar->Owner) : nullptr; }

// Far beyond any int32 item count, and far from overflowing when another product is added.
constexpr int64_t WideLimit = int64_t(1) << 62;

} // namespace

TSoedBlock::TSoedBlock(const std::vector<TDescrSoedBlock> &pieces, TBlockManager *owner, TGeoPoint start, TGeoPoint end,
                       TGeoPoint offsetDir, double offsetDist, double scale)
    : Owner(owner)
{
    LengthChanged = 1;
    ItemsPending = 1;
    Assign(pieces, start, end, offsetDir, offsetDist, scale);
}

TSoedBlock::TSoedBlock(const TSoedBlockRecord &record, TBlockManager *owner, double scale) : Owner(owner)
{
    Assign(record.Pieces, record.StartPoint, record.EndPoint, record.OffsetDir, record.OffsetDist, scale);
    // Cleared after Assign, so a block restored from a record starts with an unchanged length.
    LengthChanged = 0;
}

TSoedBlock::~TSoedBlock() { RemoveListItem(); }

TSoedBlockRecord TSoedBlock::Record() const
{
    // The values must follow the field order of TSoedBlockRecord. The flags are then cleared in
    // the copy only.
    TSoedBlockRecord record{Pieces, OffsetDist, OffsetDir, FStartPoint, FEndPoint};
    // The flag is not part of the stored form.
    for (TDescrSoedBlock &piece : record.Pieces)
        piece.ConstrFlag = 0;
    return record;
}

void TSoedBlock::Assign(const std::vector<TDescrSoedBlock> &pieces, TGeoPoint start, TGeoPoint end, TGeoPoint offsetDir,
                        double offsetDist, double scale)
{
    // The pieces may be this block's own.
    const std::vector<TDescrSoedBlock> copies = pieces;
    // ClearPieces does not touch the total, so it is zeroed here before AddPiece adds to it again.
    TotalWidth = 0;
    ClearPieces();
    for (const TDescrSoedBlock &piece : copies)
        AddPiece(piece);
    FStartPoint = start;
    FEndPoint = end;
    OffsetDir = offsetDir;
    OffsetDist = offsetDist;
    Scale = scale;
    // Rebuild comes after the axis, offset and scale are set. The old list item is removed before
    // the new one is added, so that a reassigned block is not listed twice.
    Rebuild();
    RemoveListItem();
    AddListItem();
}

void TSoedBlock::AddPiece(const TDescrSoedBlock &piece)
{
    Pieces.push_back(piece);
    TotalWidth += piece.Count * piece.Width;
}

void TSoedBlock::ClearPieces() { Pieces.clear(); }

// One piece per profile, in order of first appearance, with the counts summed and multiplied by
// the number of copies. Counts of 2 and 3 of the same profile with 4 copies give 8 + 12 = 20.
// Without an owner chain the factor is 0, and so are the counts.
std::vector<TDescrSoedBlock> TSoedBlock::MergedPieces() const
{
    const int32_t copies = Owner && Owner->Owner ? Owner->Owner->GetCopyCount() : 0;
    std::vector<TDescrSoedBlock> merged;
    // Summed wide: a stored piece count can be any int32.
    std::vector<int64_t> totals;
    for (const TDescrSoedBlock &piece : Pieces) {
        const auto same = std::find_if(merged.begin(), merged.end(),
                                       [&](const TDescrSoedBlock &m) { return m.ProfId == piece.ProfId; });
        // The index is taken before push_back can invalidate the iterator; for a new profile it
        // equals the old size, which is where the piece lands.
        const size_t at = size_t(same - merged.begin());
        if (same == merged.end()) {
            merged.push_back(piece);
            totals.push_back(0);
        }
        totals[at] = std::clamp<int64_t>(totals[at] + int64_t(piece.Count) * copies, -WideLimit, WideLimit);
    }
    // Totals beyond int32 stop at its limits instead of wrapping.
    for (size_t i = 0; i < merged.size(); ++i)
        merged[i].Count = int32_t(std::clamp<int64_t>(totals[i], std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
    return merged;
}

TGeoPoint TSoedBlock::Corner(int i) const
{
    switch (i) {
    case 0:
        return CornerA1;
    case 1:
        return CornerB1;
    case 2:
        return CornerB2;
    // Index 3 and any other value give the last corner.
    default:
        return CornerA2;
    }
}

void TSoedBlock::RemoveLinksTo(TMainFrame *frame)
{
    // By the bar's own construction: an undo asks after the block already holds the new one.
    std::erase_if(LinkedPoints, [frame](const TBlockPointEntry &e) { return e.Bar && RootOfBar(e.Bar) == frame; });
}

// Puts each linked point on the side of the connector facing its bar. With the axis at X 100 and
// sides at 95 and 105, a bar centred at 300 gets 105; one centred exactly on the axis gets the
// lower side. The constructions touched are added to the caller's list once each.
void TSoedBlock::AlignLinkedPoints(QList<TMainFrame *> &frames)
{
    for (const TBlockPointEntry &entry : LinkedPoints) {
        if (!entry.Pnt || !entry.Bar)
            continue;
        if (FOrientation == 1)
            entry.Pnt->X = entry.Bar->Mid.X > FStartPoint.X ? SideMax : SideMin;
        else
            entry.Pnt->Y = entry.Bar->Mid.Y > FStartPoint.Y ? SideMax : SideMin;
        TMainFrame *frame = Owner ? Owner->FindFrameOfImpost(entry.Bar) : RootOfBar(entry.Bar);
        if (frame && !frames.contains(frame))
            frames.append(frame);
    }
}
