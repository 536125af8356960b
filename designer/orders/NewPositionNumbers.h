#pragma once
#include <QList>
#include <QStringList>
#include <cstdint>

// The numbers a new position may take, from the captions of the position buttons (their position
// numbers) and the order's position count: with a button for every position only the next number;
// otherwise every number from 1 up that no button has, then the one after the highest. Captions
// that are no position number (not 1 to 32767), and repeats, count for nothing.
QList<int32_t> OfferedPositionNumbers(const QStringList &buttonCaptions, int32_t positionCount);
