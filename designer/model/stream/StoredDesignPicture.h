#pragma once
#include "designer/model/frame/FrameMeasures.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

// What the documents print beside the picture of a stored design.
struct TStoredDesignPicture {
    QImage Bitmap;
    std::vector<TSashSizeRec> SashSizes; // depth-first sash order
    // The start and end of the overall width line as stored, drawing units truncated.
    int32_t OverallWidthEnds[2] = {};
};

// The picture of the first construction of a stored design block, fitted into width by height
// pixels with room for its dimension lines; plain white glass when colouredGlass is 0, and the
// dimension lines drawn only when a result is asked for. A null image, after the damage message,
// when the block is damaged or holds no construction.
QImage DrawStoredDesign(const QByteArray &stream, int32_t width, int32_t height, uint8_t colouredGlass,
                        TStoredDesignPicture *result);
