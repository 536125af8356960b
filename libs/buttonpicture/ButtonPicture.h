#pragma once
#include <cstdint>

// The picture a plug-in draws for its template button, shared by the shape and decor plug-ins:
// four 75 x 75 glyphs side by side (up, disabled, down, exclusive) on pure red, which the
// designer treats as transparent. The caller owns the pixels; a plug-in draws into the top-left
// 300 x 75 of them and leaves the rest alone.

#define BUTTON_PICTURE_WIDTH 300
#define BUTTON_PICTURE_HEIGHT 75

extern "C" {
struct TButtonBitmap {
    std::int32_t width;
    std::int32_t height;
    std::int32_t stride; // bytes from one line to the next
    std::uint8_t *bits;  // 32-bit ARGB pixels (0xAARRGGBB in native order), line after line
};
}
