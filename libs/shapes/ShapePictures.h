#pragma once
#include "libs/shapes/ShapeDescr.h"

#include <QImage>
#include <QRect>

// The two pictures of a shape dialog, drawn from the shape's sample sizes.
namespace vh::shapes {

inline constexpr int DrawingSize = 274;

// Image1: four 75 x 75 cells on pure red, the outline filled light cyan in the first cell and
// light pink in the others (the button's up, disabled, down and exclusive glyphs).
QImage buttonPicture(const ShapeDescr &shape);
// Image2: the shape hatched with a dimension line for every size field.
QImage shapeDrawing(const ShapeDescr &shape);
// Where a size field's edit lies on the drawing: over the middle of its dimension line.
QRect editPlace(const ShapeDescr &shape, const QString &field);

} // namespace vh::shapes
