#pragma once
#include "designer/reports/engine/PreparedReport.h"

#include <vector>

// A page read as a document reads: rows of texts standing side by side, and pictures, top to
// bottom. The text, RTF, Word and Excel exports write pages in this order.
struct TFlowBlock {
    double Top = 0;
    std::vector<const TPreparedItem *> Texts; // one row, left to right
    const TPreparedItem *Image = nullptr;     // or one picture
};

// The page margin of the exported documents; texts keep their place beyond it.
inline constexpr double DocumentMargin = 10;
inline constexpr double TwipsPerMm = 1440 / 25.4;

std::vector<TFlowBlock> PageFlow(const TPreparedPage &page);
// An item's text on one line, its line breaks made blanks.
QString OneLineText(const TPreparedItem &item);
