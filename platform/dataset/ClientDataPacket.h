#pragma once
#include <QByteArray>

namespace vh::db {

class MemDataSet;

// The binary data packet a client dataset saves: the table entries of dealer packages and the
// commercial offer files carry their rows in it. Little-endian throughout:
//   signature 96 19 E0 BD, i32 1, i32 18, u16 field count, i32 record count, i32 3,
//   u16 header size (where the records start);
//   per field: u8 name length and name, u16 size, u16 type, u16 attributes, u16 property count
//   and the properties; u16 count of dataset properties and the properties;
//   a property: u8 name length and name, u16 data size, u16 type, the data;
//   per record: u8 status, two status bits a field (1: NULL), then each non-NULL value.
// Types: 1 integer (size 2, 4 or 8), 3 boolean (2), 4 IEEE double (8), 5 BCD (34, WIDTH and
// DECIMALS properties), 6 date (i32 days from 01.01.0001 counting that day as 1), 7 time (i32
// milliseconds of the day), 8 timestamp (f64 milliseconds from the same origin), 9 zero-string
// text and 11 bytes; 0x40 marks a varying field, whose size is that of its length prefix (1, 2
// or 4), text has a WIDTH property and blobs a SUBTYPE of "Text" or "Binary". Texts are
// Windows-1251. Fields are names and types only: sizes above the declared are not checked.
class ClientDataPacket {
public:
    // Every row that is not deleted, in the order the rows were added.
    static QByteArray save(MemDataSet &source);
    // Replaces structure and rows. A packet that is damaged, of an unknown field type or larger
    // than MemDataSet::kMaxStreamCells throws vh::bin::FormatError ("Пакет данных повреждён")
    // and leaves the dataset as it was; records marked deleted or original are skipped.
    static void load(const QByteArray &packet, MemDataSet &target);
};

} // namespace vh::db
