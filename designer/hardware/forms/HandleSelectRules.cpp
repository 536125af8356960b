/*
 * Orders, groups, cuts and places what the handle chooser shows. The sorting works on positions
 * and leaves the handle list alone, so a position from an index or a tree group leads straight to
 * its handle and button. HandleGroups walks one of the sorted indexes and compares neighbours
 * only. The functions keep no state between calls.
 */
#include "designer/hardware/forms/HandleSelectRules.h"

#include <QBuffer>
#include <QCollator>
#include <QFontMetrics>
#include <QImageReader>
#include <QLocale>
#include <algorithm>

namespace {

constexpr int Gap = 4;

// The keys come as member pointers, so both indexes share one comparison with the keys swapped.
// The stable sort over ascending positions is what keeps equal handles in list order.
std::vector<int> SortedIndex(const std::vector<THandleEntry> &handles, QString THandleEntry::*first,
                             QString THandleEntry::*second)
{
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<int> index(handles.size());
    for (size_t i = 0; i < index.size(); ++i)
        index[i] = int(i);
    std::stable_sort(index.begin(), index.end(), [&](int a, int b) {
        const THandleEntry &x = handles[size_t(a)];
        const THandleEntry &y = handles[size_t(b)];
        const int byFirst = collator.compare(x.*first, y.*first);
        return byFirst != 0 ? byFirst < 0 : collator.compare(x.*second, y.*second) < 0;
    });
    return index;
}

} // namespace

std::vector<int> HandleNameIndex(const std::vector<THandleEntry> &handles)
{
    return SortedIndex(handles, &THandleEntry::Name, &THandleEntry::Color);
}

std::vector<int> HandleColorIndex(const std::vector<THandleEntry> &handles)
{
    return SortedIndex(handles, &THandleEntry::Color, &THandleEntry::Name);
}

std::vector<THandleGroup> HandleGroups(const std::vector<THandleEntry> &handles, bool byColor)
{
    std::vector<THandleGroup> groups;
    for (const int i : byColor ? HandleColorIndex(handles) : HandleNameIndex(handles)) {
        const THandleEntry &handle = handles[size_t(i)];
        const QString &first = byColor ? handle.Color : handle.Name;
        const QString &second = byColor ? handle.Name : handle.Color;
        // Compares with the last group only. The sort ignores letter case but this test does not,
        // so texts differing just in case can alternate and the same text can head more than one
        // group.
        if (groups.empty() || groups.back().Text != first)
            groups.push_back({first, {}});
        groups.back().Children.emplace_back(second, i);
    }
    return groups;
}

QString FitText(const QString &text, const QFontMetrics &metrics, int maxWidth)
{
    QString fitted = text;
    while (!fitted.isEmpty() && metrics.horizontalAdvance(fitted) > maxWidth)
        fitted.chop(1);
    if (fitted.size() == text.size())
        return text;
    // With ten characters of which eight fit, six remain and "..." makes nine. A text cut to two
    // characters or fewer ends up as "..." alone.
    fitted.chop(2);
    return fitted + QStringLiteral("...");
}

std::vector<QPoint> ArrangeButtons(const std::vector<QSize> &sizes, int boxWidth)
{
    std::vector<QPoint> places;
    places.reserve(sizes.size());
    int x = Gap, y = Gap;
    for (const QSize &size : sizes) {
        const bool alone = Gap + size.width() >= boxWidth;
        // In a box 500 wide, buttons of 160 by 188 stand at x 4, 168 and 332; the fourth would
        // need 496 + 4 + 160 = 660, so it starts a row at x 4, y 196.
        if (x + Gap + size.width() >= boxWidth && !alone) {
            y += size.height() + Gap;
            x = Gap;
        }
        places.emplace_back(x, y);
        x += size.width() + Gap;
        if (alone) {
            x = Gap;
            y += size.height() + Gap;
        }
    }
    return places;
}

std::optional<QImage> HandlePhotoGlyph(const QByteArray &jpeg, int side)
{
    QByteArray bytes = jpeg;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    // Read from the picture's header, so an oversized photo is refused before it is decoded. The
    // product is taken in 64 bits and cannot overflow; 8000 by 5000 is exactly the limit and still
    // passes.
    const QSize claimed = reader.size();
    if (!claimed.isValid() || qint64(claimed.width()) * claimed.height() > MaxPhotoPixels || side <= 0)
        return std::nullopt;
    // The decoder scales while it decodes: the photo is never held at its full size.
    reader.setScaledSize(QSize(side, side));
    QImage photo = reader.read();
    if (photo.isNull())
        return std::nullopt;
    // The corners need an alpha channel, which a decoded JPEG does not have.
    QImage glyph = photo.convertToFormat(QImage::Format_ARGB32);
    // Covers a decoder that returned another size than the one asked for; the corner pixels below
    // are computed from side.
    if (glyph.size() != QSize(side, side))
        glyph = glyph.scaled(side, side);
    for (const QPoint corner : {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)})
        glyph.setPixel(corner, qRgba(0, 0, 0, 0));
    return glyph;
}
