// Frame-model operations that the bars, the dimension lines and the constructors call. The bead
// choice, the hardware choice, the rebate lengths and the sash fitting of the frame model are not
// part of the construction core yet: until they are, these leave the frame as it is.
#include "designer/model/MainFrame.h"

bool TMainFrame::SelectBeadForGlass(TGlassDescr &) { return false; }

void TMainFrame::BuildFurniture() {}

int32_t TMainFrame::GetMinRebateLength() { return 0; }

int32_t TMainFrame::GetRebateLength() { return 0; }

void TMainFrame::FitSashToPlane() {}
