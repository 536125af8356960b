// The laminated bars of a construction for the main window's count of lamination blanks.
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

#include <algorithm>

namespace {

// Either bit is enough: a ColorMode of 5 contains 4 and is taken, while 3 contains neither and is
// passed over.
constexpr int32_t LaminationFlags = 4 | 8;

void CollectInto(const TMainFrame &frame, int32_t copies, std::vector<TLaminatedGroup> &groups)
{
    for (const TImpost *bar : frame.Bars) {
        if (bar->IsExcludedInFrame() || bar->IsAdditionalProfile() || bar->DrawAsLineOnly() ||
            (bar->ColorMode & LaminationFlags) == 0)
            continue;
        // Groups are matched on the whole ColorMode, not just on the lamination bits, so one
        // profile with modes 4 and 12 makes two groups.
        auto group = std::find_if(groups.begin(), groups.end(), [bar](const TLaminatedGroup &g) {
            return g.ProfId == bar->ProfId && g.PaintFlags == bar->ColorMode;
        });
        if (group == groups.end())
            group = groups.insert(groups.end(), {.ProfId = bar->ProfId, .PaintFlags = bar->ColorMode});
        // A quantity of 3 enters each bar three times, so the group lists single blanks rather
        // than counts.
        for (int32_t n = 0; n < copies; ++n)
            group->Bars.push_back({.ProfId = bar->ProfId,
                                   .Length = bar->StoredLength,
                                   .PaintFlags = bar->ColorMode,
                                   .Material = frame.GetMaterialCode()});
    }
    for (const TMainFrame *sash : frame.Sashes)
        CollectInto(*sash, copies, groups);
}

} // namespace

void TMainFrame::CollectLaminatedBars(std::vector<TLaminatedGroup> &groups) const
{
    // The window is asked for through the root, so a call on a sash finds it too. Without a window
    // one copy is counted.
    const TDesignWindow *window = GetRootFrame(this)->GetActiveForm();
    CollectInto(*this, window ? window->Quantity() : 1, groups);
}
