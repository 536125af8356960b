#pragma once
#include <cstdint>

// A markup or discount percentage packed into an int32 as the order and the offer file store it:
// the whole percent in bits 0-7 and the hundredths in bits 8-15. Form 1 adds the markup mode in
// bits 16-23 (1 when the mode flag is clear), form 2 adds 100 to the hundredths when it is clear.
namespace PercentForm {
constexpr int32_t Plain = 0;
constexpr int32_t ModeByte = 1;
constexpr int32_t ModeInHundredths = 2;
} // namespace PercentForm

// The percent is clamped to 0..255 (not a number: 0); hundredths that round to 100 carry into the
// whole percent. Another form gives 0.
int32_t PackPercent(int32_t form, double percent, bool markupMode);
// mode starts as defaultMode and is cleared by the packed mode of forms 1 and 2. Another form
// gives 0.
double UnpackPercent(int32_t packed, int32_t form, bool &mode, bool defaultMode);
double UnpackPlainPercent(int32_t packed);
