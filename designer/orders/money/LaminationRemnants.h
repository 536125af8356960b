#pragma once
#include "designer/model/price/LaminatedBars.h"

#include <vector>

class TFurDM;
class TOVBase;
class TPricePairs;

// Laminated bars are cut from blanks of a fixed length; what is left of the blanks is charged.
struct TBlankWalk {
    int32_t Blanks = 0;
    double Remnant = 0; // mm left of the blanks used
    double Used = 0;    // mm of the pieces
};

// The pieces cut in their order from blanks of that length: a piece that no longer fits the open
// blank starts a new one, what the open blank had left counting as remnant; a piece longer than a
// blank takes whole blanks of its own. A blank length of 0 or less cuts nothing: no blank, no
// remnant.
TBlankWalk WalkBlanks(const std::vector<TLaminatedBar> &pieces, double blankLength);

// The remnants' sale and purchase cost of the groups: each PVC group with lamination (paint flags 4
// or 8) whose profile has a blank length (ZAGLEN) and painting rates costs its remnant length as a piece of
// its profile with the lamination surcharge of a length, in the extra profiles' price part.
struct TRemnantCost {
    double Sale = 0;
    double Purchase = 0;
};
TRemnantCost CostRemnants(TOVBase &base, TFurDM &fur, const TPricePairs &pairs,
                          const std::vector<TLaminatedGroup> &groups);
