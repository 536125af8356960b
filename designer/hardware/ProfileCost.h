#pragma once
#include "designer/hardware/FurCacheElems.h"
#include "designer/hardware/PricePairs.h"

#include <cstdint>

// The factor of an upper-case material letter: A, P or W; 1 for any other letter.
double ProfileMaterialFactor(const TPCElem &elem, char material);
// The waste allowance in percent: the norm, raised to the lamination norm when a lamination bit
// is set and then to the painting norm when a painting bit is set.
double ProfileWastePercent(const TPCElem &elem, uint8_t colorFlags);

// Adds one piece of a profile to the dealer and sale sums: its price per UNITS (with the
// additional sale price when asked; a fixed price without factor and pair) times the length
// with the waste allowance. The record's units must not be 0.
void AddProfilePiece(const TPCElem &elem, bool additional, uint8_t colorFlags, char material, double length,
                     TPricePair base, TPricePair current, double &sale, double &dealer);
