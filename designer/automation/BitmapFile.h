#pragma once
// The picture of an automation drawing as a Windows bitmap file: 24 bits per pixel, the 14-byte
// file header and the 40-byte information header, rows bottom-up, each padded to 4 bytes.
#include <QByteArray>

class QImage;

QByteArray BitmapFile(const QImage &image);
