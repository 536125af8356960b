#pragma once
#include "designer/model/dimension/SizeLine.h"

#include <deque>
#include <span>
#include <vector>

// The points of a bar's detail picture as dimension points whose points the set owns, so that
// they can be turned and moved without touching the bars.
class TDetailPoints {
public:
    // Kinds of detail points.
    enum : int32_t { EndAtB = 1, EndAtE = 2, Abutting = 3, Handle = 4, SashEnd = 5 };

    TDetailPoints() = default;
    TDetailPoints(const TDetailPoints &) = delete;
    TDetailPoints &operator=(const TDetailPoints &) = delete;

    void Add(TGeoPoint p, int32_t kind, TImpost *bar)
    {
        points_.push_back(p);
        refs_.push_back({&points_.back(), bar, kind});
    }
    std::span<TSizeRef> Refs() { return refs_; }
    std::span<const TSizeRef> Refs() const { return refs_; }

private:
    std::deque<TGeoPoint> points_; // keeps its points in place as it grows
    std::vector<TSizeRef> refs_;
};
