#include "platform/gdi/Picture.h"

#include "platform/gdi/Metafile.h"

#include <QBuffer>
#include <QImageReader>

namespace vh::gdi {

QImage decodePicture(const QByteArray &bytes)
{
    for (const char *format : {"jpeg", "bmp", "ico"}) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        reader.setDecideFormatFromContent(false);
        // A picture's declared size drives its allocation: a damaged header must not ask for more
        // than a screen's worth.
        reader.setAllocationLimit(256);
        QImage image;
        if (reader.read(&image))
            return image;
    }
    if (QImage image = decodeWindowsMetafile(bytes); !image.isNull())
        return image;
    return decodeEnhancedMetafile(bytes);
}

} // namespace vh::gdi
