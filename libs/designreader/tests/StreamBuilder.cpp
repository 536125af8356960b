/*
 * Serialises frame snapshots into the binary layouts of stored versions and works out what a
 * reader should give back for them. Control runs from a block or position list to writeRecord,
 * which calls writeBar and writePlanes and then itself for nested sashes. The version passed down
 * decides at each threshold whether a group of fields is written. expectedAfterRead resets fields
 * at matching thresholds, so a change on one side needs its counterpart on the other. The current
 * formats go to the designer's writers instead, and the sample functions supply frames with varied
 * values.
 */
#include "libs/designreader/tests/StreamBuilder.h"

#include "designer/model/stream/DesignStreamWriter.h"

using vh::bin::BinaryWriter;

namespace svtest {
namespace {

void point(BinaryWriter &out, const TGeoPoint &p)
{
    out.extended(p.X);
    out.extended(p.Y);
}

// The count comes first, so an empty list still leaves a zero in the stream.
void indexes(BinaryWriter &out, const std::vector<int32_t> &values)
{
    out.i32(static_cast<int32_t>(values.size()));
    for (int32_t v : values)
        out.i32(v);
}

// No tag goes with a field, so moving one line shifts everything a reader finds after it. Version
// 5 passes all three thresholds below, version 2 the first two and version 0 none.
void writeBar(BinaryWriter &out, const TSaveImpost &bar, int version)
{
    for (const TGeoPoint &p : bar.Points)
        point(out, p);
    out.i32(bar.NbB);
    out.i32(bar.NbE);
    out.i32(bar.Shape);
    out.u8(bar.PosFlags);
    out.i32(bar.Kind);
    out.i32(bar.JointKindB);
    out.i32(bar.JointKindE);
    // Version 0 has no joint data, which is why expectedAfterRead resets both joints for it.
    if (version >= 1) {
        out.i32(bar.JointB.ConnectorId);
        out.u8(bar.JointB.Flags);
        out.i32(bar.JointE.ConnectorId);
        out.u8(bar.JointE.Flags);
    }
    out.i32(bar.ProfSys);
    out.i32(bar.ProfId);
    out.i32(bar.ColorId);
    out.i32(bar.ProfType);
    out.i32(bar.NbSideB);
    out.i32(bar.NbSideE);
    out.f64(bar.HandleH);
    // The flag byte arrives together with the arc data. Older bars lose it, so expectedAfterRead
    // decides their numbering by ProfType alone.
    if (version >= 2) {
        out.extended(bar.ArcRadius);
        point(out, bar.ArcCenter);
        point(out, bar.ArcMid);
        out.u8(bar.Flags);
    }
    // Versions 2 to 4 skip this group; expectedAfterRead then wants empty text and zeros, even for
    // SpecialId1 and LinkedBar, where the sample holds -1.
    if (version >= 5) {
        out.countedZText(bar.ColorText);
        out.i16(bar.BarShort);
        out.i16(bar.WoodBits);
        out.i32(bar.SpecialId1);
        out.i32(bar.SpecialId2);
        out.i16(bar.LinkedBar);
        out.u16(bar.WoodValue);
        out.u32(bar.CornerNbs);
    }
    // These lists are written for every version, even when empty, since the counts tell a reader
    // where the next list begins.
    indexes(out, bar.Neighbours);
    indexes(out, bar.Reserved);
    indexes(out, bar.ParentBars);
    out.i32(static_cast<int32_t>(bar.Connections.size()));
    for (const TSaveConnection &c : bar.Connections) {
        out.i32(c.Mode);
        point(out, c.Point);
        out.i32(c.MarkerKind);
        point(out, c.Point2);
        out.i32(c.PointIndex);
        out.u8(c.Flags);
        out.i32(c.Value1);
        out.i32(c.Value2);
    }
}

void writePlanes(BinaryWriter &out, const std::vector<TSavePlane> &planes, int version)
{
    out.i32(static_cast<int32_t>(planes.size()));
    for (const TSavePlane &plane : planes) {
        out.i32(static_cast<int32_t>(plane.Vertices.size()));
        for (const TSavePlane::TInfPnt &v : plane.Vertices) {
            out.i32(v.IdGlass);
            point(out, v.Point);
            out.u8(v.HasGlass);
            // The glass description goes into a buffer of its own because versions 0 and 1 hold no
            // more than its first 53 bytes. expectedAfterRead zeroes the IdShtp fields and the
            // costs for those versions to match the cut.
            BinaryWriter glass;
            v.Glass.WriteStream(glass);
            out.bytes(glass.buffer().left(version < 2 ? 53 : TGlassDescr::StreamSize));
        }
    }
}

} // namespace

void writeRecord(BinaryWriter &out, const TSaveFrame &f, int version, int32_t sashLead)
{
    // Version 9 is handed over whole, and sashLead is not used for it. The other numbers go by
    // threshold: version 3 comes out the same as 2, 6 the same as 5, and 8 the same as 7.
    if (version == 9) {
        WriteSaveFrame(f, out);
        return;
    }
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
    // Version 2 changes more than this group: bars gain arc data, glass descriptions are no longer
    // cut and sashes lose their lead number.
    if (version >= 2) {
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
    }
    // Records older than version 4 are expected back with -1 in these fields, so leaving them out
    // differs from writing zeros.
    if (version >= 4) {
        out.i32(f.SubProfId);
        out.i32(f.SashNumber);
        out.i32(f.SubProfFlag);
        out.i32(f.Flags);
        out.i32(f.SideFlag);
        out.i32(f.Reserved);
    }
    if (version >= 5) {
        out.countedZText(f.PaintText);
        out.i32(f.PaintParam);
        out.i32(f.PaintId2);
        out.i32(f.PaintId1);
        out.i32(f.PaintId3);
        out.i32(f.PaintId4);
    }
    out.i32(static_cast<int32_t>(f.Imposts.size()));
    for (const TSaveImpost &bar : f.Imposts)
        writeBar(out, bar, version);
    writePlanes(out, f.Planes, version);
    writePlanes(out, f.Planes2, version);
    if (version >= 7) {
        out.i32(static_cast<int32_t>(f.Shpros.size()));
        for (const TSaveShpros &s : f.Shpros) {
            out.i32(s.JuncCount());
            out.i32(s.SegmCount());
            out.i32(s.PlaneWord);
            out.bytes(s.Juncs);
            out.bytes(s.Segms);
        }
    }
    out.i32(static_cast<int32_t>(f.Sashes.size()));
    for (const TSaveFrame &sash : f.Sashes) {
        // The lead number stands before nested records, not before the outermost one. It is passed
        // on, so sashes within sashes get it too.
        if (version < 2)
            out.i32(sashLead);
        writeRecord(out, sash, version, sashLead);
    }
}

// The kind doubles as the record version. Kinds 0 and 1 write no count, so the caller must pass
// exactly one frame for them.
QByteArray block(int kind, const std::vector<TSaveFrame> &frames)
{
    BinaryWriter out;
    // An empty list of kind 9 bypasses the designer's writer and comes out as the number 9 and a
    // zero count.
    if (kind == 9 && !frames.empty()) {
        WriteSvFrameBlock(frames, out);
        return out.take();
    }
    out.i32(kind);
    if (kind >= 2)
        out.i32(static_cast<int32_t>(frames.size()));
    for (const TSaveFrame &f : frames)
        writeRecord(out, f, kind);
    return out.take();
}

QByteArray positionList(int kind, const std::vector<Position> &positions)
{
    BinaryWriter out;
    if (kind == 10) {
        std::vector<TSvPosition> list;
        // Each entry holds a pointer to the caller's frame, so the loop must go by reference; the
        // address of a loop copy would dangle by the time the list is written.
        for (const Position &p : positions)
            list.push_back({p.First, p.Second, &p.Frame});
        WriteSvPositionList(list, out);
        return out.take();
    }
    // Here kind and record version differ: kind 3 holds version 5 records, and any other kind that
    // gets this far is written with version 7.
    const int version = kind == 3 ? 5 : 7;
    out.i32(kind);
    out.i32(static_cast<int32_t>(positions.size()));
    for (const Position &p : positions) {
        out.i32(p.First);
        out.i32(p.Second);
        writeRecord(out, p.Frame, version);
    }
    return out.take();
}

TSaveFrame emptyFrame() { return TSaveFrame(); }

// Works on a copy and leaves the argument alone. Inside the bar loop the version 0 reset of the
// joints must come before the repair, which looks at their flags.
TSaveFrame expectedAfterRead(const TSaveFrame &frame, int version, int32_t &serial)
{
    TSaveFrame f = frame;
    if (version < 2) {
        f.FurSys = f.BeadStyle = f.OpenShape = f.OpenType = 0;
        f.PaintSides = f.ColorsTaken = 0;
        f.ColorId2 = f.ColorIdExtra = f.HandleId = f.OverlayColorId = 0;
        f.KitName.clear();
        f.KitText.clear();
    }
    if (version < 4)
        f.SubProfId = f.SashNumber = f.SubProfFlag = f.Flags = f.SideFlag = f.Reserved = -1;
    if (version < 5) {
        f.PaintText.clear();
        f.PaintParam = f.PaintId2 = f.PaintId1 = f.PaintId3 = f.PaintId4 = 0;
    }
    if (version < 9)
        f.Extras.clear();
    if (version < 7)
        f.Shpros.clear();
    for (TSaveImpost &bar : f.Imposts) {
        if (version < 1)
            bar.JointB = bar.JointE = TEndJoint();
        if (version < 2) {
            bar.ArcRadius = 0;
            bar.ArcCenter = bar.ArcMid = TGeoPoint();
            bar.Flags = 0;
        }
        if (version < 5) {
            bar.ColorText.clear();
            bar.BarShort = bar.WoodBits = bar.LinkedBar = bar.WoodValue = 0;
            bar.SpecialId1 = bar.SpecialId2 = 0;
            bar.CornerNbs = 0;
        }
        if (version < 9)
            bar.Extras.clear();
        // An end without bit 4 gets kind 1 and flags 1 and 2 added. At version 1 the sample's bar
        // 0 has joint flags 2 and 0; both become 3, and both joint kinds go from 0 to 1.
        if (version < 2 && bar.Kind == 0) {
            for (auto [mode, joint] : {std::pair{&bar.JointKindB, &bar.JointB}, std::pair{&bar.JointKindE, &bar.JointE}})
                if (!(joint->Flags & 4)) {
                    *mode = 1;
                    joint->Flags |= 3;
                }
        }
        bar.ReaderBytes.assign(bar.Neighbours.size(), 0);
        // For the sample frame at version 5 with serial 0, the frame's bars get 0, 1, -1, -1, -1
        // and the sash's bars 2 and 3, leaving serial at 4. At version 1 ProfType 19 and the flag
        // do not count, so the frame gives 0, 1, 2, -1, 3.
        const bool unnumbered = bar.ProfType == 2 || bar.ProfType == 6 || bar.ProfType == 12 ||
                                (version >= 2 && (bar.Flags & 1)) || (version >= 5 && bar.ProfType == 19);
        bar.Number = unnumbered ? -1 : serial++;
    }
    for (auto *group : {&f.Planes, &f.Planes2})
        for (TSavePlane &plane : *group)
            for (TSavePlane::TInfPnt &v : plane.Vertices) {
                // These three are cleared for every version, 9 included, so they are not expected
                // to survive a round trip.
                v.Glass.Trans = 0;
                v.Glass.Comment.clear();
                v.Glass.ProvSet = 0;
                if (version < 2) {
                    v.Glass.IdShtpRes = v.Glass.IdShtp = v.Glass.IdShtpClr = 0;
                    v.Glass.CostZkup = v.Glass.CostProd = 0;
                }
            }
    // serial is shared by reference, so a sash's bars continue after its parent's own bars.
    for (TSaveFrame &sash : f.Sashes)
        sash = expectedAfterRead(sash, version, serial);
    return f;
}

namespace {

TSaveImpost sampleBar(int seed, int index, int32_t role, uint8_t flags)
{
    TSaveImpost bar;
    // For seed 1, index 2 and i 3 the point is 1203.25 and -1. Most thirds have no finite binary
    // form, so a loss of precision on the way changes them.
    for (int i = 0; i < 12; ++i)
        bar.Points[i] = {Extended(seed * 1000 + index * 100 + i) + 0.25L, Extended(-i) / 3};
    bar.NbB = index - 1;
    bar.NbE = index + 1;
    bar.Shape = flags & 1 ? 0 : index % 2;
    // The bit wraps after six bars: index 5 gives 32 and index 6 gives 1 again.
    bar.PosFlags = uint8_t(1 << (index % 6));
    bar.Kind = index % 4;
    bar.JointKindB = 0;
    bar.JointKindE = 0;
    // Odd bars get 4 | 2 = 6, even ones 2. Bit 4 is what exempts a joint from the repair in
    // expectedAfterRead.
    bar.JointB = {700 + index, uint8_t(index % 2 ? 4 | 2 : 2)};
    bar.JointE = {800 + index, 0};
    bar.ProfSys = 2;
    bar.ProfId = 100 + seed + index;
    bar.ColorId = 7;
    bar.ProfType = role;
    bar.NbSideB = 1;
    bar.NbSideE = -1;
    bar.HandleH = 512.5 + index;
    bar.ArcRadius = index % 2 ? 1234.5L : 0;
    bar.ArcCenter = {Extended(index), 2.5L};
    bar.ArcMid = {3.75L, Extended(seed)};
    bar.Flags = flags;
    bar.ColorText = QStringLiteral("Белый@Дуб@");
    bar.BarShort = int16_t(-3 - index);
    bar.WoodBits = 1;
    bar.SpecialId1 = -1;
    bar.SpecialId2 = 55;
    bar.LinkedBar = -1;
    bar.WoodValue = 1250;
    bar.CornerNbs = 0xFF0201FFu;
    bar.Extras = QByteArray::fromHex("0e000000030000000001");
    bar.Neighbours = {0, index, -1};
    bar.ParentBars = index % 2 ? std::vector<int32_t>{3, 1} : std::vector<int32_t>{};
    if (index == 0) {
        TSaveConnection handle;
        handle.Mode = 2;
        handle.Point = {10, 20};
        handle.Point2 = {30, 40.5L};
        handle.PointIndex = 11;
        handle.Flags = 0x80;
        handle.Value1 = 9;
        handle.Value2 = -9;
        bar.Connections = {handle, TSaveConnection()};
    }
    return bar;
}

TSavePlane samplePlane(int seed, int vertices)
{
    TSavePlane plane;
    for (int i = 0; i < vertices; ++i) {
        TSavePlane::TInfPnt v;
        // Seeds 1 and 2 give ids from 10 and from 20; more than ten vertices would make
        // neighbouring seeds overlap.
        v.IdGlass = seed * 10 + i;
        v.Point = {Extended(i) * 100, Extended(seed)};
        v.HasGlass = 1;
        v.Glass.IsSet = 1;
        v.Glass.IdGlass = 40 + i;
        v.Glass.IdProv = 3;
        v.Glass.GlsTp[0] = 11;
        v.Glass.GlsSz[0] = 4;
        v.Glass.FlrTp[1] = 12;
        v.Glass.FlrSz[1] = 16;
        v.Glass.PckTp = 1;
        // Being non-zero, this and the two costs show whether versions 0 and 1 really come back
        // with zeros.
        v.Glass.IdShtp = 90;
        v.Glass.CostZkup = 12.5;
        v.Glass.CostProd = 20.25;
        plane.Vertices.push_back(v);
    }
    return plane;
}

} // namespace

TSaveFrame sampleFrame(int seed)
{
    TSaveFrame f;
    f.Scale = 0.5 + seed;
    f.DispFlags = 3;
    f.ParentPlane = -1;
    f.HingeSign = 1;
    f.WindowType = 2;
    f.ProfSys = 2;
    f.FrameProfId = 301;
    f.FrameColorId = 5;
    f.PaintSides = 2;
    f.ColorsTaken = 1;
    f.ColorId2 = 6;
    f.ColorIdExtra = 8;
    f.KeptValue = 42;
    f.FurSys = 17;
    f.BeadStyle = 4;
    f.OpenShape = 1;
    f.OpenType = 9;
    f.KitName = QStringLiteral("Комплект");
    f.KitText = QStringLiteral("12;13");
    f.HandleId = 66;
    f.OverlayColorId = 67;
    f.Kind = 0;
    f.SubProfId = -1;
    f.SashNumber = seed;
    f.SubProfFlag = 1;
    f.Flags = 9;
    f.SideFlag = 0;
    f.Reserved = -1;
    f.PaintText = QStringLiteral("RAL 9016@");
    f.PaintParam = 3;
    f.PaintId2 = 21;
    f.PaintId1 = 20;
    f.PaintId3 = 22;
    f.PaintId4 = 23;
    f.Extras = QByteArray::fromHex("01000000020000000000000000000840");
    // The bars cover both sides of the numbering rule: types 0 and 1 are numbered, 6 is not, 19 is
    // up to version 4, and the last bar, with flag 1, is up to version 1.
    f.Imposts = {sampleBar(seed, 0, 0, 0), sampleBar(seed, 1, 1, 0), sampleBar(seed, 2, 19, 8),
                 sampleBar(seed, 3, 6, 0), sampleBar(seed, 4, 0, 1)};
    f.Planes = {samplePlane(seed, 4), samplePlane(seed + 1, 3)};
    TSaveShpros muntins;
    muntins.PlaneWord = (2 << 24) | 1;
    // The lengths are whole multiples of the record sizes: two junctions and one segment.
    muntins.Juncs = QByteArray(2 * TSaveShpros::JuncSize, '\x11');
    muntins.Segms = QByteArray(TSaveShpros::SegmSize, '\x22');
    f.Shpros = {muntins};

    // Texts, muntins and the second plane list stay empty here, so empty content is written too.
    // The bar indexes 5 and 6 continue the frame's 0 to 4.
    TSaveFrame sash;
    sash.Scale = f.Scale;
    sash.ParentPlane = 1;
    sash.Kind = 3;
    sash.Reserved = -1;
    sash.Imposts = {sampleBar(seed, 5, 0, 0), sampleBar(seed, 6, 1, 0)};
    sash.Planes = {samplePlane(seed + 2, 4)};
    f.Sashes = {sash};
    return f;
}

} // namespace svtest
