#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// A bill-of-materials quantity from a length or a count: truncated towards zero, held inside the
// int32 range (a reference count or a length far beyond it gives the nearest end, none 0).
inline int32_t WholeQuantity(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}
