#pragma once
#include "designer/hardware/PricePairs.h"
#include "platform/binary/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

// A glass unit as it is priced: chamber count (-1 a filling, 0 a single pane, 1 and 2 chambers),
// pane thicknesses and codes, spacer widths and kinds.
struct TGlassUnit {
    int32_t Chambers = 0;
    int32_t G[3] = {};
    int32_t GT[3] = {};
    int32_t F[2] = {};
    int32_t FT[2] = {};
};

// How much of a glass unit an order line holds: pieces, perimeter in metres, area in square
// metres.
struct TGlassMeasures {
    double Count = 0;
    double Perimeter = 0;
    double Area = 0;
};

// One price row that can price a glass unit. A negative thickness or width marks a base pane or
// spacer that the requested one may replace.
struct TGlassCand {
    int32_t g[3] = {};
    int32_t f[2] = {};
    int32_t gt[3] = {};
    int32_t ft[2] = {};
    int32_t Prio = 0;
    double CostZkup = 0;
    double CostProd = 0;
    double P = 1, W = 1, A = 1;
    int32_t Distance = 0;   // how far the row's sizes are from the unit's
    int32_t Mismatches = 0; // sizes and codes of the row that differ from the unit's
    uint8_t NoSalePrice = 0;
};

// Fills the candidate's Distance and Mismatches against the unit, on the absolute values of the
// row's thicknesses and widths.
void MeasureCandidate(TGlassCand &cand, const TGlassUnit &unit);
// Best first: fewer mismatches, then the smaller distance, then the higher priority; equal ones
// keep the order the price base gave them.
void SortCandidates(std::vector<TGlassCand> &cands);
// The factor of a material letter of either case: P, W or A; 1 for any other letter.
double GlassMaterialFactor(double p, double w, double a, char material);
// area x RoundTo(cost x factor x K + B, -2).
double GlassBasePrice(double cost, double factor, TPricePair pair, double area);

// The sale columns of a pane or spacer replacement row; a missing value adds nothing.
struct TGlassChangeRow {
    std::optional<double> PerElem;  // per piece
    std::optional<double> PerS;     // per square metre
    std::optional<double> PerPerim; // per metre of perimeter
    std::optional<double> PerPack;  // once
    std::optional<double> Percent;  // of the base price
    double Factor = 1;              // of the material letter
};

// What a replacement adds: a share of the base prices and a dealer and sale amount.
struct TGlassChangeCost {
    double Share = 0;
    vh::Currency Dealer;
    vh::Currency Sale;
};

// The replacement's surcharge in money arithmetic: each column's (value x factor x K + B), kept
// to four decimals, times its measure.
TGlassChangeCost GlassChangeSurcharge(const TGlassChangeRow &row, const TGlassMeasures &measures, TPricePair base,
                                      TPricePair current);
