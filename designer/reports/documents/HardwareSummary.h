#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class TMainFrame;

// One line of the order's hardware summary: an item of a hardware system with its count and
// prices; a handle line also carries the handle's type, side and height.
struct THardwareLine {
    QString SystemName;
    int32_t Item = 0;
    QString Name;
    double Price = 0;  // per piece, after the price part's pair
    double Amount = 0; // Count x Price
    int32_t Count = 0;
    int32_t HandleMark = -1; // 0 for the sash's handle, -1 for any other item
    int32_t Side = 0;
    int32_t HandleType = 0;
    double Height = 0;
};

// The summary its caller owns, kept sorted by CompareHardwareKey while it grows.
using THardwareSummary = std::vector<THardwareLine>;

// The order and equality of merging: item first; for the same item a line that is no handle
// equals it, a handle line compares its handle type, then its side. Negative, 0 or positive.
int CompareHardwareKey(const THardwareLine &a, const THardwareLine &b);
// The order of the documents: system name (bytes), item, handle mark, side, handle type, then
// the whole part of the difference of the heights.
int CompareHardwareLines(const THardwareLine &a, const THardwareLine &b);
// Byte-wise comparison of two texts in the code page of the documents (Windows-1251).
int CompareTexts(const QString &a, const QString &b);

// Merges one line into the summary: an equal line counts the quantity more and recomputes its
// amount from its own price; otherwise a new line is added and the summary sorted again.
THardwareLine &AddHardwareLine(THardwareSummary &summary, const QString &systemName, const QString &name,
                               int32_t item, int32_t quantity, double price, int32_t handleMark, int32_t handleType,
                               int32_t side, double height);

// Adds the hardware of every sash of the frame, each sash's own sashes after it, quantity times:
// unit prices through the sale pair of the price part the frame's hardware module designates,
// names from itemName (item -> name) and systemName (hardware system -> description).
void CollectFrameHardware(const TMainFrame &frame, THardwareSummary &summary, int32_t quantity,
                          const std::function<QString(int32_t item)> &itemName,
                          const std::function<QString(int32_t furSystem)> &systemName);

// Removes every occurrence of part, searching again from the start after each removal.
void RemoveAllText(QString &text, const QString &part);
// Replaces every occurrence of part by replacement, left to right; nothing when they are equal.
void ReplaceAllText(QString &text, const QString &part, const QString &replacement);
