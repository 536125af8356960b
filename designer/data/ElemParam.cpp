/*
 * Translates between a stored bar's parameter byte and its kind and place by testing and setting
 * four bits.
 */
#include "designer/data/ElemParam.h"

namespace {

constexpr uint8_t SashBit = 4;
constexpr uint8_t FrameBit = 8;
constexpr uint8_t HorizontalBit = 64;
constexpr uint8_t RightOrTopBit = 128;

} // namespace

uint8_t DecodeElemKind(uint8_t param)
{
    // The sash bit wins when both are set, so 12 decodes as 1.
    if (param & SashBit)
        return 1;
    if (param & FrameBit)
        return 3;
    return 0;
}

uint8_t DecodeElemPlace(uint8_t param)
{
    const bool horizontal = param & HorizontalBit;
    if (!(param & (SashBit | FrameBit)))
        return horizontal ? 32 : 16;
    if (param & RightOrTopBit)
        return horizontal ? 8 : 2;
    return horizontal ? 4 : 1;
}

uint8_t EncodeElemParam(uint8_t kind, uint8_t place)
{
    if (kind == 0)
        return place & 32 ? HorizontalBit : 0;
    uint8_t param = kind == 1 ? SashBit : FrameBit;
    // Place 8 sets both position bits: a sash there gives 4 + 128 + 64 = 196.
    if (place & (8 | 2))
        param |= RightOrTopBit;
    if (place & (8 | 4))
        param |= HorizontalBit;
    return param;
}
