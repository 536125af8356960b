// Today's streams as the designer writes them (block 9, position list 10, the empty record) read
// back by the library into the snapshots that were written.
#include "designer/model/stream/DesignStreamWriter.h"
#include "libs/designreader/tests/FrameCompare.h"

#include <gtest/gtest.h>

using namespace svtest;

namespace {

template <class F>
QByteArray Written(F &&write)
{
    vh::bin::BinaryWriter out;
    write(out);
    return out.take();
}

} // namespace

TEST(ReaderWriterRoundTrip, BlockReadsBackEverySnapshot)
{
    const std::vector<TSaveFrame> frames = {sampleFrame(1), emptyFrame(), sampleFrame(2)};
    const QByteArray bytes = Written([&](auto &out) { WriteSvFrameBlock(frames, out); });
    TSvStream stream = streamOver(bytes);
    int32_t count = 0;
    const TSaveFrame *read = StreamBlockToSvFrame(&stream, count);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(stream.Pos, bytes.size());
    int32_t serial = 0;
    for (int i = 0; i < 3; ++i)
        expectSameFrame(read[i], expectedAfterRead(frames[size_t(i)], 9, serial), "record " + std::to_string(i));
    svFrameDelete();
}

// A position without frames: one empty record, which reads as a record of scale 0.
TEST(ReaderWriterRoundTrip, PositionWithoutFramesReadsAsOneEmptyRecord)
{
    const QByteArray bytes = Written([](auto &out) { WriteSvFrameBlock({}, out); });
    TSvStream stream = streamOver(bytes);
    int32_t count = 0;
    const TSaveFrame *read = StreamBlockToSvFrame(&stream, count);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(stream.Pos, bytes.size());
    int32_t serial = 0;
    expectSameFrame(*read, expectedAfterRead(TSaveFrame(), 9, serial));
    EXPECT_EQ(read->Scale, 0);
    svFrameDelete();
}

// Every position carries one record, a position with sashes too, so the positions after it and
// what follows the list read as written.
TEST(ReaderWriterRoundTrip, PositionListReadsOneRecordPerPosition)
{
    const TSaveFrame withSash = sampleFrame(1);
    ASSERT_FALSE(withSash.Sashes.empty());
    const TSaveFrame last = sampleFrame(4);
    const TSvPosition positions[] = {{11, 21, &withSash}, {12, 22, nullptr}, {13, 23, &last}};
    const QByteArray list = Written([&](auto &out) { WriteSvPositionList(positions, out); });
    const QByteArray after = Written([](auto &out) { WriteSvFrameBlock({}, out); });
    const QByteArray bytes = list + after;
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
        const TSaveFrame written = positions[i].Frame ? *positions[i].Frame : TSaveFrame();
        expectSameFrame(read[i], expectedAfterRead(written, 9, serial), "position " + std::to_string(i));
    }
    int32_t afterCount = 0;
    EXPECT_NE(StreamBlockToSvFrame(&stream, afterCount), nullptr);
    EXPECT_EQ(afterCount, 1);
    EXPECT_EQ(stream.Pos, bytes.size());
    svFrameDelete();
    svFrameDelete();
}

// A stored stream read and written again keeps every byte: texts holding the byte that
// Windows-1251 leaves without a character, and muntin layouts of every chamber, -1 included.
TEST(ReaderWriterRoundTrip, AStoredStreamIsWrittenBackByteForByte)
{
    struct Case {
        const char *name;
        QByteArray kitName, paintText; // 4 bytes each, put over the markers of the stream
        int32_t chamber;
    };
    const Case cases[] = {
        {"the undefined byte", "\x98\x98\x98\x98", "a\x98z\x98", 1},
        {"around Cyrillic", "\xce\x98\xea\xff", "\x80\x98\x99\xa0", 2},
        {"chamber -1", "KIT#", "PNT#", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSaveFrame frame = sampleFrame(3);
        frame.KitName = QStringLiteral("KIT#");
        frame.PaintText = QStringLiteral("PNT#");
        frame.Shpros[0].PlaneWord = TSaveShpros::MakePlaneWord(1, c.chamber);
        QByteArray stored = Written([&](auto &out) { WriteSvFrameBlock({&frame, 1}, out); });
        for (const auto &[marker, bytes] : {std::pair{"KIT#", c.kitName}, std::pair{"PNT#", c.paintText}}) {
            const qsizetype at = stored.indexOf(marker);
            ASSERT_GE(at, 0);
            ASSERT_EQ(stored.indexOf(marker, at + 1), -1);
            stored.replace(at, 4, bytes);
        }

        TSvStream stream = streamOver(stored);
        int32_t count = 0;
        const TSaveFrame *read = StreamBlockToSvFrame(&stream, count);
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(count, 1);
        EXPECT_EQ(read->Shpros[0].Chamber(), c.chamber);
        EXPECT_EQ(read->Shpros[0].PlaneIndex(), 1);
        const QByteArray written = Written([&](auto &out) { WriteSvFrameBlock({read, 1}, out); });
        svFrameDelete();
        EXPECT_EQ(written.toHex(), stored.toHex());
    }
}
