#pragma once
#include <cstdint>

// The kinds a bar can be; the stored byte is the underlying value.
enum class TBarKind : uint8_t { Impost = 0, SashBar = 1, DoorFrameBar = 2, FrameBar = 3 };

// A bar is straight or bent into an arc; the stored byte is the underlying value.
enum class TBarShape : uint8_t { Straight = 0, Arc = 1 };

// How a bar's end is joined to the bar it meets: welded (mitred) or by a mechanical connector.
enum class TJointKind : uint8_t { Welded = 0, Mechanical = 1 };

// Bits of a bar's CornerFlags: the ends stopped at points of corner neighbours (StopB, StopE) and
// the outline corners pinned to points of other bars (CornerPnt).
namespace CornerFlag {
constexpr uint8_t StopB = 0x01;
constexpr uint8_t StopE = 0x02;
constexpr uint8_t PinB1 = 0x08;
constexpr uint8_t PinB2 = 0x10;
constexpr uint8_t PinE1 = 0x20;
constexpr uint8_t PinE2 = 0x40;
constexpr uint8_t CornersAtB = PinB1 | PinB2;
constexpr uint8_t CornersAtE = PinE1 | PinE2;
constexpr uint8_t PinAny = CornersAtB | CornersAtE;
// Everything that holds one end: its stop point and its two corners.
constexpr uint8_t AtB = StopB | CornersAtB;
constexpr uint8_t AtE = StopE | CornersAtE;
} // namespace CornerFlag

// Bits of a bar's PosFlags: its side of the frame and whether it stands vertical or horizontal.
namespace PosFlag {
constexpr uint8_t Left = 0x01;
constexpr uint8_t Right = 0x02;
constexpr uint8_t Bottom = 0x04;
constexpr uint8_t Top = 0x08;
constexpr uint8_t Vertical = 0x10;
constexpr uint8_t Horizontal = 0x20;
} // namespace PosFlag
