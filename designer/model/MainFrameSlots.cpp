// The non-standard flags of a frame tree, a slot the wooden frames override.
#include "designer/model/MainFrame.h"

void TMainFrame::GetNonStandardFlags(int32_t &flags)
{
    flags |= NonStdFlags;
    for (TMainFrame *sash : Sashes)
        sash->GetNonStandardFlags(flags);
}
