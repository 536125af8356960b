// The check of stored constructions before they are rebuilt, and the read of stored blocks.
#include "designer/model/stream/SnapshotIntegrity.h"
#include "designer/core/GlassDescr.h"
#include "designer/model/bar/ManualOperation.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/util/BufData.h"
#include "designer/util/MessageUtils.h"
#include "libs/designreader/DesignReader.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/MessageBox.h"

namespace {

// Has no false result of its own. The operations are read and thrown away just for the exception
// that damaged bytes raise, which IsSvFrameTreeIntact turns into a refusal.
bool BarExtrasIntact(const QByteArray &extras)
{
    if (extras.isEmpty())
        return true;
    const TBufData buf(extras);
    QByteArray ops;
    if (buf.GetBlob(BarKeyManualOps, ops))
        TImpostManualSettedOperation::ReadList(ops);
    return true;
}

bool FrameExtrasIntact(const QByteArray &extras, bool subPositionsAllowed)
{
    if (extras.isEmpty())
        return true;
    const TBufData buf(extras);
    QByteArray planes, glass;
    // Three plane bytes need exactly three descriptions. Glass without planes fails, while planes
    // without glass pass.
    if (buf.GetBlob(KeyBeadExcludedGlass, glass) &&
        (!buf.GetBlob(KeyBeadExcludedPlanes, planes) || glass.size() != planes.size() * TGlassDescr::CompactSize))
        return false;
    QByteArray overrides;
    // Only whole records pass: 48 bytes are two overrides, 50 are refused.
    if (buf.GetBlob(KeyOverrides, overrides) && overrides.size() % OverrideRecordSize != 0)
        return false;
    QByteArray subPositions;
    if (!buf.GetBlob(KeySubPositions, subPositions) || subPositions.isEmpty())
        return true;
    // Sub-positions are written for a main position only; theirs would be damage.
    if (!subPositionsAllowed)
        return false;
    const std::optional<std::vector<TSaveFrame>> records = ReadSvFrameBlock(subPositions);
    if (!records)
        return false;
    for (const TSaveFrame &record : *records)
        if (!FrameExtrasIntact(record.Extras, false))
            return false;
    return true;
}

// Only the top frame may carry sub-positions, so the permission is passed on to its own extras and
// withdrawn for the sashes.
bool TreeIntact(const TSaveFrame &frame, bool subPositionsAllowed)
{
    if (!FrameExtrasIntact(frame.Extras, subPositionsAllowed))
        return false;
    for (const TSaveImpost &bar : frame.Imposts)
        if (!BarExtrasIntact(bar.Extras))
            return false;
    for (const TSaveFrame &sash : frame.Sashes)
        if (!TreeIntact(sash, false))
            return false;
    return true;
}

} // namespace

bool IsSvFrameTreeIntact(const TSaveFrame &frame)
{
    // Parsing reports damage by throwing from any depth of the tree; caught here, it becomes the
    // same answer as a failed size test.
    try {
        return TreeIntact(frame, true);
    } catch (const vh::bin::FormatError &) {
        return false;
    }
}

void ShowSnapshotDamaged()
{
    ShowMsg(QStringLiteral("Нарушение целостности конструкции.\nСохранённые данные конструкции повреждены."),
            vh::ui::MbOk | vh::ui::MbIconError);
}

std::optional<std::vector<TSaveFrame>> ReadSvFrameBlock(const QByteArray &bytes)
{
    // The stream points into bytes without copying them, so they must stay unchanged until the
    // reader is done.
    TSvStream stream{bytes.constData(), static_cast<int32_t>(bytes.size()), 0};
    int32_t count = 0;
    const TSaveFrame *read = StreamBlockToSvFrame(&stream, count);
    std::optional<std::vector<TSaveFrame>> records;
    // A block with no records gives an empty list, which differs from none; callers have to test
    // for both.
    if (read && count >= 0)
        records.emplace(read, read + count);
    // Releases the reader's records, so the copy must be made first. The check of sub-positions
    // comes through here again while the outer records are still being walked, which works only
    // because those are copies.
    svFrameDelete();
    return records;
}

std::optional<std::vector<TSaveFrame>> ReadCheckedSvFrameBlock(const QByteArray &bytes)
{
    std::optional<std::vector<TSaveFrame>> records = ReadSvFrameBlock(bytes);
    if (records)
        for (const TSaveFrame &record : *records)
            if (!IsSvFrameTreeIntact(record)) {
                // One bad record discards the whole block, so a caller never gets part of it.
                records.reset();
                break;
            }
    if (!records)
        ShowSnapshotDamaged();
    return records;
}
