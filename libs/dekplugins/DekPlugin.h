#pragma once
#include "libs/buttonpicture/ButtonPicture.h"

#include <cstdint>

// The interface of a decor plug-in "<name>.dek" in <ConstrPath>/PlugIns, for the plug-ins and the
// designer alike: the exports that place a plug-in in the designer's decor table. A plug-in
// without both takes no slot. No exception leaves an export.

#define DEK_GET_PICT_BUTT_EXPORT "_GetPictButt"
#define DEK_GET_TYPE_EXPORT "_GetType"

extern "C" {

// Draws the button picture into the top-left 300 x 75 of bitmap.
using DekGetPictButtFunction = void (*)(const TButtonBitmap *bitmap);
// The plug-in's decor type; the decor code of the openings says what a type means.
using DekGetTypeFunction = std::int32_t (*)();
}
