#pragma once
#include "platform/dataset/Field.h"
#include "platform/dataset/Record.h"

#include <QByteArray>
#include <vector>

namespace vh::db {

// The binary data packet in which the Windows programs' in-memory datasets travel (offer files,
// dealer packages): a header, the field descriptors with their properties, the dataset's
// properties, then the records, each a status byte, two status bits a field and the values that
// are present. All integers little-endian.
//
// Field kinds as written and read: signed integers (SmallInt 2 bytes, Integer 4, BigInt 8; an
// auto-increment key as the read-only "Autoinc" subtype), booleans (2 bytes), 8-byte floats
// (Float, Double), NUMERIC columns as BCD values (PacketBcd.h) with their precision and scale as
// the "WIDTH" and "DECIMALS" properties, dates (days, 1 = 0001-01-01), times (milliseconds of the
// day), timestamps (a double of milliseconds since 0001-01-01), ANSI strings (Windows-1251, a
// varying value with a 1- or 2-byte length and the "WIDTH" property), and blobs (a 4-byte length,
// subtype "Binary" or "Text"). Read also: unsigned integers, floats of the "Money" subtype (as
// NUMERIC of four decimals), fixed strings, Unicode strings. A field of another kind (ADT, arrays,
// nested datasets, references) refuses the packet with bin::FormatError naming the field and its
// type; unknown properties are skipped. Sizes that run past the packet's end, value status bits 3
// and values that cannot be what their field says (dates outside 0001-9999 among them) refuse the
// packet with bin::FormatError ("Пакет данных повреждён: ..."). The header's record count is not
// trusted: the records run to the end.
struct ClientPacket {
    std::vector<FieldDef> fields; // in packet order
    std::vector<RecordValues> rows; // the current rows: neither deleted nor replaced originals

    // The index of the field of that name (case-insensitive), -1 when there is none.
    int fieldIndex(const QString &name) const;
};

// Reads a whole packet; the count of rows times fields is held to MemDataSet::kMaxStreamCells.
ClientPacket readClientPacket(const QByteArray &bytes);

} // namespace vh::db
