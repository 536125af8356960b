#pragma once
#include "designer/core/GlassDescr.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// One line of the glass-unit order sheet: the opening's glass (not owned), its size in whole
// millimetres, a value that stays 0 and the count.
struct TGlassOrderItem {
    const TGlassDescr *Descr = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Value = 0;
    int32_t Count = 1;
};

// The short code of a glass type (resp. a spacer kind) by its id.
using TGlassAbbreviation = std::function<QString(int32_t id)>;

// Items of one size and equal glass merged into the first of them, counts added; the items stay
// in the order of their first occurrence.
void MergeGlassOrderItems(std::vector<TGlassOrderItem> &items);

// The order sheet's text of a glass unit: each pane's thickness and type, the spacers' widths
// and kinds between them, "4 М1- 16 А- 4 И"; empty for a filling or no unit.
QString GlassTypeText(const TGlassDescr &descr, const TGlassAbbreviation &glassType,
                      const TGlassAbbreviation &fillerType);
