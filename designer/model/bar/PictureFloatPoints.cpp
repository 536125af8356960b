/*
 * Narrows drawing points to float32 and subtracts or divides them there, with each result rounded
 * to float again.
 */
#include "designer/model/bar/PictureFloatPoints.h"

TFloatPoint MakeFloatPoint(TGeoPoint p) { return {static_cast<float>(p.X), static_cast<float>(p.Y)}; }

TFloatPoint FloatPointSub(TFloatPoint a, TFloatPoint b) { return {a.X - b.X, a.Y - b.Y}; }

TFloatPoint FloatPointDiv(TFloatPoint p, double value)
{
    if (value == 0)
        return p;
    return {static_cast<float>(p.X / value), static_cast<float>(p.Y / value)};
}
