#pragma once
#include <cstdint>
#include <vector>

// One laminated bar as the lamination blank count takes it.
struct TLaminatedBar {
    int32_t ProfId = 0;
    double Length = 0; // the bar's stored length, mm
    int32_t PaintFlags = 0;
    char Material = 'P';

    bool operator==(const TLaminatedBar &) const = default;
};

// The laminated bars of one profile in one lamination (paint flags).
struct TLaminatedGroup {
    int32_t ProfId = 0;
    int32_t PaintFlags = 0;
    std::vector<TLaminatedBar> Bars{};
};
