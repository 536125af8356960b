#pragma once

// The rounding routines used when amounts are written in words.

// floor(x + 0.5): halves go up, also for negative x.
double RoundHalfUp(double x);

// The multiple of `step` nearest to x, halves upward. A step that is not positive leaves x as it
// is; a positive x below the step gives 0.
double RoundToStep(double step, double x);
