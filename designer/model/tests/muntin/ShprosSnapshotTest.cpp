/*
 * Pins down the byte layout of the saved junction and segment blocks and of the plane word, and
 * what the loaders refuse. Golden tests compare saved entries with hand-written hex and load them
 * back. The table and random tests feed damaged or arbitrary blocks to LoadShSegments, which needs
 * the junction count to check indices. A refused block gives an empty optional, while an empty
 * junction block gives an empty list.
 */
#include "designer/model/muntin/ShprosSnapshot.h"

#include "libs/designreader/SvFrame.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// 1.5, -2, 100, 1 and 0.5 as 10-byte extended reals.
const char *const OneAndAHalf = "000000000000 00c0 ff3f";
// Eight bytes of mantissa come first, then two of sign and exponent, both low byte first. One and
// Half differ only in the exponent, 3fff against 3ffe.
const char *const MinusTwo = "000000000000 0080 00c0";
const char *const Hundred = "000000000000 00c8 0540";
const char *const One = "000000000000 0080 ff3f";
const char *const Half = "000000000000 0080 fe3f";
const char *const Zero = "000000000000 0000 0000";

// The spaces in the parts are only for reading; fromHex skips characters that are not hex digits.
QByteArray Hex(std::initializer_list<const char *> parts)
{
    QByteArray text;
    for (const char *p : parts)
        text += p;
    return QByteArray::fromHex(text);
}

TShSegment ArcSegment()
{
    // Profile and colour differ, so swapped fields would show. The radius does not fit the two
    // points, which does not matter here: the entry is stored and loaded as plain data.
    TShSegment s;
    s.ProfileId = 11;
    s.ColorId = 12;
    s.BeginJunc = 0;
    s.EndJunc = 1;
    s.Kind = 1;
    s.Radius = 100;
    s.Centre = {0, -2};
    s.Middle = {1, 0.5};
    // Set so that the round trip can show that the selection is not saved.
    s.Selected = 1;
    return s;
}

} // namespace

TEST(ShprosSnapshot, JunctionEntryGoldenBytes)
{
    const TShJunction j{7, 8, 9, {1.5, -2}, 3};
    // Three 4-byte integers, two 10-byte coordinates and the bar count make 36 bytes.
    const QByteArray expected = Hex({"07000000 08000000 09000000", OneAndAHalf, MinusTwo, "03000000"});
    const QByteArray block = SaveShJunctions(std::span(&j, 1));
    ASSERT_EQ(block.size(), TSaveShpros::JuncSize);
    EXPECT_EQ(block.toHex(), expected.toHex());

    const auto back = LoadShJunctions(block);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    const TShJunction &r = back->front();
    EXPECT_EQ(std::tie(r.ConnectorId, r.ConnColorId, r.Reserved, r.BarCount), std::tie(j.ConnectorId, j.ConnColorId, j.Reserved, j.BarCount));
    EXPECT_EQ(r.Pos.X, 1.5);
    EXPECT_EQ(r.Pos.Y, -2);
}

TEST(ShprosSnapshot, SegmentEntryGoldenBytesWithoutTheSelection)
{
    const TShSegment s = ArcSegment();
    // Five integers of 4 bytes and five reals of 10 make 70 bytes: profile, colour, begin, end,
    // kind, radius, then the centre and the middle point, X before Y.
    const QByteArray expected =
        Hex({"0b000000 0c000000 00000000 01000000 01000000", Hundred, Zero, MinusTwo, One, Half});
    const QByteArray block = SaveShSegments(std::span(&s, 1));
    ASSERT_EQ(block.size(), TSaveShpros::SegmSize);
    EXPECT_EQ(block.toHex(), expected.toHex());

    // With two junctions, the entry's EndJunc of 1 is the highest index accepted.
    const auto back = LoadShSegments(block, 2);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    const TShSegment &r = back->front();
    EXPECT_EQ(std::tie(r.ProfileId, r.ColorId, r.BeginJunc, r.EndJunc, r.Kind),
              std::tie(s.ProfileId, s.ColorId, s.BeginJunc, s.EndJunc, s.Kind));
    EXPECT_EQ(r.Radius, 100);
    EXPECT_EQ(r.Centre.Y, -2);
    EXPECT_EQ(r.Middle.X, 1);
    EXPECT_EQ(r.Middle.Y, 0.5);
    EXPECT_EQ(r.Selected, 0);
}

TEST(ShprosSnapshot, DamagedSegmentBlockIsRefusedWhole)
{
    const struct {
        const char *Name;
        int32_t Begin, End, Kind;
        int Cut; // bytes cut off the block's end
        bool Accepted;
    } cases[] = {
        {"sound", 0, 1, 0, 0, true},
        {"begin past the junctions", 2, 1, 0, 0, false},
        {"negative end", 0, -1, 0, 0, false},
        {"kind 2", 0, 1, 2, 0, false},
        {"negative kind", 0, 1, -1, 0, false},
        {"short block", 0, 1, 0, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The damaged entry comes second, after a sound one.
        TShSegment segments[2] = {ArcSegment(), ArcSegment()};
        // The loader is told of two junctions, so index 2 is the first one outside. One bad entry
        // must cost the sound first entry too.
        segments[1].BeginJunc = c.Begin;
        segments[1].EndJunc = c.End;
        segments[1].Kind = c.Kind;
        QByteArray block = SaveShSegments(segments);
        // Cutting one byte leaves 139 of 140, no longer a whole number of entries.
        block.chop(c.Cut);
        EXPECT_EQ(LoadShSegments(block, 2).has_value(), c.Accepted);
    }
    // One byte short of a single 36-byte junction entry.
    EXPECT_FALSE(LoadShJunctions(QByteArray(35, '\0')).has_value());
    EXPECT_EQ(LoadShJunctions({})->size(), 0u);
}

TEST(ShprosSnapshot, PlaneWordKeepsIndexAndSignedChamber)
{
    // The index keeps only its low 24 bits, so -1 comes back as 0xFFFFFF and not as -1. The
    // chamber is the top byte read as signed: -1 is stored as 0xFF and returns as -1.
    const struct {
        int32_t Index, Chamber;
        uint32_t Word;
        int32_t IndexBack, ChamberBack;
    } cases[] = {
        {3, 2, 0x02000003, 3, 2},
        {0, 0, 0, 0, 0},
        {-1, 0, 0x00FFFFFF, 0xFFFFFF, 0}, // an opening not in the frame's list
        {-1, 1, 0x01FFFFFF, 0xFFFFFF, 1},
        {5, -1, 0xFF000005, 5, -1},
    };
    for (const auto &c : cases) {
        TSaveShpros record;
        record.PlaneWord = TSaveShpros::MakePlaneWord(c.Index, c.Chamber);
        EXPECT_EQ(uint32_t(record.PlaneWord), c.Word) << c.Index << " " << c.Chamber;
        EXPECT_EQ(record.PlaneIndex(), c.IndexBack);
        EXPECT_EQ(record.Chamber(), c.ChamberBack);
    }
}

TEST(ShprosSnapshot, ArbitraryBlocksGiveOnlySegmentsOnKnownJunctions)
{
    // The fixed seed repeats the same blocks on each run with the same library.
    std::mt19937 random(56);
    std::uniform_int_distribution<int> byte(0, 255), entries(0, 4), small(0, 3);
    for (int round = 0; round < 500; ++round) {
        // Up to four entries; in every seventh round one byte more, which makes the length
        // invalid.
        QByteArray block(entries(random) * TSaveShpros::SegmSize + (round % 7 == 0 ? 1 : 0), '\0');
        for (char &b : block)
            b = char(byte(random));
        // Small junction indices and kinds now and then, so that some blocks are accepted.
        for (int e = 0; e + TSaveShpros::SegmSize <= block.size(); e += TSaveShpros::SegmSize)
            if (round % 2 == 0)
                for (int field : {8, 12, 16})
                    block.replace(e + field, 4, QByteArray::fromHex(small(random) % 2 ? "01000000" : "00000000"));
        // With no junctions, only a block without entries can be accepted.
        const int32_t junctions = small(random);
        const auto segments = LoadShSegments(block, junctions);
        // A refusal is a valid outcome; only accepted blocks have to keep the index and kind
        // ranges.
        if (!segments)
            continue;
        for (const TShSegment &s : *segments) {
            EXPECT_TRUE(s.BeginJunc >= 0 && s.BeginJunc < junctions);
            EXPECT_TRUE(s.EndJunc >= 0 && s.EndJunc < junctions);
            EXPECT_TRUE(s.Kind == 0 || s.Kind == 1);
        }
    }
}
