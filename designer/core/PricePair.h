#pragma once
#include <QByteArray>

#include <vector>

// One coefficient pair of a price part: a price p becomes p x K + B.
struct TPricePair {
    double K = 1;
    double B = 0;
};

// `own` applied after `above`: a price p becomes own.K x (above.K x p + above.B) + own.B.
TPricePair ComposePair(TPricePair above, TPricePair own);

// S_GUIDS.KOEFF: the pairs of price parts 1, 2, ... as 16 bytes each, K then B, little-endian
// IEEE doubles.
inline constexpr int KoeffPairBytes = 16;
// The first `count` pairs of the blob; the pairs it does not reach, and a remainder short of a
// pair, are (1, 0).
std::vector<TPricePair> ReadKoeffPairs(const QByteArray &koeff, int count);
QByteArray WriteKoeffPairs(const std::vector<TPricePair> &pairs);
