// The guided entry modes: which line's editor opens after a value was typed.
#include "designer/model/DesignWindow.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/dimension/SizeLine.h"

namespace {

constexpr uint8_t OverallWidth = TSizeLine::Horizontal | TSizeLine::Overall;
constexpr uint8_t OverallHeight = TSizeLine::Vertical | TSizeLine::Overall;

// Opens the line's editor as a click on its value would.
void Open(TSizeLine *line)
{
    if (line)
        line->HitEdit(line->TextRect.Left + 2, line->TextRect.Top + 2);
}

// The horizontal row is entered left to right, the vertical row bottom to top. A line that
// takes no typed value (a part kept by a fixed reference) is passed over: opening it opens
// nothing, and the entry stopped there with the value just typed never applied.
TSizeLine *FollowingInRow(const TSizeLine &line)
{
    TSizeLine *following = line.IsHorizontal() ? line.NextWithSameFlags() : line.PreviousWithSameFlags();
    while (following && !following->Editable)
        following = line.IsHorizontal() ? following->NextWithSameFlags() : following->PreviousWithSameFlags();
    return following;
}

TSizeLine *FirstHorizontal(const TSizeLineList &lines)
{
    for (TSizeLine *line : lines)
        if (line->IsHorizontal() && line->Editable)
            return line;
    return nullptr;
}

// The vertical row is done: its parts take their values, then the horizontal row starts.
void ToHorizontalRow(TMainFrame &frame)
{
    frame.ApplyDimensionChange(TSizeLine::Vertical);
    Open(FirstHorizontal(frame.SizeLines));
}

void EndOverallFirstEntry(TMainFrame &frame, TDesignWindow &form)
{
    form.SizeEntryMode = 1;
    frame.ApplyDimensionChange(TSizeLine::Horizontal);
    form.SetArcToolsEnabled(true);
    if (!form.ProductWindow && !form.IsBlockComponent())
        form.SetSizeModeButtonEnabled(true);
    form.SetSizeMenuItemsEnabled(true);
    form.SizeEntryPending = 0;
}

} // namespace

void TSizeLine::NextSequential()
{
    if (!Frame || !Form)
        return;
    if (TSizeLine *following = FollowingInRow(*this)) {
        Open(following);
        return;
    }
    const uint8_t orientation = Flags & (Horizontal | Vertical);
    if (IsOverall() || RowLinesWithoutValue() == 0) {
        // The row is complete: its parts take their values and single entry resumes.
        Frame->ApplyDimensionChange(orientation);
        Form->SizeEntryMode = 1;
        Form->SizeEntryPending = 0;
        return;
    }
    Open(FindSizeLine(Frame->SizeLines, orientation | Overall));
}

void TSizeLine::NextOverallFirst()
{
    if (!Frame || !Form)
        return;
    if (TSizeLine *following = FollowingInRow(*this)) {
        Open(following);
        return;
    }
    if (Flags == OverallHeight) {
        ToHorizontalRow(*Frame);
    } else if (Flags == OverallWidth) {
        EndOverallFirstEntry(*Frame, *Form);
    } else if (IsVertical()) {
        if (RowLinesWithoutValue() > 0)
            Open(FindSizeLine(Frame->SizeLines, OverallHeight));
        else
            ToHorizontalRow(*Frame);
    } else if (RowLinesWithoutValue() > 0) {
        Open(FindSizeLine(Frame->SizeLines, OverallWidth));
    } else {
        EndOverallFirstEntry(*Frame, *Form);
    }
}
