#pragma once
#include "designer/geometry/GeoTypes.h"

#include <cfenv>
#include <cmath>
#include <type_traits>

// Finite values: a NaN or an infinity comes only from a fault or from degenerate geometry
// upstream, and the kernel answers it with its fallback instead of passing it on.
template <class T>
requires std::is_floating_point_v<T>
bool GeoFinite(T v) { return std::isfinite(v); }
inline bool GeoFinite(const TGeoPoint &p) { return std::isfinite(p.X) && std::isfinite(p.Y); }
inline bool GeoFinite(const TGeoLine &l) { return std::isfinite(l.A) && std::isfinite(l.B) && std::isfinite(l.C); }
// The circle and the middle point of an arc record; its polyline is made from them.
inline bool GeoFinite(const TGeoArc &a)
{
    return std::isfinite(a.Radius) && GeoFinite(a.Centre) && GeoFinite(a.Middle);
}
template <class... T>
bool GeoAllFinite(const T &...values)
{
    return (GeoFinite(values) && ...);
}

// The kernel runs without floating-point traps. A routine that promises a fallback for an
// invalid operation, a division by zero or an overflow watches the status flags around its
// own arithmetic. The watch starts with the flags cleared and, when it ends, puts back the
// flags its caller had: a fault the routine answered with its fallback goes no further.
class FloatFaultWatch {
public:
    // Clearing and setting the flags reloads the x87 environment, which costs far more than the
    // arithmetic watched; testing them is cheap. So the common case, a caller without raised
    // flags, only tests, and clears on the way out what the routine raised.
    FloatFaultWatch() : callerRaised_(std::fetestexcept(Faults))
    {
        if (callerRaised_ != 0) {
            std::fegetexceptflag(&callerFlags_, Faults);
            std::feclearexcept(Faults);
        }
    }
    ~FloatFaultWatch()
    {
        if (callerRaised_ != 0)
            std::fesetexceptflag(&callerFlags_, Faults);
        else if (std::fetestexcept(Faults) != 0)
            std::feclearexcept(Faults);
    }
    FloatFaultWatch(const FloatFaultWatch &) = delete;
    FloatFaultWatch &operator=(const FloatFaultWatch &) = delete;

    // The results are passed in so that they are computed before the flags are read. The
    // compiler does not order arithmetic against the flag calls (it may fold a division by
    // zero at build time, or compute a value before the flags were cleared), so the flags
    // alone can miss a fault: a result that is not finite counts as one too.
    template <class... T>
    bool faulted(const T &...results) const
    {
        (settle(results), ...);
        return std::fetestexcept(Faults) != 0 || !GeoAllFinite(results...);
    }

private:
    static constexpr int Faults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
    template <class T>
    static void settle(const T &value)
    {
        asm volatile("" : : "m"(value) : "memory");
    }
    int callerRaised_;
    std::fexcept_t callerFlags_{};
};

// Kernel work of some length (a construction rebuilt, priced or measured) holds its caller's
// flags: it starts from clear ones and gives the caller's back at the end. Flags left raised by
// other code (the toolkit's drawing leaves FE_INVALID) would send every watch inside down the
// costly path.
using FloatFlagsHold = FloatFaultWatch;
