#pragma once
#include "designer/ui/MainState.h"

#include <QList>

class TSelDopsStore;

// The priced extra records of the open order or offer: one per line of its additional items of a
// counted kind, with the line's article, sizes and count as the money sheet prices them. Sills are
// kind 2, sill end caps 10, drips 3, nets 4, sub-profiles 5 and every other extra profile 1;
// hardware, glass units, sandwich panels, slopes and vent valves are not counted.
QList<TPricedExtra> PricedExtraRows(const TSelDopsStore &items);
