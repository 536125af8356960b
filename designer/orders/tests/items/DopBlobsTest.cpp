/*
 * Checks the byte layout of two descriptors stored as blobs, and that reading gives back what was
 * written. The glass blob has a fixed size, while the glazing bar blob has a fixed head followed
 * by as many connector ids as the head says.
 */
#include "designer/orders/items/DopBlobs.h"

#include <gtest/gtest.h>

TEST(DopBlobs, TheGlassDescriptorKeepsItsOffsetsAndTrans)
{
    TGlassDescr glass;
    glass.IdProv = 3;
    glass.GlsTp[0] = 11;
    glass.GlsSz[2] = 6;
    glass.FlrTp[1] = -1;
    glass.FlrSz[0] = 16;
    glass.PckTp = 2;
    glass.Trans = 77;
    const QByteArray blob = GlassDescBlob(glass);
    ASSERT_EQ(blob.size(), 85);
    // Supplier at 5, the first pane code at 9, the third thickness at 29, the second spacer kind
    // at 37, the first spacer width at 41, the chamber count at 49, Trans after the 81 bytes.
    const struct {
        int offset;
        // The four bytes in hex, lowest byte first, so 16 appears as 10000000.
        const char *hex;
    } fields[] = {{5, "03000000"},  {9, "0b000000"},  {29, "06000000"}, {37, "ffffffff"},
                  {41, "10000000"}, {49, "02000000"}, {81, "4d000000"}};
    for (const auto &f : fields)
        EXPECT_EQ(blob.mid(f.offset, 4).toHex(), QByteArray(f.hex)) << f.offset;
    // Bytes beyond the 85 are ignored, while a blob one byte short is refused.
    const std::optional<TGlassDescr> back = ReadGlassDescBlob(blob + "extra");
    ASSERT_TRUE(back);
    EXPECT_TRUE(TGlassDescr::Equals(*back, glass));
    // Trans is compared separately, so the check holds whether or not Equals looks at it.
    EXPECT_EQ(back->Trans, 77);
    EXPECT_FALSE(ReadGlassDescBlob(blob.left(84)));
}

TEST(DopBlobs, AGlazingBarDescriptorIsReadOnlyWhenItsBlobHoldsItsConnectors)
{
    TShprDescr muntins;
    muntins.System = 4;
    muntins.Profile = 40;
    muntins.Chamber = 2;
    muntins.Material = 'P';
    muntins.Length = 1234.5;
    muntins.JunctionIds = {7, 8, 9};
    const QByteArray blob = ShprDescBlob(muntins);
    // The head takes 25 bytes, and three ids of four bytes each add 12.
    ASSERT_EQ(blob.size(), 25 + 12);
    EXPECT_EQ(blob.mid(21, 4).toHex(), QByteArray("03000000")) << "the count at 21, the ids after the head";
    const std::optional<TShprDescr> back = ReadShprDescBlob(blob);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->System, 4);
    EXPECT_EQ(back->Chamber, 2);
    EXPECT_EQ(back->Material, 'P');
    EXPECT_DOUBLE_EQ(back->Length, 1234.5);
    EXPECT_EQ(back->JunctionIds, std::vector<int32_t>({7, 8, 9}));

    QByteArray negative = blob;
    negative.replace(21, 4, QByteArray::fromHex("ffffffff"));
    QByteArray huge = blob;
    // The largest signed 32-bit count. Multiplied by four it would overflow, so it tests that a
    // huge count cannot pass the length check.
    huge.replace(21, 4, QByteArray::fromHex("ffffff7f"));
    const struct {
        const char *name;
        QByteArray bytes;
    } refused[] = {{"empty", {}},
                   {"short head", blob.left(24)},
                   {"a connector missing", blob.left(33)},
                   {"negative count", negative},
                   {"count beyond the blob", huge}};
    for (const auto &c : refused)
        EXPECT_FALSE(ReadShprDescBlob(c.bytes)) << c.name;
}
