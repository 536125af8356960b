// The placing and the quarter turn of the impost being inserted. The insertion tool gives these
// their bodies; until then a press leaves the bar as it is.
#include "designer/model/MainFrame.h"

void TMainFrame::FinishImpostInsert() {}

void TMainFrame::TurnInsertedImpost() {}
