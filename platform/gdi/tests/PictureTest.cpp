#include "platform/gdi/Picture.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// Little-endian words and double words one after another.
QByteArray Words(std::initializer_list<int> words)
{
    QByteArray bytes;
    for (int w : words) {
        char b[2];
        qToLittleEndian<quint16>(quint16(w), b);
        bytes.append(b, 2);
    }
    return bytes;
}

QByteArray Dwords(std::initializer_list<qint64> dwords)
{
    QByteArray bytes;
    for (qint64 d : dwords) {
        char b[4];
        qToLittleEndian<quint32>(quint32(d), b);
        bytes.append(b, 4);
    }
    return bytes;
}

// A placeable Windows metafile of 100 × 50 units drawing one rectangle.
QByteArray WindowsMetafile()
{
    QByteArray placeable = Dwords({0x9AC6CDD7}) + Words({0, 0, 0, 100, 50, 96}) + Dwords({0});
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= qFromLittleEndian<quint16>(placeable.constData() + i);
    placeable += Words({checksum});
    const QByteArray records = Dwords({5}) + Words({0x020B, 0, 0}) + Dwords({5}) + Words({0x020C, 50, 100}) +
                               Dwords({7}) + Words({0x041B, 40, 90, 10, 10}) + Dwords({3}) + Words({0});
    const QByteArray header =
        Words({1, 9, 0x0300}) + Dwords({9 + records.size() / 2}) + Words({0}) + Dwords({7}) + Words({0});
    return placeable + header + records;
}

// An enhanced metafile of 100 × 50 pixels drawing one rectangle.
QByteArray EnhancedMetafile()
{
    const QByteArray rectangle = Dwords({43, 24, 10, 10, 90, 40});
    const QByteArray end = Dwords({14, 20, 0, 16, 20});
    const QByteArray header =
        Dwords({1, 108, 0, 0, 99, 49, 0, 0, 2646, 1323, 0x464D4520, 0x10000, 108 + rectangle.size() + end.size(), 3}) +
        Words({1, 0}) + Dwords({0, 0, 0, 1024, 768, 320, 240, 0, 0, 0, 320000, 240000});
    return header + rectangle + end;
}

QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

} // namespace

// A JPEG, a bitmap and an icon made here decode with their size, and the two metafiles draw; other
// bytes, and the start of a picture cut short, decode to nothing.
TEST(Picture, DecodesTheKindsItKnowsAndNothingElse)
{
    QImage image(12, 7, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    for (const char *format : {"JPG", "BMP", "ICO"}) {
        const QImage decoded = vh::gdi::decodePicture(Encoded(image, format));
        ASSERT_FALSE(decoded.isNull()) << format;
        EXPECT_EQ(decoded.size(), image.size()) << format;
    }
    for (const QByteArray &metafile : {WindowsMetafile(), EnhancedMetafile()}) {
        const QImage decoded = vh::gdi::decodePicture(metafile);
        EXPECT_FALSE(decoded.isNull()) << metafile.left(4).toHex().toStdString();
        EXPECT_FALSE(decoded.size().isEmpty());
    }
    const QByteArray bitmap = Encoded(image, "BMP");
    for (const QByteArray &bytes : {QByteArray("not a picture"), QByteArray(), bitmap.left(20),
                                    QByteArray("BM\xff\xff\xff\x7f", 6) + QByteArray(60, '\xff'),
                                    WindowsMetafile().left(40), EnhancedMetafile().left(100)})
        EXPECT_TRUE(vh::gdi::decodePicture(bytes).isNull()) << bytes.toHex().toStdString();
}

// The metafile reader reserves its largest record's declared size up front: a metafile declaring a
// record bigger than itself (4 GB in a few bytes) is damaged and never reaches it.
TEST(Picture, AMetafileDeclaringARecordBiggerThanItselfDecodesToNothing)
{
    QByteArray metafile = WindowsMetafile();
    constexpr int LargestRecord = 22 + 12; // after the placeable header
    ASSERT_EQ(qFromLittleEndian<quint32>(metafile.constData() + LargestRecord), 7u);
    qToLittleEndian<quint32>(0x7FFFFFFF, metafile.data() + LargestRecord);
    EXPECT_TRUE(vh::gdi::decodePicture(metafile).isNull());
    qToLittleEndian<quint32>(quint32(metafile.size() - 22) / 2, metafile.data() + LargestRecord);
    EXPECT_FALSE(vh::gdi::decodePicture(metafile).isNull()) << "the whole file is one record at most";
}
