#pragma once
#include <cstdint>

class TImpost;

// The element menu of the design window for a right press at (x, y) inside the bar: opens the
// bar's compatible profiles for the replacement command, shows the items that apply to the bar
// or to the window's multiple selection, tags the menu and pops it up.
void ShowElementMenu(TImpost &bar, int32_t x, int32_t y);
