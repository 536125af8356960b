#pragma once
#include <cfenv>

// The kernel runs without floating-point traps. A routine that promises a fallback for an
// invalid operation, a division by zero or an overflow watches the status flags around its
// own arithmetic. The watch starts with the flags cleared and, when it ends, puts back the
// flags its caller had: a fault the routine answered with its fallback goes no further.
class FloatFaultWatch {
public:
    FloatFaultWatch()
    {
        std::fegetexceptflag(&callerFlags_, Faults);
        std::feclearexcept(Faults);
    }
    ~FloatFaultWatch() { std::fesetexceptflag(&callerFlags_, Faults); }
    FloatFaultWatch(const FloatFaultWatch &) = delete;
    FloatFaultWatch &operator=(const FloatFaultWatch &) = delete;

    // The results are passed in so that they are computed before the flags are read.
    template <class... T> bool faulted(const T &...results) const
    {
        (settle(results), ...);
        return std::fetestexcept(Faults) != 0;
    }

private:
    static constexpr int Faults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
    template <class T> static void settle(const T &value) { asm volatile("" : : "m"(value) : "memory"); }
    std::fexcept_t callerFlags_;
};
