/*
 * Defines the one shared surcharge callback, empty until it is set.
 */
#include "designer/model/price/PaintSurcharge.h"

TPaintSurcharge PaintSurcharge;
