#pragma once
#include <cstdint>

class TImpost;

// Whether a vent valve of zaglen millimetres may stand on the placement bar, starting d whole
// millimetres from the reference start (0: centred on the reference side), measured along the
// alignment sash bar when there is one, else along the placement bar. The valve must keep clear
// of the bars abutting on the placement bar, 100 mm clear of a handle in the mode "Постоянное",
// and out of the 100 mm inside each inner corner of a sash bar whose handle is in the mode
// "Произвольное" or "Среднее". Nothing changes.
bool ValvePlacementAllowed(TImpost &placement, TImpost *alignment, int32_t d, double zaglen);
