// The muntin layouts of a frame in its snapshot: saved as stored entries with their opening's
// index and chamber, and rebuilt onto the frame's openings.
#include "designer/model/muntin/ShprosSnapshot.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"

namespace {

// The entries of a block that must hold whole ones; none otherwise.
std::optional<int32_t> EntryCount(const QByteArray &block, int size)
{
    // A remainder means an entry was cut off. An empty block gives 0 entries, so it loads as an
    // empty list and not as a failure.
    if (block.size() % size != 0)
        return std::nullopt;
    return static_cast<int32_t>(block.size() / size);
}

} // namespace

QByteArray SaveShJunctions(std::span<const TShJunction> junctions)
{
    // The order and width of these writes are the stored format: LoadShJunctions reads the same
    // fields in the same order, and one entry must come to TSaveShpros::JuncSize bytes.
    vh::bin::BinaryWriter out;
    for (const TShJunction &j : junctions) {
        out.i32(j.ConnectorId);
        out.i32(j.ConnColorId);
        out.i32(j.Reserved);
        out.extended(j.Pos.X);
        out.extended(j.Pos.Y);
        out.i32(j.BarCount);
    }
    return out.take();
}

QByteArray SaveShSegments(std::span<const TShSegment> segments)
{
    // LoadShSegments mirrors this sequence. A field added, dropped or moved here must change there
    // too, along with TSaveShpros::SegmSize.
    vh::bin::BinaryWriter out;
    for (const TShSegment &s : segments) {
        out.i32(s.ProfileId);
        out.i32(s.ColorId);
        out.i32(s.BeginJunc);
        out.i32(s.EndJunc);
        out.i32(s.Kind);
        out.extended(s.Radius);
        out.extended(s.Centre.X);
        out.extended(s.Centre.Y);
        out.extended(s.Middle.X);
        out.extended(s.Middle.Y);
    }
    return out.take();
}

std::optional<std::vector<TShJunction>> LoadShJunctions(const QByteArray &block)
{
    const auto count = EntryCount(block, TSaveShpros::JuncSize);
    if (!count)
        return std::nullopt;
    vh::bin::BinaryReader in(block);
    // The whole list is sized before reading, and the count has already been checked against the
    // block's length.
    std::vector<TShJunction> junctions(static_cast<size_t>(*count));
    for (TShJunction &j : junctions) {
        j.ConnectorId = in.i32();
        j.ConnColorId = in.i32();
        j.Reserved = in.i32();
        j.Pos.X = in.extended();
        j.Pos.Y = in.extended();
        j.BarCount = in.i32();
    }
    return junctions;
}

std::optional<std::vector<TShSegment>> LoadShSegments(const QByteArray &block, int32_t junctionCount)
{
    const auto count = EntryCount(block, TSaveShpros::SegmSize);
    if (!count)
        return std::nullopt;
    vh::bin::BinaryReader in(block);
    std::vector<TShSegment> segments(static_cast<size_t>(*count));
    for (TShSegment &s : segments) {
        s.ProfileId = in.i32();
        s.ColorId = in.i32();
        s.BeginJunc = in.i32();
        s.EndJunc = in.i32();
        s.Kind = in.i32();
        s.Radius = in.extended();
        s.Centre.X = in.extended();
        s.Centre.Y = in.extended();
        s.Middle.X = in.extended();
        s.Middle.Y = in.extended();
        // With 4 junctions the indexes 0 to 3 pass and 4 or -1 fails. The layout's methods index
        // the junction list with these values without checking them, so a bad one must not get
        // past this point.
        const auto known = [junctionCount](int32_t j) { return j >= 0 && j < junctionCount; };
        if (!known(s.BeginJunc) || !known(s.EndJunc) || (s.Kind != 0 && s.Kind != 1))
            return std::nullopt;
    }
    return segments;
}

void SaveShprosToSvFrame(TSaveFrame &saved, const TMainFrame &frame)
{
    // One fresh record per layout replaces whatever the snapshot held, so record i belongs to
    // layout i.
    saved.Shpros.assign(size_t(frame.Shpros.size()), TSaveShpros{});
    for (qsizetype i = 0; i < frame.Shpros.size(); ++i) {
        const TShpros &layout = *frame.Shpros[i];
        TSaveShpros &record = saved.Shpros[size_t(i)];
        // The opening is stored as its position in Planes, packed into one word with the chamber.
        // A restore therefore depends on the openings standing in the same order.
        record.PlaneWord =
            TSaveShpros::MakePlaneWord(static_cast<int32_t>(frame.Planes.indexOf(layout.Plane)), layout.Chamber);
        record.Juncs = SaveShJunctions(layout.Juncs->Items);
        record.Segms = SaveShSegments(layout.Segms->Items);
    }
}

void RestoreShpros(const TSaveFrame &saved, TMainFrame &frame)
{
    // Layouts are added to those the frame already has; nothing is cleared first.
    for (const TSaveShpros &record : saved.Shpros) {
        const int32_t index = record.PlaneIndex();
        if (index >= frame.Planes.size())
            continue;
        // A damaged record is dropped whole, so that no segment names a junction that is not there.
        auto juncs = LoadShJunctions(record.Juncs);
        if (!juncs)
            continue;
        // The junctions are decoded first because their number is the limit for the segments'
        // indexes.
        auto segms = LoadShSegments(record.Segms, static_cast<int32_t>(juncs->size()));
        if (!segms)
            continue;
        // The layout is created only after both blocks have decoded, so a dropped record leaves no
        // half-filled layout behind. The list owns it; the pointer is used only to fill it in.
        TShpros *layout = frame.Shpros.append(std::make_unique<TShpros>());
        layout->Scale = saved.Scale;
        layout->Chamber = record.Chamber();
        layout->Attach(frame.Planes[index]);
        layout->Juncs->Items = std::move(*juncs);
        layout->Segms->Items = std::move(*segms);
        // System and profile width are not part of the record. They are worked out again once the
        // junctions and segments are in place, and the size lines are rebuilt last.
        layout->SystemId = layout->GetSystem();
        layout->ProfileWidth = layout->GetProfileWidth();
        layout->RebuildSizeLines();
    }
}
