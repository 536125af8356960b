/*
 * Converts a prepared report to a flat byte stream and back. The stream holds a signature, a
 * version and the name, then the pages, each with its size and its items. Items carry no length of
 * their own, so every read function must take exactly the fields its write counterpart put out, in
 * the same order; a change on one side needs the other and a new format version. Reading treats
 * the input as possibly damaged: counts, lengths, font sizes and pictures are checked before they
 * are used, and a failed check throws FormatError instead of returning a partial report.
 */
#include "designer/reports/engine/PreparedReport.h"

#include "platform/binary/BinaryIO.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>

namespace {

const QByteArray Magic("VHRPT", 5);
constexpr int32_t FormatVersion = 1;
constexpr double MaxCoordinate = 100000;
// The least bytes a page and an item take, which bound the counts a file may claim.
constexpr int MinPageBytes = 20;
// The kind byte and four rectangle values of 8 bytes; what follows depends on the kind.
constexpr int MinItemBytes = 33;
// What the pictures of a report may take decoded, each and all together: far beyond the drawings and
// logos a report shows, and a bound for a file of small pictures that each unpack to a flood of pixels.
constexpr qint64 MaxPictureBytes = 64 * 1024 * 1024;
constexpr qint64 MaxPicturesBytes = 256 * 1024 * 1024;

namespace FontStyle {
// Stored as one byte of combined bits: bold and underlined is 1 + 4 = 5.
constexpr uint8_t Bold = 1;
constexpr uint8_t Italic = 2;
constexpr uint8_t Underline = 4;
} // namespace FontStyle

void writeText(vh::bin::BinaryWriter &out, const QString &text)
{
    // The length in front counts UTF-8 bytes, not characters, so the text must be encoded before
    // its size is written.
    const QByteArray utf8 = text.toUtf8();
    out.i32(static_cast<int32_t>(utf8.size()));
    out.bytes(utf8);
}

QString readText(vh::bin::BinaryReader &in) { return QString::fromUtf8(in.bytes(in.count(in.remaining()))); }

double readLength(vh::bin::BinaryReader &in)
{
    const double value = in.f64();
    // The finite test is needed beside the range test, because a comparison with NaN is false and
    // would let it pass. Negative values down to the limit are accepted; callers that need a
    // positive one check that themselves.
    if (!std::isfinite(value) || std::abs(value) > MaxCoordinate)
        throw vh::bin::FormatError("coordinate out of range");
    return value;
}

void writeColor(vh::bin::BinaryWriter &out, const QColor &color)
{
    // The flag keeps an invalid colour, which means no fill, apart from a real colour whose value
    // is 0. Both fields are written in either case, so a colour takes 5 bytes.
    out.u8(color.isValid() ? 1 : 0);
    out.u32(color.isValid() ? color.rgba() : 0);
}

QColor readColor(vh::bin::BinaryReader &in)
{
    const bool valid = in.u8() != 0;
    const uint32_t rgba = in.u32();
    return valid ? QColor::fromRgba(rgba) : QColor();
}

void writeRect(vh::bin::BinaryWriter &out, const QRectF &rect)
{
    for (double v : {rect.x(), rect.y(), rect.width(), rect.height()})
        out.f64(v);
}

QRectF readRect(vh::bin::BinaryReader &in)
{
    // Read into locals one by one, since C++ leaves the evaluation order of function arguments
    // open and the values could otherwise change places.
    const double x = readLength(in);
    const double y = readLength(in);
    const double w = readLength(in);
    const double h = readLength(in);
    return QRectF(x, y, w, h);
}

void writeBorder(vh::bin::BinaryWriter &out, const TPreparedItem &item)
{
    out.u8(static_cast<uint8_t>(item.Border));
    out.f64(item.BorderWidth);
    writeColor(out, item.BorderColor);
}

void readBorder(vh::bin::BinaryReader &in, TPreparedItem &item)
{
    // Bits that are no border side are dropped.
    item.Border = in.u8() & BorderSide::All;
    item.BorderWidth = readLength(in);
    item.BorderColor = readColor(in);
}

// Only the fields belonging to the item's kind are stored; after reading, the others have their
// defaults.
void writeItem(vh::bin::BinaryWriter &out, const TPreparedItem &item)
{
    out.u8(static_cast<uint8_t>(item.ItemKind));
    writeRect(out, item.Rect);
    switch (item.ItemKind) {
    case TPreparedItem::Kind::Text: {
        writeText(out, item.Text);
        writeText(out, item.Font.Family);
        out.f64(item.Font.Size);
        out.u8((item.Font.Bold ? FontStyle::Bold : 0) | (item.Font.Italic ? FontStyle::Italic : 0) |
               (item.Font.Underline ? FontStyle::Underline : 0));
        writeColor(out, item.Font.Color);
        out.i32(item.Align);
        out.u8(item.WordWrap ? 1 : 0);
        writeBorder(out, item);
        writeColor(out, item.Fill);
        break;
    }
    case TPreparedItem::Kind::Line:
        for (double v : {item.Line.x1(), item.Line.y1(), item.Line.x2(), item.Line.y2()})
            out.f64(v);
        // A line keeps its thickness and colour in the border fields, without side bits.
        out.f64(item.BorderWidth);
        writeColor(out, item.BorderColor);
        break;
    case TPreparedItem::Kind::Frame:
        writeBorder(out, item);
        writeColor(out, item.Fill);
        break;
    case TPreparedItem::Kind::Image: {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A missing picture is stored with length 0, which readItem turns back into a null image.
        if (!item.Image.isNull())
            item.Image.save(&buffer, "PNG");
        out.i32(static_cast<int32_t>(png.size()));
        out.bytes(png);
        writeBorder(out, item);
        break;
    }
    }
}

// The picture, its size read from its header and counted against what the report's pictures may
// take (budget) before it is decoded.
QImage readPicture(const QByteArray &png, qint64 &budget)
{
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // Keeps the reader to PNG instead of letting the content choose another decoder.
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    // Also true when the header cannot be read, as the size is then invalid.
    if (size.isEmpty())
        throw vh::bin::FormatError("damaged picture");
    // Widened to 64 bits before multiplying, so large header sizes cannot overflow. At 4 bytes a
    // pixel, 2000 x 1000 counts as 8,000,000 bytes.
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (bytes > MaxPictureBytes || bytes > budget)
        throw vh::bin::FormatError("pictures larger than a report holds");
    budget -= bytes;
    // The limit is given in megabytes, here 64. It is a static setting of QImageReader and so also
    // applies to other image reading in the program.
    reader.setAllocationLimit(int(MaxPictureBytes / (1024 * 1024)));
    QImage image;
    if (!reader.read(&image))
        throw vh::bin::FormatError("damaged picture");
    return image;
}

TPreparedItem readItem(vh::bin::BinaryReader &in, qint64 &pictureBudget)
{
    TPreparedItem item;
    const uint8_t kind = in.u8();
    // Must match the values of Kind: the cast itself checks nothing, and the switch has no default
    // branch.
    if (kind < 1 || kind > 4)
        throw vh::bin::FormatError("unknown item kind");
    item.ItemKind = static_cast<TPreparedItem::Kind>(kind);
    item.Rect = readRect(in);
    switch (item.ItemKind) {
    case TPreparedItem::Kind::Text: {
        item.Text = readText(in);
        item.Font.Family = readText(in);
        item.Font.Size = readLength(in);
        // Narrower than readLength, which would accept zero, negative sizes and values up to
        // 100000.
        if (item.Font.Size <= 0 || item.Font.Size > 1000)
            throw vh::bin::FormatError("font size out of range");
        const uint8_t style = in.u8();
        item.Font.Bold = style & FontStyle::Bold;
        item.Font.Italic = style & FontStyle::Italic;
        item.Font.Underline = style & FontStyle::Underline;
        item.Font.Color = readColor(in);
        // Keeps the alignment bits only, so that no other Qt text flag comes in from the file.
        item.Align = in.i32() & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
        item.WordWrap = in.u8() != 0;
        readBorder(in, item);
        item.Fill = readColor(in);
        break;
    }
    case TPreparedItem::Kind::Line: {
        const double x1 = readLength(in);
        const double y1 = readLength(in);
        const double x2 = readLength(in);
        const double y2 = readLength(in);
        item.Line = QLineF(x1, y1, x2, y2);
        item.BorderWidth = readLength(in);
        item.BorderColor = readColor(in);
        break;
    }
    case TPreparedItem::Kind::Frame:
        readBorder(in, item);
        item.Fill = readColor(in);
        break;
    case TPreparedItem::Kind::Image: {
        const QByteArray png = in.bytes(in.count(in.remaining()));
        if (!png.isEmpty())
            item.Image = readPicture(png, pictureBudget);
        readBorder(in, item);
        break;
    }
    }
    return item;
}

} // namespace

QByteArray WritePreparedReport(const TPreparedReport &report)
{
    vh::bin::BinaryWriter out;
    out.bytes(Magic);
    out.i32(FormatVersion);
    writeText(out, report.Name);
    out.i32(report.PageCount());
    for (const TPreparedPage &page : report.Pages) {
        out.f64(page.Width);
        out.f64(page.Height);
        out.i32(static_cast<int32_t>(page.Items.size()));
        for (const TPreparedItem &item : page.Items)
            writeItem(out, item);
    }
    return out.take();
}

TPreparedReport ReadPreparedReport(const QByteArray &bytes)
{
    vh::bin::BinaryReader in(bytes);
    if (in.bytes(Magic.size()) != Magic)
        throw vh::bin::FormatError("not a prepared report");
    if (in.i32() != FormatVersion)
        throw vh::bin::FormatError("unknown prepared report version");
    TPreparedReport report;
    report.Name = readText(in);
    // One budget for the whole report, lowered by each picture on any page.
    qint64 pictureBudget = MaxPicturesBytes;
    // Bounding the count by the bytes left keeps the reserve below in proportion to the file: with
    // 1000 bytes remaining, at most 50 pages can be claimed. The items of a page are bounded the
    // same way.
    const int32_t pages = in.count(in.remaining() / MinPageBytes);
    report.Pages.reserve(pages);
    for (int32_t p = 0; p < pages; ++p) {
        TPreparedPage page;
        page.Width = readLength(in);
        page.Height = readLength(in);
        if (page.Width <= 0 || page.Height <= 0)
            throw vh::bin::FormatError("page size out of range");
        const int32_t items = in.count(in.remaining() / MinItemBytes);
        page.Items.reserve(items);
        for (int32_t i = 0; i < items; ++i)
            page.Items.push_back(readItem(in, pictureBudget));
        report.Pages.push_back(std::move(page));
    }
    // Leftover bytes mean that the counts and the content disagree, so the report is refused.
    if (!in.atEnd())
        throw vh::bin::FormatError("trailing bytes after the prepared report");
    return report;
}
