/*
 * Chains linear price adjustments and converts lists of them to and from their stored bytes.
 */
#include "designer/core/PricePair.h"

#include "platform/binary/BinaryIO.h"

#include <algorithm>

TPricePair ComposePair(TPricePair above, TPricePair own)
{
    // Above (2, 10) and own (3, 5) give (6, 35): price 100 becomes 635 either way.
    return {own.K * above.K, own.K * above.B + own.B};
}

std::vector<TPricePair> ReadKoeffPairs(const QByteArray &koeff, int count)
{
    std::vector<TPricePair> pairs(static_cast<size_t>(std::max(count, 0)));
    vh::bin::BinaryReader in(koeff);
    // Only whole pairs count: 40 bytes hold two, and further pairs keep (1, 0).
    const auto stored = std::min<qsizetype>(koeff.size() / KoeffPairBytes, static_cast<qsizetype>(pairs.size()));
    for (qsizetype i = 0; i < stored; ++i) {
        pairs[i].K = in.f64();
        pairs[i].B = in.f64();
    }
    return pairs;
}

QByteArray WriteKoeffPairs(const std::vector<TPricePair> &pairs)
{
    vh::bin::BinaryWriter out;
    for (const TPricePair &pair : pairs) {
        out.f64(pair.K);
        out.f64(pair.B);
    }
    return out.take();
}
