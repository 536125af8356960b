#include "platform/gdi/Picture.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

} // namespace

// A JPEG, a bitmap and an icon made here decode with their size; other bytes, and the start of a
// picture cut short, decode to nothing.
TEST(Picture, DecodesTheKindsItKnowsAndNothingElse)
{
    QImage image(12, 7, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    for (const char *format : {"JPG", "BMP", "ICO"}) {
        const QImage decoded = vh::gdi::decodePicture(Encoded(image, format));
        ASSERT_FALSE(decoded.isNull()) << format;
        EXPECT_EQ(decoded.size(), image.size()) << format;
    }
    const QByteArray bitmap = Encoded(image, "BMP");
    for (const QByteArray &bytes : {QByteArray("not a picture"), QByteArray(), bitmap.left(20),
                                    QByteArray("BM\xff\xff\xff\x7f", 6) + QByteArray(60, '\xff')})
        EXPECT_TRUE(vh::gdi::decodePicture(bytes).isNull()) << bytes.toHex().toStdString();
}
