/*
 * Pins down the byte layout that the stream writer functions produce for one frame record, for a
 * block of records and for a position list. Each test writes into a fresh BinaryWriter through
 * Written and compares the bytes as hex, so a mismatch shows up as readable text. EmptyRecord is
 * the common base: other cases are described as that record plus the bytes their texts, bars or
 * sashes add. Inserted text moves what follows it, so the fixed offsets hold only up to the first
 * non-empty variable part.
 */
#include "designer/model/stream/DesignStreamWriter.h"

#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

namespace {

// The size of a record with both texts empty and no bars, planes, muntin layouts or sashes. Text
// and list entries come on top of it.
constexpr int EmptyRecordSize = 156;

std::string Hex(const QByteArray &bytes) { return bytes.toHex().toStdString(); }

// The empty record: all zero but the paint text's length byte.
QByteArray EmptyRecord()
{
    QByteArray record(EmptyRecordSize, '\0');
    // The length includes the closing zero byte, so an empty paint text has length 1. Its zero
    // byte follows at offset 111.
    record[107] = 1;
    return record;
}

// Runs the callback on a new writer and hands back what it wrote. Offsets in the result therefore
// count from the callback's first byte.
template <class F>
QByteArray Written(F &&write)
{
    vh::bin::BinaryWriter out;
    write(out);
    return out.take();
}

// A frame with one bar and nothing else, the bar's lists given.
TSaveFrame OneBar(std::vector<int32_t> neighbours, std::vector<int32_t> parents, int connections)
{
    TSaveFrame f;
    f.Scale = 1;
    TSaveImpost bar;
    bar.Neighbours = std::move(neighbours);
    bar.ParentBars = std::move(parents);
    // The added connections are default ones, which are expected to be written as zero bytes only.
    bar.Connections.resize(static_cast<size_t>(connections));
    f.Imposts = {bar};
    return f;
}

} // namespace

TEST(DesignStreamWriter, EmptyRecordIsAllZeroButThePaintTextLength)
{
    const QByteArray record = Written([](auto &out) { WriteEmptySvFrame(out); });
    EXPECT_EQ(Hex(record), Hex(EmptyRecord()));
    // The kit name is an empty counted text, the paint text an empty zero-ended one.
    EXPECT_EQ(Hex(record.mid(67, 4)), "00000000");
    EXPECT_EQ(Hex(record.mid(107, 5)), "0100000000");
}

TEST(DesignStreamWriter, TextsAreWindows1251WithTheirLengths)
{
    TSaveFrame f;
    f.KitName = QStringLiteral("Ком");
    f.PaintText = QStringLiteral("Б@");
    const QByteArray record = Written([&](auto &out) { WriteSaveFrame(f, out); });
    // Three bytes for the kit name and two for the paint text. The paint text's zero byte is
    // already part of the empty record.
    ASSERT_EQ(record.size(), EmptyRecordSize + 3 + 2);
    EXPECT_EQ(Hex(record.mid(67, 11)), "03000000caeeec"
                                       "00000000");
    // The three bytes of the kit name move the paint text from 107 to 110. Its length is 3: c1, 40
    // and the closing 00.
    EXPECT_EQ(Hex(record.mid(110, 7)), "03000000c14000");
}

TEST(DesignStreamWriter, BarListsAreCountsThenTheirEntriesOnly)
{
    // A count is four bytes, low byte first, and an empty list is just its zero count. Neighbours
    // {7, -1} thus give 02000000, 07000000, ffffffff.
    struct Case {
        std::vector<int32_t> Neighbours, Parents;
        int Connections;
        std::string Tail; // neighbours, reserved, parents, connections
    } cases[] = {
        {{},
         {},
         0,
         "00000000"
         "00000000"
         "00000000"
         "00000000"},
        {{7, -1},
         {},
         0,
         "02000000"
         "07000000ffffffff"
         "00000000"
         "00000000"
         "00000000"},
        {{},
         {3},
         0,
         "00000000"
         "00000000"
         "01000000"
         "03000000"
         "00000000"},
        {{},
         {},
         1,
         "00000000"
         "00000000"
         "00000000"
         "01000000" +
             std::string(2 * TSaveConnection::StreamSize, '0')},
    };
    for (const Case &test : cases) {
        const TSaveFrame f = OneBar(test.Neighbours, test.Parents, test.Connections);
        const QByteArray record = Written([&](auto &out) { WriteSaveFrame(f, out); });
        // The record ends with the bar's lists and four empty counts: planes, second planes,
        // muntin layouts and sashes.
        const std::string hex = Hex(record);
        // Four counts of four bytes are 16 bytes, or 32 hex digits.
        EXPECT_EQ(hex.substr(hex.size() - 32), std::string(32, '0'));
        const std::string bar = hex.substr(0, hex.size() - 32);
        // Comparing from the end keeps the test independent of how long the bar's fixed part is.
        EXPECT_EQ(bar.substr(bar.size() - test.Tail.size()), test.Tail) << test.Neighbours.size();
    }
}

TEST(DesignStreamWriter, BlockOfAPositionWithoutFramesHoldsOneEmptyRecord)
{
    const QByteArray block = Written([](auto &out) { WriteSvFrameBlock({}, out); });
    EXPECT_EQ(Hex(block), "09000000"
                          "01000000" +
                              Hex(EmptyRecord()));
}

TEST(DesignStreamWriter, BlockWritesEveryFrameInOrder)
{
    TSaveFrame a, b;
    // The scales differ so that swapped or repeated records would be noticed.
    a.Scale = 1;
    b.Scale = 2;
    const std::vector<TSaveFrame> frames = {a, b};
    const QByteArray block = Written([&](auto &out) { WriteSvFrameBlock(frames, out); });
    const QByteArray recordA = Written([&](auto &out) { WriteSaveFrame(a, out); });
    const QByteArray recordB = Written([&](auto &out) { WriteSaveFrame(b, out); });
    EXPECT_EQ(Hex(block), "09000000"
                          "02000000" +
                              Hex(recordA) + Hex(recordB));
}

TEST(DesignStreamWriter, PositionListCarriesOneRecordPerPosition)
{
    TSaveFrame first;
    first.Scale = 1;
    // The second position has no frame and must still carry an empty record, and its -7 checks
    // that a negative coordinate is written as f9ffffff.
    const TSvPosition positions[] = {{5, 6, &first}, {-7, 8, nullptr}};
    const QByteArray list = Written([&](auto &out) { WriteSvPositionList(positions, out); });
    const QByteArray record = Written([&](auto &out) { WriteSaveFrame(first, out); });
    EXPECT_EQ(Hex(list), "0a000000"
                         "02000000"
                         "05000000"
                         "06000000" +
                             Hex(record) +
                             "f9ffffff"
                             "08000000" +
                             Hex(EmptyRecord()));
}

TEST(DesignStreamWriter, SashesFollowTheirFrameRecursively)
{
    TSaveFrame inner;
    inner.Scale = 3;
    TSaveFrame sash;
    sash.Scale = 2;
    sash.Sashes = {inner};
    TSaveFrame outer;
    outer.Scale = 1;
    outer.Sashes = {sash};
    const QByteArray all = Written([&](auto &out) { WriteSaveFrame(outer, out); });
    // A sash is a full record with no extra bytes around it, so three nested frames take exactly
    // three times the empty size.
    ASSERT_EQ(all.size(), 3 * EmptyRecordSize);
    // Each record's sash count is 1 but the innermost one's, and the next record follows it.
    EXPECT_EQ(Hex(all.mid(EmptyRecordSize - 4, 4)), "01000000");
    // A record starts with its scale as a double. The sash's scale 2 shows that its record begins
    // right after the outer frame's sash count.
    EXPECT_EQ(Hex(all.mid(EmptyRecordSize, 8)), Hex(QByteArray::fromHex("0000000000000040")));
    EXPECT_EQ(Hex(all.mid(2 * EmptyRecordSize - 4, 4)), "01000000");
    EXPECT_EQ(Hex(all.right(4)), "00000000");
}
