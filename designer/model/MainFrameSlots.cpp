// The base answers of the frame operations that the wooden frames override and that the model's
// insertion code will fill: until then they change nothing and report that nothing was done.
#include "designer/model/MainFrame.h"

bool TMainFrame::StartVertImpost() { return false; }

bool TMainFrame::StartHorImpost() { return false; }

void TMainFrame::RemoveAttachedImposts(TImpost *) {}
