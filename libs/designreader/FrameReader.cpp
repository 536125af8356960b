/*
 * Decodes stored frame records into snapshots, field by field in stream order: header, bars, two
 * plane lists, glazing sets, then sashes, each a whole record of the same version read by
 * recursion. The version decides which fields are present, so a wrong one shifts everything after
 * it. List lengths are limited by the bytes left divided by the smallest element size, so the size
 * sums and the read methods must change together. All levels share one read position and one bar
 * counter. A FormatError passes straight through and leaves the frame partly filled.
 */
#include "libs/designreader/FrameReader.h"

#include <algorithm>

using vh::bin::BinaryReader;
using vh::bin::FormatError;

namespace {
// Sashes within sashes go a few levels deep at most; a deeper chain is a damaged stream.
constexpr int MaxSashDepth = 16;
// The leading part of a glass descriptor that versions 0 and 1 keep per vertex.
constexpr int OldGlassSize = 53;
// Bytes of a stored vertex before its glass descriptor: glass id, point, glass flag.
constexpr int VertexHeadSize = 4 + 20 + 1;
// Bytes of a bar's 12 points and of the fields every version stores after them and before the
// joints: two neighbours, shape, position flags, kind, two joint modes; then the ids, signs and
// handle position; then the four array counts.
constexpr int BarBaseSize = 240 + 4 * 3 + 1 + 4 * 3 + 4 * 6 + 8 + 4 * 4;
// A connector id and a flag byte for each end.
constexpr int JointsSize = 2 * 5;
// Arc radius (10 bytes), centre and middle point (20 each), and the bar's flag byte.
constexpr int ArcAndFlagsSize = 10 + 20 + 20 + 1;
// Colour text (empty), bar value C and wood flags, two ids, two int16, neighbour bytes.
constexpr int WoodFieldsSize = 4 + 4 + 8 + 4 + 4;
// Junction count, segment count and plane word.
constexpr int GlazingSetHeadSize = 12;

// Bar roles that never take a serial number.
bool isUnnumberedRole(int32_t role) { return role == 2 || role == 6 || role == 12; }
constexpr int32_t DecorRole = 19;
constexpr uint8_t AxisOnlyFlag = 1;
constexpr uint8_t JointChosenFlag = 4;
constexpr uint8_t JointRepairFlags = 1 | 2;
} // namespace

// The stream is held by reference and must outlive the reader. The version is not checked here, so
// callers settle it first.
FrameReader::FrameReader(BinaryReader &in, int version) : m_in(in), m_version(version) {}

// The gaps matter: 3 and 8, for instance, are position-list kinds whose records have versions 5
// and 7, so they must not pass as record versions.
bool FrameReader::isRecordVersion(int version)
{
    return version == 0 || version == 1 || version == 2 || version == 4 || version == 5 || version == 7 ||
           version == 9;
}

// Must never exceed what readFrame really consumes for an empty record, or valid streams would be
// refused; too small a value only loosens the limit. Version 0 gives 41 + 16 = 57 bytes, version 9
// gives 155.
int FrameReader::minRecordSize(int version)
{
    int size = 8 + 1 + 4 * 8; // scale to kind code
    if (version >= 2)
        size += 4 * 4 + 2 + 4 * 2 + 4 * 2 + 4 * 2; // fittings system to frame value F
    if (version >= 4)
        size += 4 * 6; // sub-profile id to the reserved value
    if (version >= 5)
        size += 4 + 4 * 5; // paint text to paint id 4
    if (version == 9)
        size += 4; // frame extras
    size += 4 * 4;     // bars, planes, second planes, sashes
    if (version >= 7)
        size += 4; // glazing sets
    return size;
}

// Follows the version tests of readBar, with empty texts and lists: 313 bytes for version 0, 374
// for version 2 and 402 for version 9.
int FrameReader::minBarSize() const
{
    int size = BarBaseSize;
    if (m_version >= 1)
        size += JointsSize;
    if (m_version >= 2)
        size += ArcAndFlagsSize;
    if (m_version >= 5)
        size += WoodFieldsSize;
    if (m_version == 9)
        size += 4;
    return size;
}

int FrameReader::vertexSize() const
{
    // For versions 0 and 1 this is 25 + 53 = 78 bytes.
    return VertexHeadSize + (m_version < 2 ? OldGlassSize : TGlassDescr::StreamSize);
}

// The limit is worked out before the count itself is read. With 200 bytes left and 61-byte markers
// at most 3 are accepted, so a damaged count cannot cause a huge allocation.
int32_t FrameReader::readCount(int minSize) { return m_in.count(m_in.remaining() / minSize); }

QString FrameReader::readText() { return m_in.fixedText(readCount(1)); }

QByteArray FrameReader::readBlob() { return m_in.bytes(readCount(1)); }

TGeoPoint FrameReader::readPoint()
{
    TGeoPoint p;
    p.X = m_in.extended();
    p.Y = m_in.extended();
    return p;
}

std::vector<int32_t> FrameReader::readIndexes()
{
    std::vector<int32_t> values(static_cast<size_t>(readCount(4)));
    for (int32_t &v : values)
        v = m_in.i32();
    return values;
}

void FrameReader::readFrame(TSaveFrame &frame, int depth)
{
    readHeader(frame);
    if (m_version == 9)
        frame.Extras = readBlob();
    frame.Imposts.resize(static_cast<size_t>(readCount(minBarSize())));
    for (TSaveImpost &bar : frame.Imposts)
        readBar(bar);
    readPlanes(frame.Planes);
    readPlanes(frame.Planes2);
    if (m_version >= 7)
        readShpros(frame.Shpros);
    // Sashes come last, so a frame's own bars get their serial numbers before those of its sashes.
    readSashes(frame, depth);
}

// Apart from the group set to -1 below, fields that a version lacks are not touched, so the record
// should come in with its default values.
void FrameReader::readHeader(TSaveFrame &f)
{
    f.Scale = m_in.f64();
    f.DispFlags = m_in.u8();
    f.ParentPlane = m_in.i32();
    f.HingeSign = m_in.i32();
    f.WindowType = m_in.i32();
    f.ProfSys = m_in.i32();
    f.FrameProfId = m_in.i32();
    f.FrameColorId = m_in.i32();
    f.KeptValue = m_in.i32();
    f.Kind = m_in.i32();
    if (m_version >= 2) {
        f.FurSys = m_in.i32();
        f.BeadStyle = m_in.i32();
        f.OpenShape = m_in.i32();
        f.OpenType = m_in.i32();
        f.PaintSides = m_in.u8();
        f.ColorsTaken = m_in.u8();
        f.ColorId2 = m_in.i32();
        f.ColorIdExtra = m_in.i32();
        f.KitName = readText();
        f.KitText = readText();
        f.HandleId = m_in.i32();
        f.OverlayColorId = m_in.i32();
    }
    if (m_version >= 4) {
        f.SubProfId = m_in.i32();
        f.SashNumber = m_in.i32();
        f.SubProfFlag = m_in.i32();
        f.Flags = m_in.i32();
        f.SideFlag = m_in.i32();
        f.Reserved = m_in.i32();
    } else {
        // Here -1 marks values that versions before 4 did not store, as 0 could be a stored value.
        f.SubProfId = f.SashNumber = f.SubProfFlag = f.Flags = f.SideFlag = f.Reserved = -1;
    }
    if (m_version >= 5) {
        f.PaintText = readText();
        f.PaintParam = m_in.i32();
        f.PaintId2 = m_in.i32();
        f.PaintId1 = m_in.i32();
        f.PaintId3 = m_in.i32();
        f.PaintId4 = m_in.i32();
    }
}

void FrameReader::readBar(TSaveImpost &bar)
{
    for (TGeoPoint &p : bar.Points)
        p = readPoint();
    bar.NbB = m_in.i32();
    bar.NbE = m_in.i32();
    bar.Shape = m_in.i32();
    bar.PosFlags = m_in.u8();
    bar.Kind = m_in.i32();
    bar.JointKindB = m_in.i32();
    bar.JointKindE = m_in.i32();
    if (m_version >= 1) {
        bar.JointB.ConnectorId = m_in.i32();
        bar.JointB.Flags = m_in.u8();
        bar.JointE.ConnectorId = m_in.i32();
        bar.JointE.Flags = m_in.u8();
    }
    bar.ProfSys = m_in.i32();
    bar.ProfId = m_in.i32();
    bar.ColorId = m_in.i32();
    bar.ProfType = m_in.i32();
    bar.NbSideB = m_in.i32();
    bar.NbSideE = m_in.i32();
    bar.HandleH = m_in.f64();
    if (m_version >= 2) {
        bar.ArcRadius = m_in.extended();
        bar.ArcCenter = readPoint();
        bar.ArcMid = readPoint();
        bar.Flags = m_in.u8();
    }
    if (m_version >= 5) {
        bar.ColorText = readText();
        bar.BarShort = m_in.i16();
        bar.WoodBits = m_in.i16();
        bar.SpecialId1 = m_in.i32();
        bar.SpecialId2 = m_in.i32();
        bar.LinkedBar = m_in.i16();
        bar.WoodValue = m_in.u16();
        bar.CornerNbs = m_in.u32();
    }
    if (m_version == 9)
        bar.Extras = readBlob();
    bar.Neighbours = readIndexes();
    bar.Reserved = readIndexes();
    bar.ParentBars = readIndexes();
    bar.Connections.resize(static_cast<size_t>(readCount(TSaveConnection::StreamSize)));
    for (TSaveConnection &c : bar.Connections) {
        c.Mode = m_in.i32();
        c.Point = readPoint();
        c.MarkerKind = m_in.i32();
        c.Point2 = readPoint();
        c.PointIndex = m_in.i32();
        c.Flags = m_in.u8();
        c.Value1 = m_in.i32();
        c.Value2 = m_in.i32();
    }
    // Both calls need fields read above: the repair uses the kind and joint flags, the numbering
    // uses the role and bar flags.
    if (m_version < 2)
        repairJoints(bar);
    bar.ReaderBytes.assign(bar.Neighbours.size(), 0);
    numberBar(bar);
}

// The oldest versions kept no chosen connector: an impost end without one abuts.
void FrameReader::repairJoints(TSaveImpost &bar) const
{
    if (bar.Kind != 0)
        return;
    auto repair = [](int32_t &mode, TEndJoint &joint) {
        // An end with the chosen bit keeps its stored mode. Otherwise the mode becomes 1 and both
        // repair bits are set, so flags 0 turn into 3.
        if (joint.Flags & JointChosenFlag)
            return;
        mode = 1;
        joint.Flags |= JointRepairFlags;
    };
    repair(bar.JointKindB, bar.JointB);
    repair(bar.JointKindE, bar.JointE);
}

// Unnumbered bars do not use up a number: roles 0, 2, 0 in a row give 0, -1, 1 with a new reader.
// The flag byte is tested only from version 2, where it is first stored, and a decor bar still
// takes a number before version 5.
void FrameReader::numberBar(TSaveImpost &bar)
{
    const bool unnumbered = isUnnumberedRole(bar.ProfType) || (m_version >= 2 && (bar.Flags & AxisOnlyFlag)) ||
                            (m_version >= 5 && bar.ProfType == DecorRole);
    bar.Number = unnumbered ? -1 : m_serial++;
}

void FrameReader::readPlanes(std::vector<TSavePlane> &planes)
{
    // The smallest plane is just its vertex count, 4 bytes.
    planes.resize(static_cast<size_t>(readCount(4)));
    for (TSavePlane &plane : planes) {
        plane.Vertices.resize(static_cast<size_t>(readCount(vertexSize())));
        for (TSavePlane::TInfPnt &v : plane.Vertices) {
            v.IdGlass = m_in.i32();
            v.Point = readPoint();
            v.HasGlass = m_in.u8();
            if (m_version >= 2) {
                v.Glass = TGlassDescr::ReadStream(m_in);
            } else {
                // The rest of the old short descriptor reads as zero.
                QByteArray glass = m_in.bytes(OldGlassSize);
                glass.append(TGlassDescr::StreamSize - OldGlassSize, '\0');
                BinaryReader padded(glass);
                v.Glass = TGlassDescr::ReadStream(padded);
            }
        }
    }
}

void FrameReader::readShpros(std::vector<TSaveShpros> &sets)
{
    sets.resize(static_cast<size_t>(readCount(GlazingSetHeadSize)));
    for (TSaveShpros &set : sets) {
        const int32_t juncs = m_in.i32();
        const int32_t segms = m_in.i32();
        set.PlaneWord = m_in.i32();
        // Summed in 64 bits, since 100,000,000 junctions of 36 bytes would overflow 32. The signs
        // are tested too, because -1 junctions and 1 segment add up to a harmless-looking 34
        // bytes.
        const int64_t bytes = int64_t(juncs) * TSaveShpros::JuncSize + int64_t(segms) * TSaveShpros::SegmSize;
        if (juncs < 0 || segms < 0 || bytes > m_in.remaining())
            throw FormatError("muntin layout larger than the stream");
        set.Juncs = m_in.bytes(juncs * TSaveShpros::JuncSize);
        set.Segms = m_in.bytes(segms * TSaveShpros::SegmSize);
    }
}

void FrameReader::readSashes(TSaveFrame &frame, int depth)
{
    // Versions 0 and 1 put an int32 before every sash record.
    const int lead = m_version < 2 ? 4 : 0;
    const int32_t count = readCount(lead + minRecordSize(m_version));
    // The outer frame has depth 0, so a sash at depth 16 can still be read but may hold no sashes
    // itself. This bounds the recursion, which the byte limit alone would leave to the length of
    // the stream.
    if (count > 0 && depth >= MaxSashDepth)
        throw FormatError("sashes nested too deep");
    frame.Sashes.resize(static_cast<size_t>(count));
    for (TSaveFrame &sash : frame.Sashes) {
        m_in.skip(lead);
        readFrame(sash, depth + 1);
    }
}
