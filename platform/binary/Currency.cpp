/*
 * Currency arithmetic carried out in 128 bits: each operator widens its operands first, so no
 * intermediate overflows, and Saturated clamps the result to the 64-bit raw range.
 */
#include "platform/binary/Types.h"

#include <stdexcept>

namespace vh {
namespace {

Currency Saturated(__int128 raw)
{
    if (raw > INT64_MAX)
        return Currency{INT64_MAX};
    if (raw < INT64_MIN)
        return Currency{INT64_MIN};
    return Currency{static_cast<int64_t>(raw)};
}

constexpr __int128 Scale = 10000;

} // namespace

Currency operator+(Currency a, Currency b) { return Saturated(__int128(a.raw) + b.raw); }

// Integer division of the wide product truncates toward zero.
Currency operator*(Currency a, Currency b) { return Saturated(__int128(a.raw) * b.raw / Scale); }

Currency CurrencyTimesCount(Currency value, int64_t count) { return Saturated(__int128(value.raw) * count); }

Currency operator/(Currency a, Currency b)
{
    if (b.raw == 0)
        throw std::domain_error("money divided by zero");
    // Scaling before the division keeps the four decimals: 1 / 3 is 10000 * 10000 / 30000 = 3333,
    // that is 0.3333.
    return Saturated(__int128(a.raw) * Scale / b.raw);
}

} // namespace vh
