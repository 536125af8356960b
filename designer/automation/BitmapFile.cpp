/*
 * Serialises an image as an uncompressed Windows bitmap in one forward pass, with the row and file
 * sizes worked out first because the headers state them ahead of the pixels.
 */
#include "designer/automation/BitmapFile.h"

#include "platform/binary/BinaryIO.h"

#include <QImage>

QByteArray BitmapFile(const QImage &image)
{
    // This format fixes three bytes per pixel in the order red, green, blue, which the index
    // arithmetic in the pixel loop relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int32_t width = rgb.width(), height = rgb.height();
    // Rounds the row up to a multiple of 4: width 5 needs 15 bytes and gets 16, width 100 needs
    // 300 and stays there.
    const int32_t stride = (width * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = uint32_t(stride) * uint32_t(height);
    constexpr uint32_t headers = 14 + 40;
    QByteArray file;
    file.reserve(qsizetype(headers + pixelBytes));
    vh::bin::BinaryWriter w(&file);
    w.u8('B');
    w.u8('M');
    w.u32(headers + pixelBytes);
    w.u32(0); // reserved
    w.u32(headers);
    w.u32(40);
    w.i32(width);
    w.i32(height); // positive: bottom-up
    w.u16(1);      // planes
    w.u16(24);
    w.u32(0); // no compression
    w.u32(pixelBytes);
    w.i32(3780); // 96 dots per inch
    w.i32(3780);
    w.u32(0);
    w.u32(0);
    const QByteArray padding(stride - width * 3, '\0');
    for (int32_t y = height - 1; y >= 0; --y) {
        const uchar *line = rgb.constScanLine(y);
        for (int32_t x = 0; x < width; ++x) {
            // Blue, green, red.
            w.u8(line[3 * x + 2]);
            w.u8(line[3 * x + 1]);
            w.u8(line[3 * x]);
        }
        w.bytes(padding);
    }
    return file;
}
