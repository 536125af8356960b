#pragma once
#include <QByteArray>
#include <QImage>

namespace vh::gdi {

// The picture stored in bytes: read as a JPEG image, then as a bitmap, then as an icon, each from
// the start; the first that reads wins. A null image when none does (metafiles are not read here).
QImage decodePicture(const QByteArray &bytes);

} // namespace vh::gdi
