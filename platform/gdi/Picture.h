#pragma once
#include <QByteArray>
#include <QImage>

namespace vh::gdi {

// The picture stored in bytes: read as a JPEG image, then as a bitmap, an icon, a Windows metafile
// and an enhanced metafile, each from the start; the first that reads wins. A null image when none
// does.
QImage decodePicture(const QByteArray &bytes);

} // namespace vh::gdi
