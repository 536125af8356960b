// The block windows of the open order: finding the one that shows a frame, and block numbers.
#include "designer/ui/MainForm.h"

#include "designer/ui/ListFrm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"

#include <algorithm>

namespace {

// The block windows in block-layout mode; no pass of the list is disturbed.
QList<TForm2 *> BlockLayoutWindows(const TListFrm &list)
{
    QList<TForm2 *> windows = list.BlockWindows();
    windows.removeIf([](const TForm2 *w) { return w->EditMode != TEditMode::BlockLayout; });
    return windows;
}

} // namespace

TForm2 *TForm1::FindBlockWindowOfFrame(const TMainFrame *frame) const
{
    for (TForm2 *window : BlockLayoutWindows(*ListFrm))
        if (window->BlockManager && window->BlockManager->Frames().contains(frame))
            return window;
    return nullptr;
}

int32_t TForm1::BlockNumberOfFrame(const TMainFrame *frame) const
{
    const TForm2 *window = FindBlockWindowOfFrame(frame);
    return window ? window->BlockNumber : 0;
}

int32_t TForm1::GetHighestBlockNumber() const
{
    int32_t highest = -1;
    for (const TForm2 *window : BlockLayoutWindows(*ListFrm))
        highest = std::max(highest, window->BlockNumber);
    return highest;
}
