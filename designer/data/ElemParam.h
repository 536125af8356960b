#pragma once
#include <cstdint>

// The element kind and place that the low byte of ELEMS.PARAM carries for a stored bar.

// 1 sash (bit 2), else 3 frame (bit 3), else 0 impost.
uint8_t DecodeElemKind(uint8_t param);
// A sash or frame: 8 top, 2 right, 4 bottom, 1 left (bits 7 and 6); an impost: 32 horizontal
// (bit 6), else 16 vertical.
uint8_t DecodeElemPlace(uint8_t param);
// The byte the two above read back as that kind and place.
uint8_t EncodeElemParam(uint8_t kind, uint8_t place);
