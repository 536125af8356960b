#pragma once
#include <cstdint>

// The sizes of a sash that its hardware is chosen by (GetExtents): lengths in millimetres.
struct TSashExtents {
    double HandleHeight = 0;
    double HandleSide = 0;
    double Bottom = 0;
    double HingeSide = 0;
    double Top = 0;
    // Read as a pair: (1, 0) a stulp sash, (0, 1) a turn sash closing on a cover strip.
    double Stulp = 0;
    double CoverStrip = 0;
    double Right = 0; // the right side's length, handle or hinge side by the kind
};

// One sash's size for the picture stream (FillSashSizes, FillSashSizeRecord): millimetres and the
// handle code (the handle height, or -1 constant, -2 middle, -3 balcony, -4 stulp). Stored as
// 20 bytes: the two doubles, then the int32.
struct TSashSizeRec {
    double Width = 0;
    double Height = 0;
    int32_t HandleCode = 0;
};

// The outer shape of a construction for the order documents (FillShapeInfo); all zero for a
// sash or a frame without outer opening.
struct TShapeInfo {
    int32_t OpeningType = 0;
    int32_t ShapeKind = 0;   // 1 rectangle, 2 arched or two-sided, 3 any other
    double BottomLength = 0; // metres
    double OtherLength = 0;  // the perimeter without the bottom, metres
    double BoxArea = 0;      // square metres
    double One = 0;          // always 1
    double Price = 0;
};
