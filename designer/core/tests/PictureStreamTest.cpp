/*
 * Writes picture streams in memory and reads them back to check the format from both sides.
 * everyKind builds one stream of many record kinds, and walk reads a stream until the reader stops
 * and reports the position reached. The tests compare the records with what was written, cut that
 * stream at each shorter length, feed in heads that claim impossible sizes, and pin the exact
 * bytes. The expected indexes and numbers follow the order of writing in everyKind, so a record
 * added or moved there changes them.
 */
#include "designer/core/PictureStream.h"
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

namespace {

// A stream with one record of every kind that carries something, and the records as written.
QByteArray everyKind()
{
    vh::bin::BinaryWriter out;
    WritePictureHeader(out, 1.5, PictureLayout::OneRow | PictureLayout::AroundBox);
    // The head takes a number of points but stores a length in bytes: four points of two 4-byte
    // floats give the 32 expected as Length.
    WritePicturePointsHead(out, TPictureRecord::BarOutline, 4);
    for (float x : {0.f, 1.f, 1.f, 0.f})
        WritePicturePoint(out, {x, 0.5f});
    WritePicturePointsHead(out, TPictureRecord::Dimension, 2);
    WritePicturePoint(out, {0, 0});
    WritePicturePoint(out, {1, 0});
    out.f64(1234.5);
    out.u8(PictureDimension::Horizontal | PictureDimension::Outer);
    WritePictureHead(out, TPictureRecord::Reserved, 12); // no payload, whatever the length says
    WritePicturePointsHead(out, TPictureRecord::RadiusLabel, 2);
    WritePicturePoint(out, {0.5f, 0});
    WritePicturePoint(out, {0.5f, 0.1f});
    out.f64(700);
    // The 99 must not be skipped as payload, because the next record's head follows at once.
    WritePictureHead(out, TPictureRecord::OutlineSwitch, 99);
    WritePicturePointsHead(out, TPictureRecord::OpeningNumber, 1);
    WritePicturePoint(out, {0.25f, 0.25f});
    out.i32(3);
    WritePictureHead(out, TPictureRecord::Opaque, 5);
    out.bytes("abcde", 5);
    // A kind given by bare number: its two bytes can be passed only by trusting the length, and
    // the walk has to find the next head behind them.
    WritePictureHead(out, static_cast<TPictureRecord>(77), 2);
    out.bytes("xy", 2);
    // One straight glazing bar, an item of an unknown kind and one junction.
    WritePictureHead(out, TPictureRecord::GlazingBars, 4 + 36 + 4 + 36);
    // The length in the head covers the items but not this count: 4 + 4 * 8 = 36 for each item
    // with points and 4 for the unknown one, 80 in all.
    out.i32(3);
    out.i32(static_cast<int32_t>(TGlazingItem::Straight));
    for (int i = 0; i < 4; ++i)
        WritePicturePoint(out, {float(i), 0});
    // The unknown item is its kind alone, so the junction's kind comes directly after it.
    out.i32(9);
    out.i32(static_cast<int32_t>(TGlazingItem::Junction));
    for (int i = 0; i < 4; ++i)
        WritePicturePoint(out, {0, float(i)});
    WritePicturePointsHead(out, TPictureRecord::Segments, 2);
    WritePicturePoint(out, {0.1f, 0.1f});
    WritePicturePoint(out, {0.9f, 0.9f});
    return out.take();
}

// Collects copies of the records, since r is reused for each Next call. The position is taken
// after Next has refused to go on, so it shows where the walk gave up or finished.
std::vector<TPictureRecordData> walk(const QByteArray &bytes, int *end = nullptr)
{
    TPictureStreamReader reader(bytes);
    std::vector<TPictureRecordData> records;
    TPictureRecordData r;
    while (reader.Next(r))
        records.push_back(r);
    if (end)
        *end = reader.Position();
    return records;
}

TEST(PictureStream, ReadsEveryKindByTheReadingRule)
{
    const QByteArray bytes = everyKind();
    TPictureStreamReader reader(bytes);
    ASSERT_TRUE(reader.HasHeader());
    EXPECT_EQ(reader.Header().Ratio, 1.5);
    EXPECT_EQ(reader.Header().Layout, 17);
    int end = 0;
    const std::vector<TPictureRecordData> r = walk(bytes, &end);
    // Reaching the exact end shows that the payload sizes assumed by reader and writer add up over
    // the whole stream.
    EXPECT_EQ(end, bytes.size());
    std::vector<int32_t> kinds;
    for (const TPictureRecordData &record : r)
        kinds.push_back(static_cast<int32_t>(record.Kind));
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 4, 5, 6, 9, 8, 11, 77, 12, 10}));
    EXPECT_EQ(r[0].Length, 32);
    EXPECT_EQ(r[0].Points.size(), 4u);
    EXPECT_EQ(r[1].Value, 1234.5);
    EXPECT_EQ(r[1].Flags, 5);
    EXPECT_EQ(r[1].Points[1], (TPicturePoint{1, 0}));
    EXPECT_EQ(r[2].Length, 12) << "a reserved record keeps its length but has no payload";
    EXPECT_EQ(r[3].Value, 700);
    EXPECT_EQ(r[5].Number, 3);
    EXPECT_EQ(r[5].Points[0], (TPicturePoint{0.25f, 0.25f}));
    ASSERT_EQ(r[8].Items.size(), 3u);
    EXPECT_EQ(r[8].Items[0].Points.size(), 4u);
    EXPECT_EQ(r[8].Items[1].Kind, 9);
    EXPECT_TRUE(r[8].Items[1].Points.empty());
    EXPECT_EQ(r[8].Items[2].Points[3], (TPicturePoint{0, 3}));
    EXPECT_EQ(r[9].Points.size(), 2u);
}

TEST(PictureStream, ACutStreamIsWalkedUpToTheCut)
{
    const QByteArray bytes = everyKind();
    const std::vector<TPictureRecordData> whole = walk(bytes);
    // Starts at zero, so streams too short for a header are walked as well as cuts inside heads,
    // points and trailing values.
    for (int size = 0; size < bytes.size(); ++size) {
        int end = 0;
        const std::vector<TPictureRecordData> part = walk(bytes.left(size), &end);
        EXPECT_LE(end, size) << size;
        // Fatal on purpose: the loop below uses the indexes of part on whole.
        ASSERT_LE(part.size(), whole.size()) << size;
        // Every record read is one of the whole stream; the last may be the cut one's head only
        // when it carries no payload.
        for (size_t i = 0; i < part.size(); ++i)
            EXPECT_EQ(part[i].Kind, whole[i].Kind) << size;
    }
    // A header takes 9 bytes, an 8-byte ratio and one layout byte, so 8 bytes fall one short.
    EXPECT_FALSE(TPictureStreamReader(bytes.left(8)).HasHeader());
}

TEST(PictureStream, ClaimsTheBytesCannotHoldEndTheWalk)
{
    struct Case {
        const char *what;
        TPictureRecord kind;
        int32_t length;
        int32_t count; // glazing bars: the count after the head
    };
    // The length -8 is the size of a head with its sign turned: added to the position unchecked,
    // it would lead back to the same head without end.
    const Case cases[] = {
        {"points past the end", TPictureRecord::Contour, 800000, 0},
        {"a negative length", TPictureRecord::Contour, -8, 0},
        {"an opaque record past the end", TPictureRecord::Opaque, 1 << 30, 0},
        {"a negative opaque length", static_cast<TPictureRecord>(0), -1, 0},
        {"a glazing count beyond the bytes", TPictureRecord::GlazingBars, 4, 0x7fffffff},
    };
    for (const Case &c : cases) {
        vh::bin::BinaryWriter out;
        WritePictureHeader(out, 1, 0);
        WritePictureHead(out, c.kind, c.length);
        if (c.kind == TPictureRecord::GlazingBars) {
            out.i32(c.count);
            out.i32(static_cast<int32_t>(TGlazingItem::Straight));
        }
        // After the glazing item's kind, these 16 bytes and the 8-byte head below leave 24, fewer
        // than the 32 its four points need.
        out.zeros(16);
        WritePictureHead(out, TPictureRecord::OutlineSwitch, 0);
        int end = 0;
        const std::vector<TPictureRecordData> records = walk(out.take(), &end);
        // The zeros would read as further heads, so a walk that went on past the bad claim would
        // return more records than allowed here.
        EXPECT_TRUE(records.empty() || (records.size() == 1 && records[0].Items.size() <= 1)) << c.what;
        // The sum is header, head, count with item kind, zeros and last head: 49 bytes, the
        // longest stream built here.
        EXPECT_LE(end, 9 + 8 + 8 + 16 + 8) << c.what;
    }
}

TEST(PictureStream, HasRecordLooksPastTheHeader)
{
    const QByteArray bytes = everyKind();
    EXPECT_TRUE(PictureHasRecord(bytes, TPictureRecord::BarOutline));
    EXPECT_TRUE(PictureHasRecord(bytes, TPictureRecord::RadiusLabel));
    EXPECT_FALSE(PictureHasRecord(bytes, TPictureRecord::HeightLabel));
    EXPECT_FALSE(PictureHasRecord(bytes, TPictureRecord::Contour));
    EXPECT_FALSE(PictureHasRecord(QByteArray(), TPictureRecord::BarOutline));
}

TEST(PictureStream, HeadsAndPointsAreLittleEndianBytes)
{
    vh::bin::BinaryWriter out;
    WritePictureHeader(out, 2.0, 3);
    WritePicturePointsHead(out, TPictureRecord::OpeningMark, 3);
    WritePicturePoint(out, {1.0f, -2.0f});
    // The bytes are the ratio 2.0, the layout 03, the kind 3, the length 0x18 = 24 for three
    // points, then 1.0f and -2.0f. The head announces three points though one is written, as the
    // writer does not compare them.
    EXPECT_EQ(out.take().toHex(), QByteArray("00000000000000400303000000180000000000803f000000c0"));
}

} // namespace
