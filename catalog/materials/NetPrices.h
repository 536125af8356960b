#pragma once
#include "catalog/materials/NetRange.h"

#include <QStringList>
#include <array>
#include <vector>

class TDM;

// A price layer of the net price table: its caption in the box "Тип цен" and its MOSKIT_COSTS column.
struct TNetPriceLayer {
    const char *Caption;
    const char *Column;
};
// The nine layers in the box's order; the last one holds sale-price coefficient sets.
extern const std::array<TNetPriceLayer, 9> NetPriceLayers;
inline constexpr int NetCoefficientLayer = 8;

// One layer of the price table of a supplier's net type: the width ranges (columns) and height
// ranges (rows) as their header texts, and per cell its text and, in the coefficient layer, the set's
// ID (0 for none).
struct TNetPriceTable {
    QStringList Widths, Heights;
    std::vector<std::vector<QString>> Texts; // [height][width]
    std::vector<std::vector<int32_t>> Ids;   // [height][width]

    // Sizes the cells to the ranges, keeping what they hold.
    void Fit();
};

// The distinct ranges that the supplier's type has prices for, ordered by their lower bound.
TNetPriceTable LoadNetRanges(TDM &dm, int32_t prov, int32_t type);
// The cells of one layer: numbers in the locale's format, coefficient sets by their description
// (from the main data module's list of them) with their ID.
void LoadNetLayer(TDM &dm, int32_t prov, int32_t type, int layer, TNetPriceTable &table);
// Writes the layer's column of every cell (a blank cell writes null; other columns are kept, a new
// row is made for a cell without one) and commits. When any cell fails, nothing of the save stays
// and the error goes on.
void SaveNetLayer(TDM &dm, int32_t prov, int32_t type, int layer, const TNetPriceTable &table);
// Deletes every price row of the supplier's type in a width (or height) range, and commits.
void DeleteNetWidth(TDM &dm, int32_t prov, int32_t type, const TNetRange &range);
void DeleteNetHeight(TDM &dm, int32_t prov, int32_t type, const TNetRange &range);
