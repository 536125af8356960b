#pragma once
#include <cstdint>

// The mouse button of a press, as the design window passes it on.
namespace MouseButton {
constexpr uint8_t Left = 0;
constexpr uint8_t Right = 1;
} // namespace MouseButton
