/*
 * Checks the bucket functions and the clearing of the caches that hold hardware lookups. The first
 * test hands key elements straight to the hash functions, with bits set high in the fields so that
 * dropping them and folding them in give different buckets. The second stores one element in each
 * cache of a single TFurCaches, then looks for the same keys again after one Clear.
 */
#include "designer/hardware/FurCaches.h"

#include <gtest/gtest.h>

TEST(FurCachesTest, BucketsFollowTheKeys)
{
    TPCElem pc;
    pc.ProfId = 0x12345;
    EXPECT_EQ(HashPCElem(&pc), 0x2345);

    TShtapHE shtap;
    shtap.Sz = 0x00010024;
    shtap.Style = 1;
    shtap.Color = 0x00020000;
    shtap.ProfSys = 3;
    // Both 16-bit halves of a field are XORed in: Sz gives 0x24 and 0x1, Color only its upper 0x2,
    // so the bucket is 0x25.
    EXPECT_EQ(HashShtapHE(&shtap), 0x24 ^ 0x1 ^ 0x1 ^ 0x2 ^ 0x3);
    TShtapByCompatHE compat;
    static_cast<TShtapHE &>(compat) = shtap;
    compat.WinTp = 0x00100000;
    compat.ProfTp = 25;
    EXPECT_EQ(HashShtapByCompatHE(&compat), HashShtapHE(&shtap) ^ 0x10 ^ 25);

    TMosProvHE prov;
    prov.MosTp = 0x1FF;
    EXPECT_EQ(HashMosProvHE(&prov), 0xFF);
    TMosDeltaHE delta;
    // Only low bytes count: 0x101 gives 1 and 0x300 gives 0, so 1 ^ 2 ^ 0 is 3. Folding the high
    // bytes in would give 1.
    delta.MosTp = 0x101, delta.Prov = 0x2, delta.ProfSys = 0x300;
    EXPECT_EQ(HashMosDeltaHE(&delta), 0x3);

    TFurGrpHE grp;
    grp.Condition = "ABC"; // the odd last character is left out
    // The upper half is dropped here, not folded in; folding would XOR with 4 instead of 5.
    grp.FurSystem = 0x10005;
    EXPECT_EQ(HashFurGrpHE(&grp), (('A' | ('B' << 8)) ^ 5));

    THndlTpHE handle;
    handle.HandleId = -1;
    EXPECT_EQ(HashHndlTpHE(&handle), 0xFF);

    THHeightElem height;
    height.Height = 0x00010002;
    EXPECT_EQ(HashHHeightElem(&height), 0x3);

    TMatKHE mat;
    mat.ComponId = 7;
    // Only the range is checked, so the formula may change as long as the bucket stays within 0 to
    // 65535.
    for (const char letter : {'P', 'W', 'A', 'X'}) {
        mat.Material = letter;
        const int32_t bucket = HashMatKHE(&mat);
        EXPECT_TRUE(bucket >= 0 && bucket < 65536) << letter;
    }
}

TEST(FurCachesTest, ClearEmptiesEveryCache)
{
    TFurCaches caches;
    // The key must be absent before the insert, otherwise the later find would prove nothing about
    // it.
    const auto put = [](auto &cache, auto probe) {
        using T = decltype(probe);
        ASSERT_EQ(cache.Find(&probe), nullptr);
        cache.Insert(new T(probe));
        ASSERT_NE(cache.Find(&probe), nullptr);
    };
    const auto gone = [](auto &cache, auto probe) { return cache.Find(&probe) == nullptr; };
    TPCElem pc;
    pc.ProfId = 5;
    THHeightElem height;
    height.Height = 800;
    TShtapHE shtap;
    shtap.Sz = 24;
    TShtapByCompatHE compat;
    compat.Sz = 24;
    compat.ProfTp = 25;
    TMosProvHE prov;
    prov.MosTp = 1;
    TMosDeltaHE delta;
    delta.MosTp = 1;
    TFurGrpHE grp;
    grp.Condition = "WIN ROT";
    THndlTpHE handle;
    handle.HandleId = 9;
    TMatKHE mat;
    mat.ComponId = 3, mat.Material = 'W';
    TFurPurpHE purp;
    purp.ComponId = 3;
    TFurDescrHE descr;
    descr.ComponId = 3;

    put(caches.ProfCost, pc);
    put(caches.HandleHeight, height);
    put(caches.Shtap, shtap);
    put(caches.ShtapByCompat, compat);
    put(caches.MosProv, prov);
    put(caches.MosDelta, delta);
    put(caches.FurGroups, grp);
    put(caches.HandleType, handle);
    put(caches.MaterialFactor, mat);
    put(caches.FurPurp, purp);
    put(caches.FurDescr, descr);
    // Keys compare whole: another letter or another window type is another element.
    TMatKHE otherLetter = mat;
    // Only the letter differs from the stored key, so a comparison by ComponId alone would find
    // the element and fail here.
    otherLetter.Material = 'P';
    EXPECT_EQ(caches.MaterialFactor.Find(&otherLetter), nullptr);
    TShtapByCompatHE otherType = compat;
    otherType.WinTp = 1;
    EXPECT_EQ(caches.ShtapByCompat.Find(&otherType), nullptr);

    caches.Clear();
    EXPECT_TRUE(gone(caches.ProfCost, pc));
    EXPECT_TRUE(gone(caches.HandleHeight, height));
    EXPECT_TRUE(gone(caches.Shtap, shtap));
    EXPECT_TRUE(gone(caches.ShtapByCompat, compat));
    EXPECT_TRUE(gone(caches.MosProv, prov));
    EXPECT_TRUE(gone(caches.MosDelta, delta));
    EXPECT_TRUE(gone(caches.FurGroups, grp));
    EXPECT_TRUE(gone(caches.HandleType, handle));
    EXPECT_TRUE(gone(caches.MaterialFactor, mat));
    EXPECT_TRUE(gone(caches.FurPurp, purp));
    EXPECT_TRUE(gone(caches.FurDescr, descr));
}
