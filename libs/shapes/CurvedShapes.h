#pragma once
#include "libs/shapes/ShapeDescr.h"

// The arched, round and six-sided shapes, one plug-in each.
namespace vh::shapes {

const ShapeDescr &lunetteShape();
const ShapeDescr &roundShape();
const ShapeDescr &honeycombShape();

} // namespace vh::shapes
