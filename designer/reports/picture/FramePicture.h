#pragma once
#include "platform/gdi/DeviceContext.h"

#include <QByteArray>
#include <QImage>

// The painter of picture streams: a construction or an opening fitted into a bitmap with room
// for its dimension lines, openings filled, bars outlined, dimension values, arc labels and
// numbers written, with the GDI rules of the drawing layer.

// The glass colour of pictures (red 0x50, green 0xFF, blue 0xFF).
inline constexpr vh::gdi::Color PictureGlassColor = vh::gdi::RGB(0x50, 0xFF, 0xFF);

// Paints the stream into the whole bitmap; false, drawing nothing, without a bitmap or with an
// empty stream. highlightedBar: index of the bar outline filled black (-1 none); font: face and
// height of the texts (none: "Arial" 15), a negative height made positive in the caller's font.
bool DrawFramePicture(const QByteArray &stream, int highlightedBar, bool glassFill, bool dimensions, QImage *bitmap,
                      int outlineWidth, vh::gdi::Font *font, bool openingNumbers, bool openingLabels);
// The same into a device context; only the rectangle's right and bottom edges count, the
// picture starts at (0, 0).
bool DrawFramePictureEx(const QByteArray &stream, int highlightedBar, bool glassFill, bool dimensions,
                        vh::gdi::DeviceContext &dc, int outlineWidth, const vh::gdi::TRect &rect, vh::gdi::Font *font,
                        bool openingNumbers, bool openingLabels);
