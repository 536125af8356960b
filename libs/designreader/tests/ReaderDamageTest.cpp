#include "libs/designreader/tests/FrameCompare.h"

#include <gtest/gtest.h>

#include <functional>

using namespace svtest;

namespace {

enum class Entry { Single, Block, PositionList };

struct Golden {
    const char *Name;
    Entry Read;
    QByteArray Bytes;
};

std::vector<Golden> goldenStreams()
{
    std::vector<Golden> streams;
    for (int kind : {0, 1})
        streams.push_back({"single", Entry::Single, block(kind, {sampleFrame(1)})});
    for (int kind : {0, 1})
        streams.push_back({"block", Entry::Block, block(kind, {sampleFrame(1)})});
    for (int kind : {2, 4, 5, 7, 9})
        streams.push_back({"block", Entry::Block, block(kind, {sampleFrame(1), emptyFrame()})});
    for (int kind : {3, 8, 10})
        streams.push_back({"list", Entry::PositionList, positionList(kind, {{1, 2, sampleFrame(1)}, {3, 4, emptyFrame()}})});
    return streams;
}

// Reads with the given entry point; returns the result, count and the position after it.
struct Outcome {
    TSaveFrame *Result = nullptr;
    int32_t Count = -1;
    int32_t Pos = -1;
};

Outcome readWith(Entry entry, const char *data, int size)
{
    TSvStream stream{data, size, 0};
    Outcome o;
    int32_t *second = nullptr;
    int32_t *first = nullptr;
    switch (entry) {
    case Entry::Single: o.Result = StreamToSvFrame(&stream); o.Count = o.Result ? 1 : 0; break;
    case Entry::Block: o.Result = StreamBlockToSvFrame(&stream, o.Count); break;
    case Entry::PositionList: o.Result = StreamBusPropToSvFrame(&stream, o.Count, &second, &first); break;
    }
    o.Pos = stream.Pos;
    svFrameDelete();
    return o;
}

} // namespace

// Every golden stream cut short at any byte gives null, count 0 and leaves the position alone.
TEST(ReaderDamage, StreamsCutAtEveryByteGiveNothing)
{
    for (const Golden &g : goldenStreams()) {
        ASSERT_NE(readWith(g.Read, g.Bytes.constData(), g.Bytes.size()).Result, nullptr) << g.Name;
        // A copy of exactly the cut length, so that the sanitizers see any read past it.
        for (int cut = 4; cut < g.Bytes.size(); ++cut) {
            const QByteArray part = g.Bytes.left(cut);
            const Outcome o = readWith(g.Read, part.constData(), part.size());
            ASSERT_EQ(o.Result, nullptr) << g.Name << " cut at " << cut;
            ASSERT_EQ(o.Count, 0) << g.Name << " cut at " << cut;
            ASSERT_EQ(o.Pos, 0) << g.Name << " cut at " << cut;
        }
    }
}

// A negative count or length, or one whose records cannot fit in what is left, is refused
// before anything is reserved for it.
TEST(ReaderDamage, ImpossibleCountsAreRefused)
{
    const QByteArray empty = block(9, {emptyFrame()});
    const int record = 8;
    const int end = empty.size();
    struct Case {
        const char *Name;
        int Offset;
    };
    const Case cases[] = {
        {"block count", 4},           {"kit name", record + 67}, {"kit text", record + 71},
        {"paint text", record + 107}, {"extras", record + 132},  {"bars", end - 20},
        {"planes", end - 16},         {"second planes", end - 12}, {"glazing sets", end - 8},
        {"sashes", end - 4},
    };
    for (const Case &c : cases)
        for (int32_t value : {0x7FFFFFFF, -1, int32_t(0x80000000)}) {
            QByteArray bytes = empty + QByteArray(20, '\0');
            vh::bin::BinaryWriter patch(&bytes);
            patch.patchI32(c.Offset, value);
            const Outcome o = readWith(Entry::Block, bytes.constData(), bytes.size());
            EXPECT_EQ(o.Result, nullptr) << c.Name << " " << value;
            EXPECT_EQ(o.Count, 0) << c.Name << " " << value;
        }
    // Any int32 of a full record made huge: never a crash or a reservation the stream cannot
    // fill, and a refusal reports count 0.
    TSaveFrame frame = sampleFrame(1);
    const QByteArray good = block(9, {frame});
    for (int offset = 8; offset + 4 <= good.size(); ++offset) {
        QByteArray bytes = good;
        vh::bin::BinaryWriter patch(&bytes);
        patch.patchI32(offset, 0x7FFFFFFF);
        const Outcome o = readWith(Entry::Block, bytes.constData(), bytes.size());
        if (o.Result == nullptr) {
            EXPECT_EQ(o.Count, 0);
        }
    }
}

TEST(ReaderDamage, HugeCountWithTwentyBytesLeft)
{
    for (auto [entry, kind] : {std::pair{Entry::Block, 9}, std::pair{Entry::PositionList, 10}}) {
        vh::bin::BinaryWriter out;
        out.i32(kind);
        out.i32(0x7FFFFFFF);
        out.zeros(20);
        const QByteArray bytes = out.take();
        const Outcome o = readWith(entry, bytes.constData(), bytes.size());
        EXPECT_EQ(o.Result, nullptr);
        EXPECT_EQ(o.Count, 0);
        EXPECT_EQ(o.Pos, 0);
    }
}

// Sashes within sashes: a few levels read, a chain deeper than any construction is refused
// instead of recursing as deep as the stream claims.
TEST(ReaderDamage, SashChainsDeeperThanAnyConstructionAreRefused)
{
    auto chain = [](int depth) {
        TSaveFrame frame;
        for (int i = 0; i < depth; ++i) {
            TSaveFrame outer;
            outer.Scale = 1;
            outer.Sashes = {frame};
            frame = outer;
        }
        return block(9, {frame});
    };
    const QByteArray shallow = chain(4);
    EXPECT_NE(readWith(Entry::Block, shallow.constData(), shallow.size()).Result, nullptr);
    const QByteArray deep = chain(200);
    const Outcome o = readWith(Entry::Block, deep.constData(), deep.size());
    EXPECT_EQ(o.Result, nullptr);
    EXPECT_EQ(o.Count, 0);
}

// A failed read releases what it built and keeps nothing: the result before it stays current.
TEST(ReaderDamage, FailedReadKeepsNothing)
{
    const QByteArray good = block(9, {sampleFrame(1)});
    TSvStream stream = streamOver(good);
    int32_t count = 0;
    const TSaveFrame *outer = StreamBlockToSvFrame(&stream, count);
    ASSERT_NE(outer, nullptr);
    const QByteArray cut = good.left(good.size() - 1);
    TSvStream damaged = streamOver(cut);
    EXPECT_EQ(StreamBlockToSvFrame(&damaged, count), nullptr);
    svFrameDelete();
    int32_t serial = 0;
    expectSameFrame(*outer, expectedAfterRead(sampleFrame(1), 9, serial));
    svFrameDelete();
}
