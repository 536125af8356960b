#pragma once
#include "libs/shapes/ShapeDescr.h"

// The eight polygonal shapes: corners only, one plug-in each.
namespace vh::shapes {

const ShapeDescr &leftSlopeShape();
const ShapeDescr &rightSlopeShape();
const ShapeDescr &trapShape();
const ShapeDescr &eightfoldShape();
const ShapeDescr &rightSlope4Shape();
const ShapeDescr &leftSlope4Shape();
const ShapeDescr &leftSlope3Shape();
const ShapeDescr &rightSlope3Shape();

} // namespace vh::shapes
