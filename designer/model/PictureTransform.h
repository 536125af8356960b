#pragma once
#include "designer/geometry/GeoTypes.h"

#include <cstdint>

// How the writers of a picture stream map drawing coordinates to picture units: a point is
// stored as (p - Origin) / Divisor; a divisor of 0 leaves the division out.
struct TPictureTransform {
    TGeoPoint Origin;
    double Divisor = 0;
    int32_t TickLength = 0; // how far dimension records stand off their lines
};
