// The shape of one plug-in module; SHAPE_DESCR names the function that describes it.
#include "libs/shapes/ModuleShape.h"
#include "libs/shapes/CurvedShapes.h"
#include "libs/shapes/Polygons.h"

#ifndef SHAPE_DESCR
#error "SHAPE_DESCR must name the shape of the plug-in"
#endif

const vh::shapes::ShapeDescr &vh::shapes::moduleShape()
{
    return SHAPE_DESCR();
}
