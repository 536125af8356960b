#pragma once
#include <cstdint>

class TMainFrame;
class TPlane;
struct TGlassDescr;

// The grids of the glazing-variant strip, laid over one opening of a frame.

// C - 1 vertical decorative bars dividing the opening's extreme points evenly, each over the
// opening's full height, then R - 1 horizontal bars in each column. The bars are sorted and the
// root frame marked modified; a grid of 1 x 1 adds nothing.
void AddFalseBarGrid(TMainFrame &frame, TPlane &plane, int32_t cols, int32_t rows);

// The chamber of the glass unit that a new muntin grid goes into: 0 for a one-chamber unit, else
// 2 (inner) when the third pane is of code 1 and the first above 1, else 1 (outer).
int32_t MuntinGridChamber(const TGlassDescr &glass);

// A regular muntin grid of C - 1 vertical and R - 1 horizontal muntins in the opening's glass
// unit, replacing the layout it has when the user agrees (a grid of 1 x 1 only removes it). True
// when a layout was added and the root frame marked modified; false, nothing changed, when the
// opening takes no muntins (no glass unit) or the user keeps the layout it has.
bool AddMuntinGrid(TMainFrame &frame, TPlane &plane, int32_t cols, int32_t rows);
