/*
 * Reads the central directory of a ZIP straight from its bytes, so tests can check and alter
 * header fields without libzip. The end record at the tail gives the count and the start of the
 * directory; the records are then read one after another, in stored order. Every field must be
 * read or skipped in sequence, as each read moves the position.
 */
#include "platform/zip/tests/CentralDirectory.h"

#include "platform/binary/BinaryIO.h"

#include <stdexcept>

namespace vh::zip::test {

QList<StoredEntry> centralDirectory(const QByteArray &archive)
{
    constexpr int kEndRecordSize = 22;
    // Finds the end record when no archive comment follows it.
    bin::BinaryReader end(archive.right(kEndRecordSize));
    if (end.u32() != 0x06054b50)
        throw std::runtime_error("no end of central directory record");
    end.skip(6);
    const int count = end.u16();
    end.skip(4);
    const int offset = static_cast<int>(end.u32());

    bin::BinaryReader in(archive);
    in.seek(offset);
    QList<StoredEntry> result;
    for (int i = 0; i < count; ++i) {
        StoredEntry e;
        e.recordOffset = in.pos();
        if (in.u32() != 0x02014b50)
            throw std::runtime_error("bad central directory record");
        e.madeBy = in.u16();
        in.skip(2); // version needed
        e.flags = in.u16();
        e.method = in.u16();
        e.dosTime = in.u16();
        e.dosDate = in.u16();
        in.skip(4); // crc
        e.compressedSize = in.u32();
        e.size = in.u32();
        const int nameLength = in.u16();
        e.extraLength = in.u16();
        const int commentLength = in.u16();
        in.skip(4); // disk, internal attributes
        e.externalAttributes = in.u32();
        e.localHeaderOffset = in.u32();
        e.rawName = in.bytes(nameLength);
        // Lands on the next record, as these two parts vary in length.
        in.skip(e.extraLength + commentLength);
        result.append(e);
    }
    return result;
}

} // namespace vh::zip::test
