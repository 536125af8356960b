#pragma once
#include <cstdint>

class TImpost;

// Bits of a construction's non-standard production flags (TMainFrame::NonStdFlags).
namespace NonStdFlag {
constexpr int32_t LengthOutOfRange = 1; // a bar longer or shorter than its kind may be made
constexpr int32_t MilledM = 2;          // a profile with milling "M"
constexpr int32_t SlantedOrArc = 4;     // a slanted or an arc bar, where the system counts them
constexpr int32_t MilledC = 8;          // a profile with milling "C"
} // namespace NonStdFlag

// The flags one bar gives: its profile's milling, a slanted or arc bar where the system counts
// them, and a length out of its kind's range (not for a decorative bar).
int32_t NonStandardBarFlags(const TImpost &bar);
