// Frame-model operations that the bars, the dimension lines and the constructors call. The
// dimension layout and the hardware choice of the frame model are not part of the construction
// core yet: until they are, these leave the frame as it is.
#include "designer/model/MainFrame.h"

void TMainFrame::BuildSizeLines(int) {}

void TMainFrame::BuildFurniture() {}

