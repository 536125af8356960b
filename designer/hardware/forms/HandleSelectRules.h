#pragma once
// What the handle chooser decides without its widgets: the sorted indexes of the handles, the
// tree over one of them, the fitted caption lines, the rows of picture buttons and the photo of
// a button.
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QByteArray;
class QFontMetrics;

// One handle offered, in the order of the handle list.
struct THandleEntry {
    int32_t Id = 0;
    QString Name;
    QString Color;
};

// A sort index: positions in the handle list, ordered by the first key, then the second; both
// compared case-insensitively in Russian order; equal keys keep the list's order.
std::vector<int> HandleNameIndex(const std::vector<THandleEntry> &handles);
std::vector<int> HandleColorIndex(const std::vector<THandleEntry> &handles);

// The tree nodes' data: "Все", a group, or a handle's position in the list.
inline constexpr int AllHandlesNode = -2;
inline constexpr int HandleGroupNode = -1;

// A top-level group of the tree: its text (the first key) and its children (the second key and
// the handle's position). A new group starts wherever the first key differs exactly, letter case
// included.
struct THandleGroup {
    QString Text;
    std::vector<std::pair<QString, int>> Children;
};
// byColor: groups of colours with the names under them, else groups of names with their colours.
std::vector<THandleGroup> HandleGroups(const std::vector<THandleEntry> &handles, bool byColor);

// The text cut, while wider than maxWidth, a character at a time; once cut, two characters more
// go and "..." follows. A text that fits comes back as it is.
QString FitText(const QString &text, const QFontMetrics &metrics, int maxWidth);

// The places of buttons of the sizes given, in rows from the left of a box of the width given,
// 4 pixels apart and from the edges; a button wider than the box stands on a row of its own.
std::vector<QPoint> ArrangeButtons(const std::vector<QSize> &sizes, int boxWidth);

// A handle's photo as the button's square picture of the side given: the photo decoded as JPEG,
// stretched over the square, its four corners transparent. None for bytes that are no JPEG
// picture or whose picture claims more than MaxPhotoPixels.
inline constexpr qint64 MaxPhotoPixels = 40'000'000;
std::optional<QImage> HandlePhotoGlyph(const QByteArray &jpeg, int side);
