#pragma once
#include "libs/buttonpicture/ButtonPicture.h"

#include <QImage>

// The button picture record over QImage, for the plug-ins that draw it and the designer that
// lends the pixels.
namespace vh::plugin {

// A QImage over the record's pixels (no copy), or a null image when the record is unusable.
QImage wrapButtonBitmap(const TButtonBitmap *bitmap);
// The record of an ARGB32 image, for handing its pixels to a plug-in.
TButtonBitmap buttonBitmapOf(QImage &image);
// Copies the top-left 300 x 75 of picture into the record, clipped to both.
void copyButtonPicture(const QImage &picture, const TButtonBitmap *bitmap);
// A new 300 x 75 picture on pure red with what draw, a plug-in's "_GetPictButt", puts into it.
QImage drawnButtonPicture(void (*draw)(const TButtonBitmap *bitmap));

} // namespace vh::plugin
