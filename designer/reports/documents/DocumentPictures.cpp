// The pictures of the documents and the small rules the builders share.
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/reports/documents/DocumentBuilders.h"
#include "designer/reports/picture/FramePicture.h"
#include "platform/binary/Types.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>

namespace {

// The pictures of glass units and additional items.
constexpr int StreamPictureSide = 200;
constexpr int PictureOutline = 3;

} // namespace

// Encodes the image in memory; the buffer writes straight into bytes, which is then the picture
// field's value.
QByteArray BitmapStream(const QImage &bitmap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name whose suffix could tell the format, so the format is named.
    bitmap.save(&buffer, "BMP");
    return bytes;
}

// Returns an empty array when the stream can't be drawn, so a caller can tell that from a blank
// picture.
QByteArray DocumentStreamPicture(const QByteArray &stream)
{
    QImage picture(StreamPictureSide, StreamPictureSide, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    picture.fill(Qt::white);
    vh::gdi::Font font{.name = QStringLiteral("Arial"), .height = 15};
    if (!DrawFramePicture(stream, -1, false, true, &picture, PictureOutline, &font, false, true))
        return {};
    return BitmapStream(picture);
}

QImage CrossedPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    // A one-pixel pen draws the far edges at x + width and y + height, hence the - 1 that keeps
    // them inside the image.
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.drawLine(0, 0, width - 1, height - 1);
    painter.drawLine(0, height - 1, width - 1, 0);
    return picture;
}

// Scaled by 1000 like the outer plane's perimeter of a constructed position, so the header can add
// both kinds up. Typed sizes of 1500 and 2000 give 7, and an area of 3.
double TypedPerimeter(const TDocumentPosition &position)
{
    return (2 * position.TypedHeight() + 2 * position.TypedWidth()) / 1000;
}

double TypedArea(const TDocumentPosition &position) { return position.TypedHeight() * position.TypedWidth() / 1000000; }

// Null when the frame has no outer planes; callers test for it.
TPlane *FirstOuterPlane(const TMainFrame &frame) { return frame.OuterPlanes.value(0); }

// Drops the part labels and turns commas into spaces: "рам=A,имп=B" becomes "A B".
QString CleanProfileText(QString text)
{
    for (const char *part : {"рам=", "имп=", "ств="})
        RemoveAllText(text, QString::fromUtf8(part));
    ReplaceAllText(text, QStringLiteral(","), QStringLiteral(" "));
    return text;
}

// A size of 0 or less becomes 1, so a picture always has at least one pixel each way.
int DocumentPictureSide(int side) { return std::clamp(side, 1, MaxDocumentPictureSide); }

// The row must be in insert or edit state; posting is left to the caller.
void SetField(vh::db::DataSet &rows, const char *field, const vh::db::Value &value)
{
    rows.fieldByName(QLatin1String(field)).setValue(value);
}

vh::db::Value MoneyValue(double value) { return vh::db::Value(vh::Currency::fromDouble(value)); }
