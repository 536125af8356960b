#pragma once
#include "libs/buttonpicture/ButtonPicture.h"

#include <cstddef>
#include <cstdint>

// The interface of a decor plug-in "<name>.dek" in <ConstrPath>/PlugIns, for the plug-ins and the
// designer alike. A plug-in without "_GetPictButt" and "_GetType" takes no slot in the designer's
// decor table; one without "_GetGmtr" is offered but never applied. No exception leaves an export.
//
// "_GetGmtr" answers one block, malloc'd by the plug-in and freed by the designer with free():
// count bar records of DEK_BAR_RECORD_SIZE bytes, then one arc record of DEK_ARC_RECORD_SIZE
// bytes for each bar record whose shape is an arc, in the order of those bars. Points are two
// 10-byte extended reals (x, then y) in drawing units of the opening, integers little-endian.
//
// Bar record: 0 begin point, 20 end point, 40..119 not read, 120 shape byte (0 straight, 1 arc),
// 121..123 zero, 124 int32 begin neighbour and 128 int32 end neighbour (decor templates only:
// 1-based index into the frame's bars after the new bars are added, 0 none), 132..147 not
// read, 148 manual-corner flag bits (decor templates only), 149..155 not read.
// Arc record: 0 point A, 20 point B (the arc's middle reference), 40..47 not read, 48 flag byte
// (bit 0: the middle lies towards A, clear: away from A), 49..51 not read.

#define DEK_GET_PICT_BUTT_EXPORT "_GetPictButt"
#define DEK_GET_TYPE_EXPORT "_GetType"
#define DEK_GET_GMTR_EXPORT "_GetGmtr"

// The types a plug-in answers; any other is offered nowhere.
#define DEK_TYPE_DECOR 1
#define DEK_TYPE_MUNTIN 2

#define DEK_POINT_BYTES 20
#define DEK_BAR_RECORD_SIZE 156
#define DEK_ARC_RECORD_SIZE 52
#define DEK_BAR_SHAPE_OFFSET 120
#define DEK_BAR_NEIGHBOUR_B_OFFSET 124
#define DEK_BAR_NEIGHBOUR_E_OFFSET 128
#define DEK_BAR_CORNER_FLAGS_OFFSET 148
#define DEK_ARC_FLAG_OFFSET 48
// The most bar records a designer takes from one template.
#define DEK_MAX_BARS 1000

extern "C" {

struct TDekPoint {
    double x;
    double y;
};

// A bar of the opening's frame: axis ends, outline corners (b1-e2 and b2-e1 are the long sides),
// shape (0 straight, 1 arc), kind (0 impost, 1 sash bar, 2 door-frame bar, 3 frame bar) and role
// (the profile type; 19 a decorative bar).
struct TDekBar {
    TDekPoint b, e, b1, b2, e1, e2;
    std::int32_t shape;
    std::int32_t kind;
    std::int32_t role;
    std::int32_t reserved;
};

// A segment of the opening's contour: straight, or an arc (kind 1) about centre through middle.
struct TDekSegment {
    TDekPoint start;
    TDekPoint end;
    std::int32_t kind;
    std::int32_t reserved;
    double radius;
    TDekPoint centre;
    TDekPoint middle;
};

// What the designer lends one "_GetGmtr" call; every array stays the designer's and lives for
// the call only. The contour is the light of the opening for decor templates and the glass
// contour for muntin templates. pointInRegion answers 1 when the point (drawing units) lies in
// the opening.
struct TDekContext {
    const TDekBar *bars;
    std::int32_t barCount;
    std::int32_t vertexCount;
    const TDekPoint *vertices;
    const TDekSegment *contour;
    std::int32_t segmentCount;
    std::int32_t reserved;
    const void *region;
    std::int32_t (*pointInRegion)(const void *region, double x, double y);
};

static_assert(sizeof(TDekPoint) == 16);
static_assert(sizeof(TDekBar) == 112 && offsetof(TDekBar, shape) == 96);
static_assert(sizeof(TDekSegment) == 80 && offsetof(TDekSegment, radius) == 40);
static_assert(sizeof(void *) == 8, "the decor plug-in interface is defined for 64 bits");
static_assert(offsetof(TDekContext, vertices) == 16 && offsetof(TDekContext, region) == 40 &&
              sizeof(TDekContext) == 56);

// Draws the button picture into the top-left 300 x 75 of bitmap.
using DekGetPictButtFunction = void (*)(const TButtonBitmap *bitmap);
// DEK_TYPE_DECOR or DEK_TYPE_MUNTIN.
using DekGetTypeFunction = std::int32_t (*)();
// Fills the template for the opening. width is the scaled width of a decorative bar (0.0 for
// muntin templates). On success: *records the block, *count its bar records, *byteSize its
// length in bytes, and a non-zero answer; on failure 0 and nothing allocated.
using DekGetGmtrFunction = std::uint8_t (*)(const TDekContext *context, double width, void **records,
                                            std::int32_t *count, std::int32_t *byteSize);
}
