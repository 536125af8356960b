#pragma once
#include <QByteArray>
#include <QImage>

namespace vh::gdi {

// A Windows metafile (with or without its placeable header) or an enhanced metafile drawn as an
// image; a null image when the bytes are neither or cannot be drawn.
QImage decodeWindowsMetafile(const QByteArray &bytes);
QImage decodeEnhancedMetafile(const QByteArray &bytes);

} // namespace vh::gdi
