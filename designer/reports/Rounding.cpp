/*
 * Rounds doubles through floor, so halves go upward: 2.5 gives 3, -2.5 gives -2.
 */
#include "designer/reports/Rounding.h"

#include <cmath>

double RoundHalfUp(double x)
{
    return std::floor(x + 0.5);
}

double RoundToStep(double step, double x)
{
    if (!(step > 0))
        return x;
    // Without this, 7 at step 10 would become 10.
    if (x > 0 && x < step)
        return 0;
    return step * std::floor(x / step + 0.5);
}
