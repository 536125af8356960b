// The joint blocks of a block: their stored records, an undo's blocks, linking them to each
// other, and the queries of the connector tools.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/block/SoedBlock.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <algorithm>
#include <optional>

namespace {

// A format error becomes an empty optional, which lets callers stop before they change any
// connector. Other exceptions pass through.
std::optional<std::vector<TSoedBlockRecord>> ReadRecords(const QByteArray &blob)
{
    try {
        return ReadSoedBlockRecords(blob);
    } catch (const vh::bin::FormatError &) {
        return std::nullopt;
    }
}

// Two blocks count as equal when their records serialise to the same bytes. ReplaceConnectors
// relies on this instead of comparing fields.
QByteArray StoredForm(const TSoedBlockRecord &record)
{
    vh::bin::BinaryWriter w;
    WriteSoedBlockRecord(w, record);
    return w.take();
}

} // namespace

// Keeps the order of Connectors and skips those of another type. The pointers are borrowed:
// Connectors owns the blocks.
QList<TSoedBlock *> TBlockManager::JointBlocks() const
{
    QList<TSoedBlock *> blocks;
    for (TBlockConnector *connector : Connectors)
        if (auto *block = dynamic_cast<TSoedBlock *>(connector))
            blocks.append(block);
    return blocks;
}

QByteArray TBlockManager::SaveConnectors() const
{
    vh::bin::BinaryWriter w;
    for (const TSoedBlock *block : JointBlocks())
        block->SaveToStream(w);
    return w.take();
}

// Appends to the connectors already there instead of replacing them. Nothing is added when the
// data cannot be read. Relinking with false leaves the additional items alone.
bool TBlockManager::RestoreConnectors(const QByteArray &blob)
{
    const std::optional<std::vector<TSoedBlockRecord>> records = ReadRecords(blob);
    if (!records) {
        vh::ui::messageBox(QStringLiteral("Соединители блока не прочитаны: данные повреждены."),
                           vh::ui::applicationTitle(), vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
    for (const TSoedBlockRecord &record : *records)
        Connectors.append(std::make_unique<TSoedBlock>(record, this, Scale));
    Arrange();
    RelinkConnectors(false);
    return true;
}

// Works out the difference between the current blocks and the stored records, so a block that
// appears in both survives as the same object. Unreadable data leaves everything unchanged.
void TBlockManager::ReplaceConnectors(const QByteArray &blob)
{
    const std::optional<std::vector<TSoedBlockRecord>> records = ReadRecords(blob);
    if (!records)
        return;
    std::vector<QByteArray> wanted;
    for (const TSoedBlockRecord &record : *records)
        wanted.push_back(StoredForm(record));
    // Each record can be claimed once, which handles duplicates: with two identical blocks and one
    // such record, the first block stays and the second is removed.
    std::vector<bool> present(wanted.size(), false);
    // The blocks the entry holds too stay, with the length their items were written for.
    QList<std::pair<TSoedBlock *, int32_t>> kept;
    // The loop walks a separate list, so taking a block out of Connectors does not disturb it.
    for (TSoedBlock *block : JointBlocks()) {
        const QByteArray own = StoredForm(block->Record());
        bool found = false;
        for (size_t i = 0; i < wanted.size() && !found; ++i)
            if (!present[i] && wanted[i] == own)
                present[i] = found = true;
        if (found) {
            // The length must be read now, because Arrange and RelinkConnectors below may change
            // it.
            kept.append({block, block->CalcLength()});
        } else {
            // The items are updated while the block still exists; the next statement destroys it.
            block->UpdateAdditionalItems(false);
            Connectors.take(block).reset();
        }
    }
    // New blocks go to the end, so the order may differ from the stored one: records A, B, C with
    // A and C present give A, C, B.
    QList<TSoedBlock *> added;
    for (size_t i = 0; i < records->size(); ++i)
        if (!present[i])
            added.append(
                static_cast<TSoedBlock *>(Connectors.append(std::make_unique<TSoedBlock>((*records)[i], this, Scale))));
    // Items are written only after linking and rebuilding, when the new blocks have their final
    // neighbours.
    Arrange();
    RelinkConnectors(false);
    for (TSoedBlock *block : added)
        block->AddToAdditionalItems();
    // Other neighbours may have trimmed a kept block.
    for (const auto &[block, length] : kept)
        if (block->CalcLength() != length) {
            // RelinkConnectors(false) has just cleared LengthChanged, so the change is marked
            // again by hand, with the old length as the one the items still reflect.
            block->StoredLength = length;
            block->LengthChanged = 1;
            block->UpdateAdditionalItems(false);
            block->AddToAdditionalItems();
        }
}

// Derives the neighbours from geometry alone: a block's start or end lying between the ends of
// another block's axis makes that other block its neighbour. Clearing both pointers first also
// drops references to blocks that have since been destroyed.
void TBlockManager::RelinkConnectors(bool updateItems)
{
    const QList<TSoedBlock *> blocks = JointBlocks();
    for (TSoedBlock *block : blocks)
        block->StartBlock = block->EndBlock = nullptr;
    for (TSoedBlock *q : blocks)
        for (TSoedBlock *p : blocks) {
            if (p == q)
                continue;
            // If several blocks hold the point, the last one in the list wins.
            if (PntBetween(*q->StartPoint(), *p->StartPoint(), *p->EndPoint()))
                q->StartBlock = p;
            if (PntBetween(*q->EndPoint(), *p->StartPoint(), *p->EndPoint()))
                q->EndBlock = p;
        }
    // Rebuilding waits until each block has both neighbours settled, so the result does not depend
    // on a half-linked list.
    for (TSoedBlock *block : blocks)
        block->Rebuild();
    if (!updateItems) {
        for (TSoedBlock *block : blocks)
            block->LengthChanged = 0;
        return;
    }
    // A block whose change the user declined keeps its items as they are.
    QList<TSoedBlock *> updated;
    // The user is asked only about blocks whose length changed. All answers are collected before
    // any items are added.
    for (TSoedBlock *block : blocks)
        if (block->LengthChanged && block->UpdateAdditionalItems(true))
            updated.append(block);
    for (TSoedBlock *block : updated)
        block->AddToAdditionalItems();
}

// True when a connector is parallel to the segment and overlaps it. Testing the ends both ways
// covers containment: for a segment from 0 to 100, a connector from 20 to 50 is found by its own
// ends, one from -10 to 200 by p and q.
bool TBlockManager::HasConnectorAlong(TGeoPoint p, TGeoPoint q) const
{
    const TGeoPoint range = VectNormalize(PntSub(q, p));
    for (TBlockConnector *connector : Connectors) {
        const TGeoPoint start = *connector->StartPoint();
        const TGeoPoint end = *connector->EndPoint();
        if (!UnitVecsParallel(VectNormalize(PntSub(start, end)), range))
            continue;
        if (PntNearSegment(start, p, q) || PntNearSegment(end, p, q) || PntNearSegment(p, start, end) ||
            PntNearSegment(q, start, end))
            return true;
    }
    return false;
}

// The result tells whether anything was highlighted beforehand. The flag is reset on each block,
// even after the answer is known.
bool TBlockManager::ClearConnectorHighlights()
{
    bool any = false;
    for (TSoedBlock *block : JointBlocks()) {
        any = any || block->Selected;
        block->Selected = 0;
    }
    return any;
}

TSoedBlock *TBlockManager::FindConnectorOfBar(TImpost *bar) const
{
    TMainFrame *frame = FindFrameOfImpost(bar);
    if (!frame)
        return nullptr;
    std::vector<TSizeRef> refs;
    int32_t count = 0;
    frame->CountElements(refs, count, TMainFrame::TDimPointCollect::Fill);
    // Points are matched by address, not by coordinates, so a different point at the same place
    // does not count. Only the bar's last two collected points matter, and both must be linked to
    // the same block. The links come from Arrange, so it must have run for the current points.
    std::vector<TGeoPoint *> own;
    for (const TSizeRef &ref : refs)
        if (ref.Bar == bar)
            own.push_back(ref.Pnt);
    if (own.size() < 2)
        return nullptr;
    const TGeoPoint *last[] = {own[own.size() - 2], own.back()};
    for (TSoedBlock *block : JointBlocks()) {
        const auto holds = [block](const TGeoPoint *p) {
            return std::any_of(block->LinkedPoints.begin(), block->LinkedPoints.end(),
                               [p](const TBlockPointEntry &e) { return e.Pnt == p; });
        };
        if (holds(last[0]) && holds(last[1]))
            return block;
    }
    return nullptr;
}
