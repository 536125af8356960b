// Switching a frame tree to another profile system.
#include "designer/model/MainFrame.h"

void TMainFrame::ChangeProfileSystem(int32_t, int32_t, uint8_t, int32_t) {}
