#include "libs/designreader/tests/FrameCompare.h"

#include <gtest/gtest.h>

using namespace svtest;

// The block written today for a position without frames: kind 9, one 156-byte placeholder
// record, zero but for the empty terminated text's length at byte 107.
TEST(ReaderEntry, PlaceholderBlockReadsAsOneEmptyRecord)
{
    const QByteArray bytes = block(9, {emptyFrame()});
    ASSERT_EQ(bytes.size(), 8 + 156);
    EXPECT_EQ(bytes.left(8).toHex(), "0900000001000000");
    for (int i = 0; i < 156; ++i)
        EXPECT_EQ(bytes[8 + i], i == 107 ? 1 : 0) << "byte " << i;
    TSvStream stream = streamOver(bytes);
    int32_t count = 0;
    const TSaveFrame *read = StreamBlockToSvFrame(&stream, count);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(read->Scale, 0);
    EXPECT_TRUE(read->Imposts.empty() && read->Planes.empty() && read->Planes2.empty() && read->Shpros.empty() &&
                read->Sashes.empty() && read->Extras.isEmpty() && read->PaintText.isEmpty());
    svFrameDelete();
}

TEST(ReaderEntry, EmptyBlockGivesAnEmptyArray)
{
    const QByteArray bytes = QByteArray::fromHex("0900000000000000");
    TSvStream stream = streamOver(bytes);
    int32_t count = 5;
    EXPECT_NE(StreamBlockToSvFrame(&stream, count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(stream.Pos, 8);
    svFrameDelete();
}

// Kinds that are no block read only the kind: null, count 1.
TEST(ReaderEntry, OtherKindsAreNoBlock)
{
    for (int32_t kind : {3, 6, 8, 10, 11, -1, 0x7FFFFFFF}) {
        vh::bin::BinaryWriter out;
        out.i32(kind);
        out.i32(1);
        const QByteArray bytes = out.take();
        TSvStream stream = streamOver(bytes);
        int32_t count = 0;
        EXPECT_EQ(StreamBlockToSvFrame(&stream, count), nullptr) << kind;
        EXPECT_EQ(count, 1) << kind;
        EXPECT_EQ(stream.Pos, 4) << kind;
        svFrameDelete();
    }
}

TEST(ReaderEntry, SingleRecordsAreOfVersionZeroOrOne)
{
    for (int32_t version : {9, 2, -1}) {
        vh::bin::BinaryWriter out;
        out.i32(version);
        TSaveFrame frame;
        writeRecord(out, frame, 9);
        const QByteArray bytes = out.take();
        TSvStream stream = streamOver(bytes);
        EXPECT_EQ(StreamToSvFrame(&stream), nullptr) << version;
        EXPECT_EQ(stream.Pos, 4);
        svFrameDelete();
    }
}

// Each read numbers its bars from 0 and leaves the stream right after what it read.
TEST(ReaderEntry, TwoBlocksInOneStreamAreNumberedFromZero)
{
    const QByteArray first = block(9, {sampleFrame(1)});
    const QByteArray bytes = first + block(7, {sampleFrame(2)});
    TSvStream stream = streamOver(bytes);
    int32_t count = 0;
    for (int i = 0; i < 2; ++i) {
        const TSaveFrame *read = StreamBlockToSvFrame(&stream, count);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Imposts.at(0).Number, 0);
        EXPECT_EQ(stream.Pos, i == 0 ? first.size() : bytes.size());
        svFrameDelete();
    }
}

class PositionLists : public testing::TestWithParam<int> {};

// A position list: the first value of each position goes to the fourth argument, the second to
// the third; the stream stands right after the last record.
TEST_P(PositionLists, ValuesAndRecordsOfEveryPosition)
{
    const int kind = GetParam();
    const int version = kind == 3 ? 5 : kind == 8 ? 7 : 9;
    std::vector<Position> positions = {{11, 21, sampleFrame(1)}, {12, 22, emptyFrame()}, {13, 23, sampleFrame(3)}};
    const QByteArray list = positionList(kind, positions);
    const QByteArray bytes = list + "tail";
    TSvStream stream = streamOver(bytes);
    int32_t count = 0;
    int32_t *second = nullptr;
    int32_t *first = nullptr;
    const TSaveFrame *read = StreamBusPropToSvFrame(&stream, count, &second, &first);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(stream.Pos, list.size());
    int32_t serial = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first[i], positions[i].First);
        EXPECT_EQ(second[i], positions[i].Second);
        expectSameFrame(read[i], expectedAfterRead(positions[i].Frame, version, serial), "position " + std::to_string(i));
    }
    svFrameDelete();
}

INSTANTIATE_TEST_SUITE_P(Kinds, PositionLists, testing::Values(3, 8, 10));

TEST(ReaderEntry, OtherPositionListKindsLeaveTheValueArraysAlone)
{
    const QByteArray bytes = QByteArray::fromHex("0900000002000000");
    TSvStream stream = streamOver(bytes);
    int32_t count = 0;
    int32_t keep = 0;
    int32_t *second = &keep;
    int32_t *first = &keep;
    EXPECT_EQ(StreamBusPropToSvFrame(&stream, count, &second, &first), nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(second, &keep);
    EXPECT_EQ(first, &keep);
    svFrameDelete();
}

// A nested read (a block kept in a frame's extras) while the outer result is in use: both stay
// valid, and each release drops only the latest.
TEST(ReaderEntry, NestedReadLeavesTheOuterResultValid)
{
    const QByteArray outerBytes = block(9, {sampleFrame(1), sampleFrame(2)});
    const QByteArray innerBytes = block(9, {sampleFrame(5)});
    TSvStream outerStream = streamOver(outerBytes);
    int32_t outerCount = 0;
    const TSaveFrame *outer = StreamBlockToSvFrame(&outerStream, outerCount);
    ASSERT_NE(outer, nullptr);
    for (int round = 0; round < 2; ++round) {
        TSvStream innerStream = streamOver(innerBytes);
        int32_t innerCount = 0;
        const TSaveFrame *inner = StreamBlockToSvFrame(&innerStream, innerCount);
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->Scale, sampleFrame(5).Scale);
        svFrameDelete();
    }
    int32_t serial = 0;
    expectSameFrame(outer[0], expectedAfterRead(sampleFrame(1), 9, serial), "outer");
    expectSameFrame(outer[1], expectedAfterRead(sampleFrame(2), 9, serial), "outer");
    svFrameDelete();
    // Nothing is left: a release more does nothing, as does a release before any read.
    svFrameDelete();
    svFrameDelete();
}

TEST(ReaderEntry, MissingOrMisplacedStreamGivesNothing)
{
    const QByteArray bytes = block(9, {emptyFrame()});
    int32_t count = 7;
    EXPECT_EQ(StreamBlockToSvFrame(nullptr, count), nullptr);
    EXPECT_EQ(count, 0);
    svFrameDelete();
    for (int32_t pos : {-1, static_cast<int32_t>(bytes.size()) + 1}) {
        TSvStream stream = streamOver(bytes, pos);
        count = 7;
        EXPECT_EQ(StreamBlockToSvFrame(&stream, count), nullptr);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(stream.Pos, pos);
        svFrameDelete();
    }
}

// Records of the smallest form (empty texts without their NUL, no contents) that fill the
// stream to its last byte are not refused by the count check.
TEST(ReaderEntry, SmallestRecordsFillTheStreamExactly)
{
    for (int kind : {2, 4, 5, 7, 9}) {
        QByteArray bytes = block(kind, {emptyFrame(), emptyFrame(), emptyFrame()});
        if (kind >= 5) {
            // The paint text of each record as int32 0 and no bytes.
            const int size = (bytes.size() - 8) / 3;
            for (int i = 2; i >= 0; --i)
                bytes.replace(8 + i * size + 107, 5, QByteArray(4, '\0'));
        }
        TSvStream stream = streamOver(bytes);
        int32_t count = 0;
        EXPECT_NE(StreamBlockToSvFrame(&stream, count), nullptr) << kind;
        EXPECT_EQ(count, 3) << kind;
        EXPECT_EQ(stream.Pos, bytes.size()) << kind;
        svFrameDelete();
    }
}
