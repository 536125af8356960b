/*
 * Turns frame snapshots into a flat binary stream, where the order of the write calls is itself
 * the format: no field carries a tag or name. A frame goes out as header, extras, bars, two plane
 * lists and glazing bar sets, followed by its sashes in the same layout. Variable-length parts are
 * preceded by their counts, so everything after them can be located only by reading in order. Two
 * containers wrap the records, a block and a position list, each starting with its kind and count.
 */
#include "designer/model/stream/DesignStreamWriter.h"

#include "platform/binary/BinaryIO.h"

using vh::bin::BinaryWriter;

namespace {

void WritePoint(BinaryWriter &out, const TGeoPoint &p)
{
    out.extended(p.X);
    out.extended(p.Y);
}

// Counts are stored as signed 32-bit numbers, so a size must fit that range to survive the cast.
int32_t CountOf(size_t n) { return static_cast<int32_t>(n); }

void WriteBlob(BinaryWriter &out, const QByteArray &blob)
{
    out.i32(CountOf(blob.size()));
    out.bytes(blob);
}

void WriteIndexes(BinaryWriter &out, const std::vector<int32_t> &indexes)
{
    out.i32(CountOf(indexes.size()));
    for (const int32_t index : indexes)
        out.i32(index);
}

// The fields are fixed in size: 4 + 20 + 4 + 20 + 4 + 1 + 4 + 4 gives the 61 bytes of a record, a
// point being two 10-byte extended values.
void WriteConnection(BinaryWriter &out, const TSaveConnection &c)
{
    out.i32(c.Mode);
    WritePoint(out, c.Point);
    out.i32(c.MarkerKind);
    WritePoint(out, c.Point2);
    out.i32(c.PointIndex);
    out.u8(c.Flags);
    out.i32(c.Value1);
    out.i32(c.Value2);
}

void WriteBar(BinaryWriter &out, const TSaveImpost &bar)
{
    // The points go out without a count, so changing how many a bar holds changes the record
    // layout.
    for (const TGeoPoint &p : bar.Points)
        WritePoint(out, p);
    out.i32(bar.NbB);
    out.i32(bar.NbE);
    out.i32(bar.Shape);
    out.u8(bar.PosFlags);
    out.i32(bar.Kind);
    out.i32(bar.JointKindB);
    out.i32(bar.JointKindE);
    out.i32(bar.JointB.ConnectorId);
    out.u8(bar.JointB.Flags);
    out.i32(bar.JointE.ConnectorId);
    out.u8(bar.JointE.Flags);
    out.i32(bar.ProfSys);
    out.i32(bar.ProfId);
    out.i32(bar.ColorId);
    out.i32(bar.ProfType);
    out.i32(bar.NbSideB);
    out.i32(bar.NbSideE);
    out.f64(bar.HandleH);
    out.extended(bar.ArcRadius);
    WritePoint(out, bar.ArcCenter);
    WritePoint(out, bar.ArcMid);
    out.u8(bar.Flags);
    out.countedZText(bar.ColorText);
    out.i16(bar.BarShort);
    out.i16(bar.WoodBits);
    out.i32(bar.SpecialId1);
    out.i32(bar.SpecialId2);
    out.i16(bar.LinkedBar);
    out.u16(bar.WoodValue);
    out.u32(bar.CornerNbs);
    WriteBlob(out, bar.Extras);
    WriteIndexes(out, bar.Neighbours);
    WriteIndexes(out, bar.Reserved);
    WriteIndexes(out, bar.ParentBars);
    // Connections have a fixed size, so their count alone tells where the bar's record ends.
    out.i32(CountOf(bar.Connections.size()));
    for (const TSaveConnection &c : bar.Connections)
        WriteConnection(out, c);
}

void WritePlanes(BinaryWriter &out, const std::vector<TSavePlane> &planes)
{
    out.i32(CountOf(planes.size()));
    for (const TSavePlane &plane : planes) {
        out.i32(CountOf(plane.Vertices.size()));
        for (const TSavePlane::TInfPnt &v : plane.Vertices) {
            out.i32(v.IdGlass);
            WritePoint(out, v.Point);
            // The glass follows even when HasGlass is 0, so each vertex keeps the same sequence of
            // fields.
            out.u8(v.HasGlass);
            v.Glass.WriteStream(out);
        }
    }
}

void WriteShpros(BinaryWriter &out, const std::vector<TSaveShpros> &sets)
{
    out.i32(CountOf(sets.size()));
    for (const TSaveShpros &set : sets) {
        // Both counts must precede the raw bytes: no byte length is written for either array, so
        // their extent follows from these counts.
        out.i32(set.JuncCount());
        out.i32(set.SegmCount());
        out.i32(set.PlaneWord);
        out.bytes(set.Juncs);
        out.bytes(set.Segms);
    }
}

// The numbers here differ in width (f64, i32, u8), so a changed type shifts whatever follows just
// as a changed order does.
void WriteHeader(BinaryWriter &out, const TSaveFrame &f)
{
    out.f64(f.Scale);
    out.u8(f.DispFlags);
    out.i32(f.ParentPlane);
    out.i32(f.HingeSign);
    out.i32(f.WindowType);
    out.i32(f.ProfSys);
    out.i32(f.FrameProfId);
    out.i32(f.FrameColorId);
    out.i32(f.KeptValue);
    out.i32(f.Kind);
    out.i32(f.FurSys);
    out.i32(f.BeadStyle);
    out.i32(f.OpenShape);
    out.i32(f.OpenType);
    out.u8(f.PaintSides);
    out.u8(f.ColorsTaken);
    out.i32(f.ColorId2);
    out.i32(f.ColorIdExtra);
    out.countedText(f.KitName);
    out.countedText(f.KitText);
    out.i32(f.HandleId);
    out.i32(f.OverlayColorId);
    out.i32(f.SubProfId);
    out.i32(f.SashNumber);
    out.i32(f.SubProfFlag);
    out.i32(f.Flags);
    out.i32(f.SideFlag);
    out.i32(f.Reserved);
    out.countedZText(f.PaintText);
    out.i32(f.PaintParam);
    out.i32(f.PaintId2);
    out.i32(f.PaintId1);
    out.i32(f.PaintId3);
    out.i32(f.PaintId4);
}

} // namespace

void WriteSaveFrame(const TSaveFrame &frame, BinaryWriter &out)
{
    WriteHeader(out, frame);
    WriteBlob(out, frame.Extras);
    out.i32(CountOf(frame.Imposts.size()));
    for (const TSaveImpost &bar : frame.Imposts)
        WriteBar(out, bar);
    WritePlanes(out, frame.Planes);
    WritePlanes(out, frame.Planes2);
    WriteShpros(out, frame.Shpros);
    // Sashes come last and may hold sashes of their own; a frame without any writes 0 here, which
    // ends the recursion.
    out.i32(CountOf(frame.Sashes.size()));
    for (const TSaveFrame &sash : frame.Sashes)
        WriteSaveFrame(sash, out);
}

// A default-built frame takes the ordinary path, so the empty record follows any layout change by
// itself.
void WriteEmptySvFrame(BinaryWriter &out) { WriteSaveFrame(TSaveFrame(), out); }

void WriteSvFrameBlock(std::span<const TSaveFrame> frames, BinaryWriter &out)
{
    out.i32(static_cast<int32_t>(TSvContainer::Block));
    // An empty span gives 9, then 1, then the empty record, instead of a count of 0.
    if (frames.empty()) {
        out.i32(1);
        WriteEmptySvFrame(out);
        return;
    }
    out.i32(CountOf(frames.size()));
    for (const TSaveFrame &frame : frames)
        WriteSaveFrame(frame, out);
}

void WriteSvPositionList(std::span<const TSvPosition> positions, BinaryWriter &out)
{
    out.i32(static_cast<int32_t>(TSvContainer::PositionList));
    // Unlike a block, a list without positions is written with count 0 and no record.
    out.i32(CountOf(positions.size()));
    for (const TSvPosition &position : positions) {
        out.i32(position.First);
        out.i32(position.Second);
        // A position without a frame still gets a record, which keeps the next position's two
        // values where they are expected.
        if (position.Frame)
            WriteSaveFrame(*position.Frame, out);
        else
            WriteEmptySvFrame(out);
    }
}

// Gives other files the same connection layout that the bars use, so the two cannot drift apart.
void WriteSaveConnection(BinaryWriter &out, const TSaveConnection &c) { WriteConnection(out, c); }
