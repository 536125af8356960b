#pragma once
#include "libs/designreader/SvFrame.h"

class TMainFrame;

// The records a rebuild needs of a live frame tree, taken field by field for the rebuild's tests:
// header values, bar points, links, kinds, profiles and markers (a handle's mode in its flag
// bits), and every opening's vertices with their glass. Extras stay empty.
TSaveFrame RecordsOf(const TMainFrame &frame);
