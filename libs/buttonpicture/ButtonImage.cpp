/*
 * Passes button pictures between QImage and the plain TButtonBitmap record without copying where
 * it can: both conversions share the pixel memory, so its owner must outlive the view.
 * drawnButtonPicture lends a fresh picture to a plug-in, and copyButtonPicture paints through a
 * wrapped record.
 */
#include "libs/buttonpicture/ButtonImage.h"

#include <QPainter>
#include <limits>

namespace vh::plugin {

QImage wrapButtonBitmap(const TButtonBitmap *bitmap)
{
    if (!bitmap || !bitmap->bits || bitmap->width <= 0 || bitmap->height <= 0)
        return {};
    // The limit keeps width * 4 from overflowing 32 bits; a width of 300 then needs a stride of at
    // least 1200.
    if (bitmap->width > std::numeric_limits<std::int32_t>::max() / 4 || bitmap->stride < bitmap->width * 4)
        return {};
    return QImage(bitmap->bits, bitmap->width, bitmap->height, bitmap->stride, QImage::Format_ARGB32);
}

TButtonBitmap buttonBitmapOf(QImage &image)
{
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    return TButtonBitmap{image.width(), image.height(), static_cast<std::int32_t>(image.bytesPerLine()),
                         image.bits()};
}

void copyButtonPicture(const QImage &picture, const TButtonBitmap *bitmap)
{
    QImage target = wrapButtonBitmap(bitmap);
    if (target.isNull())
        return;
    QPainter painter(&target);
    // Source mode replaces the target pixels, alpha included, instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), picture, QRect(0, 0, BUTTON_PICTURE_WIDTH, BUTTON_PICTURE_HEIGHT));
}

QImage drawnButtonPicture(void (*draw)(const TButtonBitmap *bitmap))
{
    QImage picture(BUTTON_PICTURE_WIDTH, BUTTON_PICTURE_HEIGHT, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const TButtonBitmap bitmap = buttonBitmapOf(picture);
    draw(&bitmap);
    return picture;
}

} // namespace vh::plugin
