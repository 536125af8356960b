// Frame-model operations that the bars, the dimension lines and the constructors call. The
// dimension layout, the bead choice, the hardware choice, the rebate lengths and the sash fitting
// of the frame model are not part of the construction core yet: until they are, these leave the
// frame as it is.
#include "designer/model/MainFrame.h"

void TMainFrame::BuildSizeLines(int) {}

bool TMainFrame::SelectBeadForGlass(TGlassDescr &) { return false; }

bool TMainFrame::BuildFurniture(bool, bool, double, bool) { return false; }

int32_t TMainFrame::GetMinRebateLength() { return 0; }

int32_t TMainFrame::GetRebateLength() { return 0; }

void TMainFrame::FitSashToPlane() {}
