// Frame-model operations that the bars, the dimension lines and the constructors call. The
// hardware choice of the frame model is not part of the construction core yet: until it is, this
// leaves the frame as it is.
#include "designer/model/MainFrame.h"

void TMainFrame::BuildFurniture() {}
