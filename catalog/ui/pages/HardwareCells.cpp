/*
 * Turns stored decimal text into a colour and back, decodes stored image bytes, and paints both
 * kinds of value in grid cells. Either delegate reads the raw value through ValueRole and hands
 * the cell to TColumnChoiceDelegate when the value can't be decoded.
 */
#include "catalog/ui/pages/HardwareCells.h"

#include "platform/gdi/Types.h"
#include "platform/ui/DataSetModel.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

std::optional<QColor> ColourMarkOf(const QString &text)
{
    bool ok = false;
    const uint number = text.trimmed().toUInt(&ok);
    // The conversion fails on empty, negative or non-numeric text. A number above 0xFFFFFF has
    // bits beyond the three colour bytes and counts as no mark.
    if (!ok || number > 0xFFFFFF)
        return std::nullopt;
    // Red is the low byte: 255 gives pure red, 16711680 (0xFF0000) pure blue.
    return QColor(vh::gdi::GetRValue(number), vh::gdi::GetGValue(number), vh::gdi::GetBValue(number));
}

QString ColourMarkText(const QColor &colour)
{
    // Inverse of ColourMarkOf; alpha is dropped. Red 255, green 128, blue 0 gives 255 + 128 * 256
    // = "33023".
    return QString::number(vh::gdi::RGB(colour.red(), colour.green(), colour.blue()));
}

QImage StoredPicture(const QByteArray &bytes, const char *format)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
    return reader.read();
}

void TColourMarkDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const std::optional<QColor> colour = ColourMarkOf(index.data(vh::ui::DataSetModel::ValueRole).toString());
    if (!colour)
        return TColumnChoiceDelegate::paint(painter, option, index);
    painter->fillRect(option.rect, *colour);
}

void TPictureCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QImage picture = StoredPicture(index.data(vh::ui::DataSetModel::ValueRole).toByteArray(), FFormat);
    if (picture.isNull())
        return TColumnChoiceDelegate::paint(painter, option, index);
    // The cell is filled first, because the picture covers only a square and may have transparent
    // pixels.
    const QBrush background =
        option.backgroundBrush.style() == Qt::NoBrush ? option.palette.brush(QPalette::Base) : option.backgroundBrush;
    painter->fillRect(option.rect, background);
    const int side = option.rect.height();
    // A cell 100 wide and 20 high gets its square 40 from the left edge.
    const QRect square(option.rect.left() + (option.rect.width() - side) / 2, option.rect.top(), side, side);
    painter->drawImage(square, picture);
}
