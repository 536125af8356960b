#pragma once
#include "designer/geometry/GeoTypes.h"

#include <cstdint>

// Two points of a bar's cutting record, held by address.
struct TPointPair {
    TGeoPoint *First = nullptr;
    TGeoPoint *Second = nullptr;
};

// The origin of ComparePairsByDistance; the caller sets it before sorting.
extern TGeoPoint PairSortOrigin;

// Ascending orders of pairs (-1, 0, +1): by the distance of the pair's middle from
// PairSortOrigin, by the smaller x of the two points, by the smaller y.
int32_t ComparePairsByDistance(const TPointPair &a, const TPointPair &b);
int32_t ComparePairsByX(const TPointPair &a, const TPointPair &b);
int32_t ComparePairsByY(const TPointPair &a, const TPointPair &b);
