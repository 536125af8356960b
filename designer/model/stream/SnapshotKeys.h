#pragma once
#include <cstdint>

// What a frame snapshot keeps in its extras and flags word, shared by the snapshot and the
// rebuild.

// Extras keys of a frame's record.
enum TFrameExtrasKey : int32_t {
    KeyExtraPrice = 1,
    KeyExtraPriceFlag = 2,
    KeyWindowParams = 3,
    KeyBlockSizeLines = 4,
    KeyBlockItemX = 5,
    KeyBlockItemY = 6,
    KeyBlockValue = 7,
    KeyBlockConnectors = 8,
    KeyBlockValue2 = 9,
    KeyBeadExcludedPlanes = 11, // one plane index per byte
    KeyBeadExcludedGlass = 12,  // one compact glass description per plane of key 11
    KeyExcludedPlanes = 26,     // one plane index per byte
    KeyFurnitureLines = 29,
    KeyOverrides = 30, // OverrideRecordSize bytes per override
    KeySubPositions = 31,
};
constexpr int32_t OverrideRecordSize = 24;
// The extras key of a bar's manual operations.
constexpr int32_t BarKeyManualOps = 15;

// Bits of the stored flags word.
namespace SavedFlag {
constexpr int32_t Pvc = 1;
constexpr int32_t Wood = 2;
constexpr int32_t ManualKit = 4;
constexpr int32_t NetValid = 8; // says that OwnNet is stored
constexpr int32_t OwnNet = 16;
constexpr int DrainageShift = 5;      // two bits, one per drainage mode: 1 reverse, 2 none
constexpr int ReverseHandleShift = 7; // two bits
constexpr int32_t OtherMaterial = 512;
} // namespace SavedFlag
