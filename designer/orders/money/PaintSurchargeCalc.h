#pragma once
#include <cstdint>

class TFurDM;
class TPricePairs;

// The painting and lamination surcharge of a quantity of one profile (its unit letter: 'N'
// pieces, 'M' millimetres of a price per metre, 'S' square millimetres of a price per square
// metre), added to the purchase total (base pair) and the sale total (current pair) of the
// zero-based price part. With load set the profile's painting prices are loaded first; without
// it the hardware module's last loaded ones serve. The two-face factor then multiplies each whole
// total, what it held on entry included. False, the totals unchanged, only when load is set and
// the profile has no painting prices.
bool CalcPaintSurcharge(TFurDM &fur, const TPricePairs &pairs, int32_t profId, double quantity, uint8_t colorFlags,
                        char unitLetter, double &purchase, double &sale, bool load, int32_t part);

// Points the construction model's surcharge seam at CalcPaintSurcharge on the program-wide
// hardware and money sheet modules; while either is missing the seam answers false. Disconnecting
// leaves the seam empty again: constructions then carry no surcharge.
void ConnectPaintSurcharge();
void DisconnectPaintSurcharge();
