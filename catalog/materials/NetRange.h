#pragma once
#include <QString>
#include <cstdint>

// A width or height range of the net price table, as its header cell shows it: "500-700".
struct TNetRange {
    int32_t Low = 0;
    int32_t High = 0;
};

// Characters of a range text that are read.
inline constexpr int NetRangeTextMax = 100;

// The whole numbers before and after the first "-" (leading digits, the rest ignored, 0 without
// any); a text without "-" is the range from 0 to its number. Only the first characters are read.
TNetRange ParseNetRange(const QString &text);
// "500-700".
QString NetRangeText(const TNetRange &range);
