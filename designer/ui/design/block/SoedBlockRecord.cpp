/*
 * Turns a joint block's pieces, offset and axis into bytes and back. Writer and reader go through
 * the fields in the same order with no tags between them, so a change on one side needs the same
 * change on the other and alters how stored blobs are read. Counts are limited by the bytes left
 * before they are used, and each double passes a finite check.
 */
#include "designer/ui/design/block/SoedBlockRecord.h"

#include "platform/binary/BinaryIO.h"
#include "platform/text/Encoding.h"

#include <algorithm>
#include <cmath>

namespace {

// The bytes a piece takes at the least (an empty name) and what follows the pieces.
constexpr int PieceHeadSize = 4 + 4 + 8 + 4;
// The offset distance and three points of two coordinates: seven doubles, 56 bytes.
constexpr int TailSize = 7 * 8;

double FiniteDouble(vh::bin::BinaryReader &r)
{
    const double value = r.f64();
    if (!std::isfinite(value))
        throw vh::bin::FormatError("joint block: a value that is not a finite number");
    return value;
}

TGeoPoint ReadPoint(vh::bin::BinaryReader &r)
{
    const double x = FiniteDouble(r);
    return {x, FiniteDouble(r)};
}

void WritePoint(vh::bin::BinaryWriter &w, TGeoPoint p)
{
    w.f64(double(p.X));
    w.f64(double(p.Y));
}

} // namespace

void WriteSoedBlockRecord(vh::bin::BinaryWriter &w, const TSoedBlockRecord &record)
{
    w.i32(int32_t(record.Pieces.size()));
    for (const TDescrSoedBlock &piece : record.Pieces) {
        w.i32(piece.Count);
        w.i32(piece.ProfId);
        w.f64(piece.Width);
        w.countedText(piece.Descr);
    }
    w.f64(record.OffsetDist);
    WritePoint(w, record.OffsetDir);
    WritePoint(w, record.StartPoint);
    WritePoint(w, record.EndPoint);
}

TSoedBlockRecord ReadSoedBlockRecord(vh::bin::BinaryReader &r)
{
    // With 80 bytes left, (80 - 4 - 56) / 20 allows one piece; with fewer, the limit is 0.
    TSoedBlockRecord record;
    // Each claimed piece needs its head, and the tail follows them all.
    const int32_t count = r.count(std::max(0, (r.remaining() - 4 - TailSize) / PieceHeadSize));
    for (int32_t i = 0; i < count; ++i) {
        TDescrSoedBlock piece;
        piece.Count = r.i32();
        piece.ProfId = r.i32();
        piece.Width = FiniteDouble(r);
        // The length field's own four bytes are taken off the limit for the name.
        QByteArray name = r.bytes(r.count(r.remaining() - 4));
        if (const qsizetype end = name.indexOf('\0'); end >= 0)
            name.truncate(end);
        piece.Descr = vh::text::fromCp1251(name);
        record.Pieces.push_back(std::move(piece));
    }
    record.OffsetDist = FiniteDouble(r);
    record.OffsetDir = ReadPoint(r);
    record.StartPoint = ReadPoint(r);
    record.EndPoint = ReadPoint(r);
    return record;
}

std::vector<TSoedBlockRecord> ReadSoedBlockRecords(const QByteArray &blob)
{
    vh::bin::BinaryReader r(blob);
    std::vector<TSoedBlockRecord> records;
    // Each record takes at least 60 bytes or throws, so the loop ends; an empty blob gives an
    // empty list.
    while (!r.atEnd())
        records.push_back(ReadSoedBlockRecord(r));
    return records;
}
