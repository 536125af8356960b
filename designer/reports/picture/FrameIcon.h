#pragma once
#include "platform/gdi/Region.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

struct TSaveFrame;

// Thumbnails of a stored design: every bar a thick stroke along its axis, sashes with their
// opening marks, free glass openings numbered, coloured and repeated as a strip of tiles.

// The free openings of a thumbnail, in drawing order: the glass id of each opening's first
// vertex and its area in pixels.
struct TFrameIconOpenings {
    int32_t Count = 0;
    std::vector<int32_t> GlassIds;
    std::vector<vh::gdi::Region> Regions;
};

// The second colour of the tiles after the first (red 0xFF, green 0xB4, blue 0xAA).
inline constexpr QRgb IconTileColor = 0xFFFFB4AA;
// The largest thumbnail side, tiles included; a larger request gives a null image.
inline constexpr int MaxIconSide = 8192;

// The first frame of a design block drawn into width x height pixels; highlightedBarId: the bar
// (by its number in the read) filled black; with glassFill the glass keeps its colour, the
// outside turns white, the picture is cropped at the right and repeated tiles times. A block
// that holds no frame gives the empty (white) bitmap.
QImage DrawFrameIcon(const QByteArray &stream, int width, int height, int highlightedBarId, bool glassFill, int tiles,
                     TFrameIconOpenings *openings);
// The same for a frame already read.
QImage DrawFrameIcon(const TSaveFrame &frame, int width, int height, int highlightedBarId, bool glassFill, int tiles,
                     TFrameIconOpenings *openings);
