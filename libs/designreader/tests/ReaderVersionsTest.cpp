#include "libs/designreader/tests/FrameCompare.h"

#include <gtest/gtest.h>

using namespace svtest;

namespace {

// Reads a whole block and checks it against what the snapshots written should read back as.
void expectBlockReadsBack(int kind, const std::vector<TSaveFrame> &frames)
{
    const QByteArray bytes = block(kind, frames);
    TSvStream stream = streamOver(bytes);
    int32_t count = -5;
    TSaveFrame *result = StreamBlockToSvFrame(&stream, count);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(count, static_cast<int32_t>(frames.size()));
    EXPECT_EQ(stream.Pos, bytes.size());
    int32_t serial = 0;
    for (size_t i = 0; i < frames.size(); ++i)
        expectSameFrame(result[i], expectedAfterRead(frames[i], kind, serial), "record " + std::to_string(i));
    svFrameDelete();
}

TSaveImpost bar(int32_t kind, int32_t role, uint8_t flags = 0)
{
    TSaveImpost b;
    b.Kind = kind;
    b.ProfType = role;
    b.Flags = flags;
    b.NbB = b.NbE = -1;
    return b;
}

} // namespace

class ReaderVersions : public testing::TestWithParam<int> {};

// Every stored version: a full frame with a sash, a second one and a placeholder read back into
// the records written, numbered across the whole block.
TEST_P(ReaderVersions, BlockReadsBackWhatWasWritten)
{
    const int kind = GetParam();
    if (kind < 2)
        expectBlockReadsBack(kind, {sampleFrame(1)});
    else
        expectBlockReadsBack(kind, {sampleFrame(1), sampleFrame(2), emptyFrame()});
}

// A hand-made second plane group lands in its own planes and leaves the first group alone.
TEST_P(ReaderVersions, SecondPlaneGroupReadsIntoItsOwnPlanes)
{
    const int kind = GetParam();
    TSaveFrame frame = sampleFrame(3);
    frame.Planes2 = {frame.Planes.back()};
    frame.Planes2[0].Vertices[0].IdGlass = 777;
    frame.Planes.pop_back();
    expectBlockReadsBack(kind, {frame});
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ReaderVersions, testing::Values(0, 1, 2, 4, 5, 7, 9));

// Version 0: one frame of four bars with one sash behind a skipped int32; every impost end
// abuts (mode 1, flags 3), frame bars keep their joints, the six later header values are -1.
TEST(ReaderOldVersions, VersionZeroRepairsImpostsAndSkipsTheSashLead)
{
    TSaveFrame frame;
    frame.Scale = 2;
    frame.Kind = 0;
    frame.Imposts = {bar(2, 1), bar(2, 1), bar(3, 1), bar(0, 3)};
    TSaveFrame sash;
    sash.Scale = 2;
    sash.Kind = 4;
    sash.Imposts = {bar(1, 2)};
    frame.Sashes = {sash};
    vh::bin::BinaryWriter out;
    out.i32(0);
    writeRecord(out, frame, 0, -123456);
    const QByteArray bytes = out.take();

    TSvStream stream = streamOver(bytes);
    int32_t count = 0;
    const TSaveFrame *read = StreamBlockToSvFrame(&stream, count);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(stream.Pos, bytes.size());
    for (const TSaveFrame *f : {read, &read->Sashes.at(0)})
        for (int32_t v : {f->SubProfId, f->SashNumber, f->SubProfFlag, f->Flags, f->SideFlag, f->Reserved})
            EXPECT_EQ(v, -1);
    EXPECT_EQ(read->Sashes[0].Kind, 4);
    const TSaveImpost &impost = read->Imposts[3];
    EXPECT_EQ(impost.JointKindB, 1);
    EXPECT_EQ(impost.JointKindE, 1);
    EXPECT_EQ(impost.JointB.Flags, 3);
    EXPECT_EQ(impost.JointE.Flags, 3);
    EXPECT_EQ(read->Imposts[0].JointKindB, 0);
    EXPECT_EQ(read->Imposts[0].JointB.Flags, 0);
    // Role 2 of the sash bar is never numbered.
    EXPECT_EQ(impost.Number, 3);
    EXPECT_EQ(read->Sashes[0].Imposts[0].Number, -1);
    svFrameDelete();

    // The same record as a version of its own.
    TSvStream again = streamOver(bytes);
    const TSaveFrame *single = StreamToSvFrame(&again);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->Imposts.size(), 4u);
    EXPECT_EQ(again.Pos, bytes.size());
    svFrameDelete();
}

// Version 1: an impost end whose chosen-connector bit (4) is set keeps its mode; the other end
// is repaired.
TEST(ReaderOldVersions, VersionOneRepairsOnlyEndsWithoutAChosenConnector)
{
    TSaveFrame frame;
    TSaveImpost impost = bar(0, 3);
    impost.JointKindB = 0;
    impost.JointB = {55, 4};
    impost.JointKindE = 0;
    impost.JointE = {56, 2};
    frame.Imposts = {impost};
    const QByteArray bytes = block(1, {frame});
    TSvStream stream = streamOver(bytes);
    const TSaveFrame *read = StreamToSvFrame(&stream);
    ASSERT_NE(read, nullptr);
    const TSaveImpost &got = read->Imposts.at(0);
    EXPECT_EQ(got.JointKindB, 0);
    EXPECT_EQ(got.JointB.ConnectorId, 55);
    EXPECT_EQ(got.JointB.Flags, 4);
    EXPECT_EQ(got.JointKindE, 1);
    EXPECT_EQ(got.JointE.ConnectorId, 56);
    EXPECT_EQ(got.JointE.Flags, 3);
    svFrameDelete();
}

// Version 2: two counted texts of length 0 are empty and the next int32 follows them directly.
TEST(ReaderOldVersions, EmptyCountedTextsAreFollowedByTheNextValue)
{
    TSaveFrame frame;
    frame.ColorIdExtra = 0x01020304;
    frame.HandleId = 77;
    const QByteArray bytes = block(2, {frame});
    // Kind and count, 41 bytes of the first header row, four int32 and two bytes, the second
    // colour id; then the extra colour id and the two empty texts.
    ASSERT_EQ(bytes.mid(8 + 41 + 18 + 4, 12).toHex(), "040302010000000000000000");
    TSvStream stream = streamOver(bytes);
    int32_t count = 0;
    const TSaveFrame *read = StreamBlockToSvFrame(&stream, count);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->KitName.isEmpty());
    EXPECT_TRUE(read->KitText.isEmpty());
    EXPECT_EQ(read->HandleId, 77);
    svFrameDelete();
}

// Decorative bars (role 19) go unnumbered from version 5 on; version 4 numbers them.
TEST(ReaderOldVersions, DecorativeBarsAreNumberedOnlyBeforeVersionFive)
{
    TSaveFrame frame;
    frame.Imposts = {bar(0, 3), bar(0, 19), bar(0, 3)};
    for (auto [kind, numbers] : {std::pair{4, std::vector<int32_t>{0, 1, 2}}, std::pair{5, std::vector<int32_t>{0, -1, 1}}}) {
        const QByteArray bytes = block(kind, {frame});
        TSvStream stream = streamOver(bytes);
        int32_t count = 0;
        const TSaveFrame *read = StreamBlockToSvFrame(&stream, count);
        ASSERT_NE(read, nullptr);
        for (size_t i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(read->Imposts[i].Number, numbers[i]) << "kind " << kind << " bar " << i;
        svFrameDelete();
    }
}

// Before version 7 no glazing sets are stored: the sash count follows the second plane group.
TEST(ReaderOldVersions, NoGlazingSetsBeforeVersionSeven)
{
    TSaveFrame frame = sampleFrame(4);
    ASSERT_FALSE(frame.Shpros.empty());
    for (int kind : {4, 5}) {
        const QByteArray bytes = block(kind, {frame});
        TSvStream stream = streamOver(bytes);
        int32_t count = 0;
        const TSaveFrame *read = StreamBlockToSvFrame(&stream, count);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->Shpros.empty());
        EXPECT_EQ(read->Sashes.size(), 1u);
        svFrameDelete();
    }
}

// Texts stop at their first NUL, never read past their length and come from Windows-1251.
TEST(ReaderTexts, TextsStopAtTheFirstNulWithinTheirLength)
{
    TSaveFrame frame;
    QByteArray bytes = block(9, {frame});
    // Kit name at 8 + 67: "Ок", NUL, "zz"; paint text (terminated) at its place, now 5 bytes
    // later: "ab" without a NUL.
    const QByteArray kit = QByteArray::fromHex("05000000ceea007a7a");
    bytes.replace(8 + 67, 4, kit);
    const int paint = 8 + 107 + 5;
    bytes.replace(paint, 5, QByteArray::fromHex("020000006162"));
    TSvStream stream = streamOver(bytes);
    int32_t count = 0;
    const TSaveFrame *read = StreamBlockToSvFrame(&stream, count);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->KitName, QStringLiteral("Ок"));
    EXPECT_EQ(read->PaintText, QStringLiteral("ab"));
    EXPECT_EQ(stream.Pos, bytes.size());
    svFrameDelete();
}
