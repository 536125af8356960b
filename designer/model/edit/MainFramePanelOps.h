#pragma once
#include <cstdint>

class TMainFrame;

// What the design window's property panel does to a whole construction tree.

// Stores the value in the handle and hinge markers of the construction and of all its sashes.
void SetMarkerMode(TMainFrame &frame, int32_t value);
// A direct sash of the construction is a light or an entrance door (opening type 3 or 4).
bool HasType3Or4Sash(const TMainFrame &frame);
