#pragma once
#include <cfloat>
#include <cstdint>

// The 80-bit extended real of stored geometry and the 64-bit currency of hardware records.
using Extended = long double;
static_assert(LDBL_MANT_DIG == 64, "Extended must be the x87 80-bit real");

namespace vh {
// Currency: a 64-bit integer scaled by 10000.
struct Currency {
    int64_t raw = 0;
    // Rounded half away from zero; beyond the range the nearest end of it, NaN gives 0.
    static Currency fromDouble(double v);
    double toDouble() const { return static_cast<double>(raw) / 10000.0; }
    bool operator==(const Currency &) const = default;
};

// Money as a real the way the stored records of the designer convert it: the raw value times
// 0.0001 (not the exact quotient of toDouble).
inline double CurrencyToFloat(Currency c) { return static_cast<double>(c.raw) * 0.0001; }

// Money arithmetic: a sum is exact, a product or quotient is cut toward zero to four decimals;
// a result beyond the range is the nearest end of it. A quotient by zero throws
// std::domain_error.
Currency operator+(Currency a, Currency b);
Currency operator*(Currency a, Currency b);
Currency operator/(Currency a, Currency b);
// A price times a piece count, exact (the nearest end of the range beyond it).
Currency CurrencyTimesCount(Currency value, int64_t count);
// The whole units of the value, cut toward zero.
inline int64_t CurrencyToInt64(Currency value) { return value.raw / 10000; }
} // namespace vh
