/*
 * Pins down the byte format of TBufData and the rules of its setters and getters. A record is a
 * 4-byte key, a 4-byte type and the value, with a length before texts and blobs, all
 * little-endian. The fiveTypes buffer and its hand-written bytes serve the writing, reading and
 * truncation tests, so a change to one must be carried into the other and into the record ends
 * listed further down.
 */
#include "designer/util/BufData.h"

#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

namespace {

// Comparing hex texts makes a failed expectation print readable bytes.
std::string hex(const QByteArray &bytes)
{
    return bytes.toHex().toStdString();
}

// Keys 1 (int32 4), 2 (double 0.5), 3 (byte 1), 4 (text "x"), 5 (blob of 3 bytes): 66 bytes.
TBufData fiveTypes()
{
    TBufData b;
    // The keys are set from 5 down to 1, so ascending output shows sorting and not the order of
    // insertion.
    b.SetBlob(5, QByteArray::fromHex("0a0b0c"));
    b.SetString(4, "x");
    b.SetByte(3, 1);
    b.SetDouble(2, 0.5);
    b.SetInt(1, 4);
    return b;
}

// One line per record: key, type, then the value; the text's length 2 counts its closing zero
// byte.
const QByteArray fiveTypesBytes = QByteArray::fromHex(
    "01000000" "01000000" "04000000"
    "02000000" "02000000" "000000000000e03f"
    "03000000" "03000000" "01"
    "04000000" "04000000" "02000000" "7800"
    "05000000" "05000000" "03000000" "0a0b0c");

} // namespace

TEST(BufData, WritesEveryTypeByteExactInKeyOrder)
{
    const QByteArray bytes = fiveTypes().Serialize();
    EXPECT_EQ(bytes.size(), 66);
    EXPECT_EQ(hex(bytes), hex(fiveTypesBytes));
}

TEST(BufData, ReadsEveryTypeBack)
{
    const TBufData b(fiveTypesBytes);
    EXPECT_EQ(b.Count(), 5);
    int32_t i = 0;
    double d = 0;
    uint8_t byte = 0;
    QString text;
    QByteArray blob;
    EXPECT_TRUE(b.GetInt(1, i));
    EXPECT_EQ(i, 4);
    EXPECT_TRUE(b.GetDouble(2, d));
    EXPECT_EQ(d, 0.5);
    EXPECT_TRUE(b.GetByte(3, byte));
    EXPECT_EQ(byte, 1);
    EXPECT_TRUE(b.GetString(4, text));
    EXPECT_EQ(text, "x");
    EXPECT_TRUE(b.GetBlob(5, blob));
    EXPECT_EQ(hex(blob), "0a0b0c");
    // Writing the parsed buffer again must give the same bytes, so reading loses nothing.
    EXPECT_EQ(hex(b.Serialize()), hex(fiveTypesBytes));
}

TEST(BufData, EmptyTextsAndBlobsKeepTheirRecords)
{
    TBufData b;
    EXPECT_FALSE(b.HasData());
    EXPECT_TRUE(b.Serialize().isEmpty());

    b.SetString(3, "");
    b.SetBlob(4, QByteArray());
    EXPECT_TRUE(b.HasData());
    const QByteArray bytes = b.Serialize();
    // An empty text still stores its zero byte and so has length 1, while an empty blob has length
    // 0 and no bytes.
    EXPECT_EQ(hex(bytes), "03000000" "04000000" "01000000" "00"
                          "04000000" "05000000" "00000000");

    const TBufData back(bytes);
    // The old contents show that a successful getter overwrites its output even with an empty
    // value.
    QString text = "old";
    QByteArray blob = "old";
    EXPECT_TRUE(back.GetString(3, text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(back.GetBlob(4, blob));
    EXPECT_TRUE(blob.isEmpty());
}

TEST(BufData, KeepsOneEntryPerKeyInSignedKeyOrder)
{
    TBufData b;
    b.SetInt(5, 7);
    // The second value for key 5 replaces the first, hence 09 in the expected bytes and a count of
    // 4 after five calls.
    b.SetInt(5, 9);
    b.SetInt(2, 1);
    b.SetString(1, "ab");
    b.SetInt(-1, 3);
    EXPECT_EQ(b.Count(), 4);
    // Key -1 is written as ffffffff yet comes first; an unsigned comparison would put it last.
    EXPECT_EQ(hex(b.Serialize()), "ffffffff" "01000000" "03000000"
                                  "01000000" "04000000" "03000000" "616200"
                                  "02000000" "01000000" "01000000"
                                  "05000000" "01000000" "09000000");
    // A key whose type changes is stored once, with its new type.
    b.SetString(5, "z");
    int32_t i = 0;
    EXPECT_FALSE(b.GetInt(5, i));
    EXPECT_EQ(b.Count(), 4);
}

TEST(BufData, StoresTextInWindows1251)
{
    TBufData b;
    b.SetString(10, "Белый");
    // Five letters take one byte each, and with the zero byte the length is 6; in UTF-8 the
    // letters alone would take 10.
    EXPECT_EQ(hex(b.Serialize()), "0a000000" "04000000" "06000000" "c1e5ebfbe9" "00");
    QString text;
    EXPECT_TRUE(TBufData(b.Serialize()).GetString(10, text));
    EXPECT_EQ(text, "Белый");
}

// Reporting a zero for a key of another type would read a stored flag or id as 0.
TEST(BufData, GettersRefuseAbsentKeysAndValuesOfAnotherType)
{
    const TBufData b = fiveTypes();
    // The starting values are ones the buffer does not hold, so the checks at the end prove that a
    // refused getter leaves its output untouched.
    int32_t i = -5;
    double d = -5;
    uint8_t byte = 55;
    QString text = "keep";
    QByteArray blob = "keep";
    EXPECT_FALSE(b.GetInt(2, i));
    EXPECT_FALSE(b.GetInt(99, i));
    EXPECT_FALSE(b.GetDouble(1, d));
    EXPECT_FALSE(b.GetByte(4, byte));
    EXPECT_FALSE(b.GetString(5, text));
    EXPECT_FALSE(b.GetBlob(4, blob));
    EXPECT_EQ(i, -5);
    EXPECT_EQ(d, -5);
    EXPECT_EQ(byte, 55);
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(blob, "keep");
}

TEST(BufData, BlobCopiesOutliveTheBuffer)
{
    QByteArray source = QByteArray::fromHex("010203");
    QByteArray copy;
    {
        TBufData b;
        b.SetBlob(29, source);
        // Changing the source after SetBlob must not reach the stored bytes, and the copy is
        // compared only after the buffer is gone.
        source[0] = 9;
        ASSERT_TRUE(b.GetBlob(29, copy));
    }
    EXPECT_EQ(hex(copy), "010203");
}

TEST(BufData, ParsesOnlyWholeRecords)
{
    // Running ends of the five records: 12 for the integer, then 16 more for the double, 9 for the
    // byte, 14 for the text and 15 for the blob.
    const int recordEnds[] = {0, 12, 28, 37, 51, 66};
    for (int length = 0; length <= fiveTypesBytes.size(); ++length) {
        const QByteArray prefix = fiveTypesBytes.left(length);
        const auto end = std::find(std::begin(recordEnds), std::end(recordEnds), length);
        if (end != std::end(recordEnds))
            EXPECT_EQ(TBufData(prefix).Count(), end - std::begin(recordEnds)) << length;
        else
            EXPECT_THROW(TBufData(prefix.constData(), length), vh::bin::FormatError) << length;
    }
}

TEST(BufData, RefusesDamagedRecords)
{
    // Each input has a readable key, so the refusal must come from the type or the length;
    // 7fffffff in the first is the largest 32-bit length.
    const QByteArray damaged[] = {
        QByteArray::fromHex("01000000" "05000000" "ffffff7f" "00"), // blob longer than the input
        QByteArray::fromHex("01000000" "05000000" "ffffffff"),      // negative length
        QByteArray::fromHex("01000000" "04000000" "05000000" "6100"), // text longer than the input
        QByteArray::fromHex("01000000" "06000000" "00000000"),      // unknown type
        QByteArray::fromHex("01000000" "00000000"),                 // type 0 is never written
    };
    for (const QByteArray &bytes : damaged)
        EXPECT_THROW(TBufData{bytes}, vh::bin::FormatError) << hex(bytes);
}

TEST(BufData, TextEndsAtItsFirstZeroByte)
{
    // The stored length 4 covers "a", a zero, "b" and a zero; reading stops at the first zero and
    // drops the "b".
    const TBufData b(QByteArray::fromHex("07000000" "04000000" "04000000" "61006200"));
    QString text;
    EXPECT_TRUE(b.GetString(7, text));
    EXPECT_EQ(text, "a");
}
