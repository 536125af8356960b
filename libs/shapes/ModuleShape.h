#pragma once
#include "libs/shapes/ShapeDescr.h"

namespace vh::shapes {

// The shape of the plug-in module being built; each module defines it (ModuleShape.cpp).
const ShapeDescr &moduleShape();

} // namespace vh::shapes
