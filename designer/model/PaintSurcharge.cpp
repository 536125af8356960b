/*
 * Defines the single program-wide surcharge object, which has static storage duration.
 */
#include "designer/model/PaintSurcharge.h"

TPaintSurcharge PaintSurcharge;
