/*
 * Ranks point pairs for sorting: the three comparators each reduce a pair to one number and let
 * Compare order the two results. The distance order also reads the global PairSortOrigin, which
 * must keep its value throughout a sort.
 */
#include "designer/model/joint/PointPair.h"

#include "designer/geometry/Points.h"

#include <algorithm>

TGeoPoint PairSortOrigin;

namespace {

template <class T> int32_t Compare(T a, T b)
{
    // Equal values give 0, and so does a comparison with NaN.
    return a < b ? -1 : a > b ? 1 : 0;
}

double DistanceFromOrigin(const TPointPair &p)
{
    return static_cast<double>(PntDistance(PntMidpoint(*p.First, *p.Second), PairSortOrigin));
}

} // namespace

int32_t ComparePairsByDistance(const TPointPair &a, const TPointPair &b)
{
    return Compare(DistanceFromOrigin(a), DistanceFromOrigin(b));
}

int32_t ComparePairsByX(const TPointPair &a, const TPointPair &b)
{
    return Compare(std::min(a.First->X, a.Second->X), std::min(b.First->X, b.Second->X));
}

int32_t ComparePairsByY(const TPointPair &a, const TPointPair &b)
{
    return Compare(std::min(a.First->Y, a.Second->Y), std::min(b.First->Y, b.Second->Y));
}
