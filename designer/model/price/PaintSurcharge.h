#pragma once
#include <cstdint>
#include <functional>

// The painting and lamination surcharge of one piece, which the additional-items module works
// out: element id, length in whole millimetres (pieces for kind 'N', square millimetres for 'S'),
// colour flags, element kind letter, then the dealer and the sale surcharge it gives, a flag (1:
// load the element's painting prices first) and the price part. False when a price it needed is
// missing. Empty until that module sets it; pieces then carry no surcharge.
using TPaintSurcharge = std::function<bool(int32_t elemId, double length, uint8_t colorFlags, char kind, double &dealer,
                                           double &sale, int32_t flag, int32_t pricePart)>;
extern TPaintSurcharge PaintSurcharge;
