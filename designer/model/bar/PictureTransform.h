#pragma once
#include "designer/geometry/GeoTypes.h"

#include <array>
#include <cstdint>
#include <utility>

// How the writers of a picture stream map drawing coordinates to picture units: a point is
// stored as (p - Origin) / Divisor; a divisor of 0 leaves the division out.
struct TPictureTransform {
    TGeoPoint Origin;
    double Divisor = 0;
    int32_t TickLength = 0; // how far dimension records stand off their lines

    // The point's two stored float32 coordinates.
    std::pair<float, float> Map(TGeoPoint p) const
    {
        Extended x = p.X - Origin.X;
        Extended y = p.Y - Origin.Y;
        if (Divisor != 0) {
            x /= Divisor;
            y /= Divisor;
        }
        return {static_cast<float>(x), static_cast<float>(y)};
    }
};

// How many points a picture record gives one outline arc.
inline constexpr int PictureArcPoints = 20;

// The points of the arc's circle from start to end, the way through the arc's middle point; all
// of them the start point when the arc is missing or cannot be filled.
std::array<TGeoPoint, PictureArcPoints> PictureArcRun(const TGeoArc *arc, TGeoPoint start, TGeoPoint end);
