#pragma once

class QHeaderView;

namespace vh::ui {

// Keeps each column of the header at least as wide as its caption needs (the style's own size of
// the section), now and whenever its columns or captions change; wider columns stay as they are.
void FitColumnsToCaptions(QHeaderView &header);

// Every grid's column header the program shows is kept fitted to its captions: a new grid's
// columns start at one width for all, which cuts off the longer captions. Installed once per
// program; later calls do nothing.
void KeepColumnsFitToCaptions();

} // namespace vh::ui
