#pragma once
#include "libs/buttonpicture/ButtonPicture.h"

#include <cstdint>

// The interface of a shape plug-in "<name>.gmt" in <ConstrPath>/PlugIns, for the plug-ins and the
// designer alike. A plug-in gives one frame contour: it runs a modal dialog for the sizes and
// returns the contour as entries, each with an int32 flag, in a packed point array:
//   flag 0, corner, 20 bytes: x, y as 10-byte extended reals;
//   flag 1, arc, 52 bytes: centre x, y, middle point x, y (10-byte extended reals), radius (double),
//           int32 sense (the arc bar gets +1 when its lowest bit is set, else -1).
// Millimetres, x to the right, y downwards, little-endian. The first entry is a corner and every
// arc stands between two corners (after the last entry comes the first). No exception leaves an
// export.

#define SHAPE_GET_NAME_EXPORT "_GetName"
#define SHAPE_GET_NUM_PNT_EXPORT "_GetNumPnt"
#define SHAPE_GET_GMTR_EXPORT "_GetGmtr"
#define SHAPE_GET_PICT_BUTT_EXPORT "_GetPictButt"
#define SHAPE_GMT_FRM_EXPORT "_GmtFrm"

// Every export a shape plug-in must have; the designer takes no plug-in that lacks one.
inline constexpr const char *ShapeExportNames[] = {SHAPE_GET_NAME_EXPORT, SHAPE_GET_NUM_PNT_EXPORT,
                                                   SHAPE_GET_GMTR_EXPORT, SHAPE_GET_PICT_BUTT_EXPORT,
                                                   SHAPE_GMT_FRM_EXPORT};

#define SHAPE_CORNER_FLAG 0
#define SHAPE_ARC_FLAG 1
#define SHAPE_CORNER_BYTES 20
#define SHAPE_ARC_BYTES 52

extern "C" {

// What the designer lends a plug-in for one _GetGmtr call: its allocator, its message box and its
// modal run (so the dialog runs in the designer's message loop and its tests can script it), and
// its decimal separator. Texts are zero-terminated UTF-8.
struct TGmtHost {
    void *context; // passed back to every function below
    // A block of size bytes, or null. Both arrays of the answer come from here; the designer
    // frees them. A plug-in that cannot finish its answer gives its blocks back with release.
    void *(*allocate)(void *context, std::int64_t size);
    void (*release)(void *context, void *block);
    // Message box with Windows flags (0: one OK button, no icon); a null caption stands for the
    // designer's title. Returns the button pressed.
    std::int32_t (*messageBox)(void *context, const char *text, const char *caption, std::int32_t flags);
    // Runs form, a QDialog of the plug-in, modally; returns its modal result (1 OK, 2 cancel).
    std::int32_t (*showModal)(void *context, void *form);
    std::uint16_t decimalSeparator; // UTF-16 code of the separator worked-out values are written with
};

// Writes the shape's name, Windows-1251, into buf: at most size bytes and no terminator. Returns
// the name's length in bytes, also when buf is null or too short.
using ShapeGetNameFunction = std::int32_t (*)(char *buf, std::int32_t size);
// The shape's nominal number of entries; the designer puts it in the count it passes to _GetGmtr.
using ShapeGetNumPntFunction = std::int32_t (*)();
// Runs the dialog. On OK: *count entries, *flags (4 bytes each) and *points from host->allocate,
// and true (1). On cancel, or when the process has no QApplication: false, and *flags, *points
// and *count stay as they were.
using ShapeGetGmtrFunction = std::uint8_t (*)(std::int32_t **flags, std::uint8_t **points, std::int32_t *count,
                                              const TGmtHost *host);
// Draws the button picture into the top-left 300 x 75 of bitmap.
using ShapeGetPictButtFunction = void (*)(const TButtonBitmap *bitmap);
}
