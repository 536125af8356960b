#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/model/DescrSoedBlock.h"

#include <QByteArray>
#include <vector>

namespace vh::bin {
class BinaryReader;
class BinaryWriter;
} // namespace vh::bin

// A joint block as the position keeps it under key 8 of its outer frame's extras: its pieces, its
// offset and its axis. The records of a position's blocks follow one another without a count.
// Stored form, little-endian: int32 n, n pieces (int32 count, int32 profile id, double width,
// int32 L and L Windows-1251 bytes of the name, no terminator), then the offset, the offset
// direction, the start and the end point as doubles. The construction flag is not stored.
struct TSoedBlockRecord {
    std::vector<TDescrSoedBlock> Pieces;
    double OffsetDist = 0;
    TGeoPoint OffsetDir;
    TGeoPoint StartPoint;
    TGeoPoint EndPoint;
};

// The points' 80-bit coordinates are rounded to doubles.
void WriteSoedBlockRecord(vh::bin::BinaryWriter &w, const TSoedBlockRecord &record);
// One record from the reader's position. A piece count or a name length that the remaining
// bytes cannot hold, a record cut short or a value that is not a finite number throws
// vh::bin::FormatError; nothing is allocated from a size the input merely claims. A name ends at
// a zero byte within it.
TSoedBlockRecord ReadSoedBlockRecord(vh::bin::BinaryReader &r);
// Every record of a blob, read to its end; the first damage throws vh::bin::FormatError.
std::vector<TSoedBlockRecord> ReadSoedBlockRecords(const QByteArray &blob);
