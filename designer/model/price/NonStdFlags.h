#pragma once
#include <cstdint>

// Bits of a construction's non-standard production flags (TMainFrame::NonStdFlags).
namespace NonStdFlag {
constexpr int32_t LengthOutOfRange = 1; // a bar longer or shorter than its kind may be made
constexpr int32_t MilledM = 2;          // a profile with milling "M"
constexpr int32_t SlantedOrArc = 4;     // a slanted or an arc bar, where the system counts them
constexpr int32_t MilledC = 8;          // a profile with milling "C"
} // namespace NonStdFlag
