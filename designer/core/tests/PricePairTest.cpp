/*
 * Checks how two price pairs combine into one and how pairs are stored as bytes, 16 for each pair
 * with K before B.
 */
#include "designer/core/PricePair.h"

#include <gtest/gtest.h>

namespace {

TEST(PricePairTest, DealerPairAppliesAfterTheLevelAbove)
{
    // The second pair works on the result of the first: K is 1.1 * 1.2 = 1.32 and B is 5 * 1.2 + 2
    // = 8. Swapped arguments would give B = 7.2.
    const TPricePair composed = ComposePair({1.1, 5.0}, {1.2, 2.0});
    EXPECT_DOUBLE_EQ(composed.K, 1.32);
    EXPECT_DOUBLE_EQ(composed.B, 8.0);
    // The neutral pair changes nothing on either side.
    const TPricePair left = ComposePair({}, {1.2, 2.0});
    const TPricePair right = ComposePair({1.2, 2.0}, {});
    EXPECT_EQ(std::make_pair(left.K, left.B), std::make_pair(1.2, 2.0));
    EXPECT_EQ(std::make_pair(right.K, right.B), std::make_pair(1.2, 2.0));
}

TEST(PricePairTest, KoeffBlobsOfAnyLengthGiveTheAskedNumberOfPairs)
{
    const QByteArray two = WriteKoeffPairs({{1.5, 2.0}, {0.5, -1.0}});
    ASSERT_EQ(two.size(), 32);
    EXPECT_EQ(two.left(16).toHex(), "000000000000f83f0000000000000040");
    // Missing pairs are filled with the neutral {1, 0}. The 15 extra bytes are one short of a
    // pair, so 47 bytes still hold two.
    const struct {
        const char *what;
        QByteArray blob;
        int count;
        std::vector<std::pair<double, double>> expected;
    } cases[] = {
        {"empty", QByteArray(), 3, {{1, 0}, {1, 0}, {1, 0}}},
        {"two pairs, nine asked", two, 9, {{1.5, 2}, {0.5, -1}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}},
        {"two pairs and a remainder", two + QByteArray(15, '\x7f'), 3, {{1.5, 2}, {0.5, -1}, {1, 0}}},
        {"longer than asked", two, 1, {{1.5, 2}}},
        {"nothing asked", two, 0, {}},
    };
    for (const auto &c : cases) {
        std::vector<std::pair<double, double>> read;
        for (const TPricePair &p : ReadKoeffPairs(c.blob, c.count))
            read.emplace_back(p.K, p.B);
        EXPECT_EQ(read, c.expected) << c.what;
    }
}

} // namespace
