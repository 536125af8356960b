#pragma once
#include <cstdint>

// The extras keys of frame and bar snapshot records that the rebuild reads, and the layout of
// the frame's stored bits.
namespace SnapshotKey {
// Frame extras.
constexpr int32_t ExtraPrice = 1;         // double
constexpr int32_t ExtraPriceFlag = 2;     // byte
constexpr int32_t BlockValue = 7;         // int32
constexpr int32_t BeadExcludedPlanes = 11; // blob: one plane index per byte
constexpr int32_t BeadExcludedGlass = 12;  // blob: one compact glass description per plane of key 11
constexpr int32_t ExcludedPlanes = 26;     // blob: one plane index per byte
constexpr int32_t Overrides = 30;          // blob: OverrideSize bytes per override
constexpr int32_t SubPositions = 31;       // blob: a block of frame records
constexpr int32_t OverrideSize = 24;
// Bar extras.
constexpr int32_t BarManualOps = 15;
} // namespace SnapshotKey

// Bits of a frame record's flags word.
namespace SavedFrameFlag {
constexpr int32_t ManualKit = 4;
constexpr int32_t NetValid = 8; // the own-net bit is stored
constexpr int32_t OwnNet = 16;
constexpr int32_t DrainageReverse = 32;
constexpr int32_t DrainageNone = 64;
constexpr int ReverseHandleShift = 7; // two bits
} // namespace SavedFrameFlag
