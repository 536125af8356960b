/*
 * Converts between a percentage and its packed int32, splitting it into whole percent and
 * hundredths and marking a clear mode flag as the form asks. A set flag leaves no mark, so
 * unpacking restores it only when defaultMode is true.
 */
#include "designer/orders/money/PackedPercent.h"

#include <cmath>

int32_t PackPercent(int32_t form, double percent, bool markupMode)
{
    if (form != PercentForm::Plain && form != PercentForm::ModeByte && form != PercentForm::ModeInHundredths)
        return 0;
    const double value = percent >= 0 ? std::fmin(percent, 255.0) : 0.0;
    // Hundredths rounded half to even, as the stored values always were; hundredths that come
    // to 100 carry into the whole percent.
    const auto total = static_cast<int32_t>(std::nearbyint(value * 100));
    // 12.5 gives 1250, so 12 and 50, packed as 12 | 50 << 8 = 12812; in ModeInHundredths with the
    // flag clear the second byte holds 150.
    const int32_t whole = total / 100;
    int32_t hundredths = total % 100;
    if (form == PercentForm::ModeInHundredths && !markupMode)
        hundredths += 100;
    int32_t packed = whole | (hundredths << 8);
    if (form == PercentForm::ModeByte && !markupMode)
        packed |= 1 << 16;
    return packed;
}

double UnpackPercent(int32_t packed, int32_t form, bool &mode, bool defaultMode)
{
    mode = defaultMode;
    const int32_t whole = packed & 0xFF;
    int32_t hundredths = (packed >> 8) & 0xFF;
    switch (form) {
    case PercentForm::Plain:
        break;
    case PercentForm::ModeByte:
        if (((packed >> 16) & 0xFF) == 1)
            mode = false;
        break;
    case PercentForm::ModeInHundredths:
        // Packing keeps the real hundredths within 0..99, so 100 or more is the clear-flag mark:
        // 150 reads as 50.
        if (hundredths >= 100) {
            mode = false;
            hundredths -= 100;
        }
        break;
    default:
        return 0;
    }
    return whole + hundredths * 0.01;
}

double UnpackPlainPercent(int32_t packed)
{
    bool mode = false;
    return UnpackPercent(packed, PercentForm::Plain, mode, false);
}
