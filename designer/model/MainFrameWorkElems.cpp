// The look-up of the work elements the user switched off.
#include "designer/model/MainFrame.h"

#include <algorithm>

const TWorkElem *TMainFrame::WorkElemOverride(const TWorkElem &key) const
{
    const auto found =
        std::find_if(Overrides.begin(), Overrides.end(), [&key](const TWorkElem &e) { return e.SameKey(key); });
    return found == Overrides.end() ? nullptr : &*found;
}
