/*
 * Writes and reads a picture as a binary stream: a header with ratio and layout, then records that
 * each start with a kind and a length. The write functions only append, so the caller must keep
 * that order and put the points and extra fields after each head. The reader takes the header in
 * its constructor, and each call of Next moves the shared read position past one record. Sizes are
 * checked against the remaining bytes before reading, and FEnded makes later calls of Next return
 * false.
 */
#include "designer/core/PictureStream.h"

#include "platform/binary/BinaryIO.h"

void WritePictureHeader(vh::bin::BinaryWriter &stream, double ratio, uint8_t layout)
{
    stream.f64(ratio);
    stream.u8(layout);
}

void WritePictureHead(vh::bin::BinaryWriter &stream, TPictureRecord kind, int32_t length)
{
    stream.i32(static_cast<int32_t>(kind));
    stream.i32(length);
}

// The length covers the points only. Values that follow them, such as a dimension's number and
// flags, are not counted, and Next reads them separately.
void WritePicturePointsHead(vh::bin::BinaryWriter &stream, TPictureRecord kind, int pointCount)
{
    WritePictureHead(stream, kind, PicturePointSize * pointCount);
}

void WritePicturePoint(vh::bin::BinaryWriter &stream, TPicturePoint p)
{
    stream.f32(p.X);
    stream.f32(p.Y);
}

TPictureStreamReader::TPictureStreamReader(const QByteArray &stream)
    : FIn(std::make_unique<vh::bin::BinaryReader>(stream))
{
    // With too few bytes for a header nothing is read, and Next returns false from the first call.
    if (FIn->remaining() < PictureHeaderSize) {
        FEnded = true;
        return;
    }
    FHeader.Ratio = FIn->f64();
    FHeader.Layout = FIn->u8();
    FHasHeader = true;
}

TPictureStreamReader::~TPictureStreamReader() = default;

int TPictureStreamReader::Position() const { return FIn->pos(); }

// Only checks that count bytes are left and does not move the position; the caller reads them
// afterwards.
bool TPictureStreamReader::Take(int count)
{
    if (count < 0 || count > FIn->remaining()) {
        FEnded = true;
        return false;
    }
    return true;
}

bool TPictureStreamReader::ReadPoints(int count, std::vector<TPicturePoint> &points)
{
    // Dividing the remaining bytes, rather than multiplying count, cannot overflow, and it stops a
    // huge count before the resize.
    if (count < 0 || count > FIn->remaining() / PicturePointSize) {
        FEnded = true;
        return false;
    }
    points.resize(static_cast<size_t>(count));
    for (TPicturePoint &p : points) {
        p.X = FIn->f32();
        p.Y = FIn->f32();
    }
    return true;
}

bool TPictureStreamReader::Next(TPictureRecordData &record)
{
    if (FEnded || FIn->atEnd() || !Take(PictureHeadSize))
        return false;
    // Callers reuse one record, so points and items of the previous one must not linger.
    record = TPictureRecordData();
    record.Kind = static_cast<TPictureRecord>(FIn->i32());
    record.Length = FIn->i32();
    switch (record.Kind) {
    // These kinds are a head alone; their length is not used to skip anything.
    case TPictureRecord::Reserved:
    case TPictureRecord::OutlineSwitch:
        return true;
    case TPictureRecord::BarOutline:
    case TPictureRecord::Contour:
    case TPictureRecord::OpeningMark:
    case TPictureRecord::Dimension:
    case TPictureRecord::RadiusLabel:
    case TPictureRecord::HeightLabel:
    case TPictureRecord::OpeningNumber:
    case TPictureRecord::Segments: {
        // The sign is tested before dividing because -4 / 8 is 0 and would pass ReadPoints as an
        // empty list.
        if (record.Length < 0 || !ReadPoints(record.Length / PicturePointSize, record.Points))
            return false;
        if (record.Kind == TPictureRecord::Dimension) {
            // Eight bytes of value and one of flags, placed after the points and outside Length.
            if (!Take(9))
                return false;
            record.Value = FIn->f64();
            record.Flags = FIn->u8();
        } else if (record.Kind == TPictureRecord::RadiusLabel || record.Kind == TPictureRecord::HeightLabel) {
            if (!Take(8))
                return false;
            record.Value = FIn->f64();
        } else if (record.Kind == TPictureRecord::OpeningNumber) {
            if (!Take(4))
                return false;
            record.Number = FIn->i32();
        }
        return true;
    }
    case TPictureRecord::GlazingBars: {
        // Length is not consulted here; the item count and each item's kind decide how far to
        // read.
        if (!Take(4))
            return false;
        // The count is the stream's word; each item takes at least 4 bytes, so the walk ends
        // with the bytes, whatever it claims.
        const int32_t count = FIn->i32();
        for (int32_t i = 0; i < count; ++i) {
            if (!Take(4))
                return false;
            TGlazingBarItem item;
            item.Kind = FIn->i32();
            // An item of another kind keeps zero points but is still added to Items.
            int points = 0;
            if (item.Kind == static_cast<int32_t>(TGlazingItem::Straight))
                points = GlazingStraightPoints;
            else if (item.Kind == static_cast<int32_t>(TGlazingItem::Arc))
                points = GlazingArcPoints;
            else if (item.Kind == static_cast<int32_t>(TGlazingItem::Junction))
                points = GlazingJunctionPoints;
            if (!ReadPoints(points, item.Points))
                return false;
            record.Items.push_back(std::move(item));
        }
        return true;
    }
    default:
        // A kind not handled above is skipped by its length and still returned, with Kind and
        // Length only; a negative length fails in Take.
        if (!Take(record.Length))
            return false;
        FIn->skip(record.Length);
        return true;
    }
}

// Stops at the first match. A record that is cut off does not count, even if its kind matches,
// because Next returns false for it.
bool PictureHasRecord(const QByteArray &stream, TPictureRecord kind)
{
    TPictureStreamReader reader(stream);
    TPictureRecordData record;
    while (reader.Next(record))
        if (record.Kind == kind)
            return true;
    return false;
}
