// Single entry: a typed value moves the bars at the line's ends at once.
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/dimension/SizeLine.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <vector>

namespace {

// Moves the bars at the line's end to the coordinate along the line: frame-bar points are put
// there (their joints recomputed before and after the imposts move), imposts and arc bars
// shifted and set again from their own ends.
void MoveRefsTo(TSizeLine &line, double along)
{
    TMainFrame &frame = *line.Frame;
    const bool frameBarsMoved = line.PlaceFrameBarRefs(along);
    if (frameBarsMoved)
        frame.UpdateFrameBarJoints(1);
    line.ShiftBarRefs(along, true);
    std::vector<TImpost *> shifted;
    for (const TSizeRef &ref : line.Refs)
        if (ref.Bar && (ref.Bar->Kind == TBarKind::Impost || ref.Bar->IsArc()) &&
            std::find(shifted.begin(), shifted.end(), ref.Bar) == shifted.end())
            shifted.push_back(ref.Bar);
    for (TImpost *bar : shifted)
        bar->SetAxis(bar->b, bar->e);
    if (frameBarsMoved)
        frame.UpdateFrameBarJoints(2);
}

} // namespace

void TSizeLine::Apply()
{
    if (!Frame || !Edit)
        return;
    TMainFrame &frame = *Frame;
    const double sign = frame.Mirrored ? -1 : 1;
    // The frame lays its lines out again; the value this line was opened with stays for Escape.
    const auto keepingSavedValue = [this](auto &&relayout) {
        const int32_t saved = SavedValue;
        relayout();
        SavedValue = saved;
    };
    if (IsOverall()) {
        X2 = Value / Scale + X1;
        if (PlaceFrameBarRefs(X2))
            frame.UpdateFrameBarJoints(0);
        ShiftBarRefs(X2, true);
        // The parts follow the new overall size, except those typed in this entry.
        for (TSizeLine *line : frame.SizeLines)
            if (line != this && line->SharesOrientation(*this) && !line->Typed)
                line->HasValue = 0;
        keepingSavedValue([&] { frame.ApplyDimensionChange(Flags & ~Overall); });
    } else {
        TSizeLine *next = NextWithSameFlags();
        if (next || frame.GetSizeLineMode() == 1) {
            X2 = Value * sign / Scale + X1;
            if (next)
                next->X1 = X2;
            MoveRefsTo(*this, X2);
        } else if (TSizeLine *previous = PreviousWithSameFlags()) {
            X1 = X2 - Value / Scale;
            previous->X2 = X1;
            MoveRefsTo(*previous, X1);
        } else {
            // The only part of its row: the row is laid out from its overall line.
            if (TSizeLine *overall = FindSizeLine(frame.SizeLines, Flags | Overall))
                overall->HasValue = 0;
            keepingSavedValue([&] { frame.ApplyDimensionChange(Flags); });
        }
        frame.RecalcBars();
    }
    Form->SizeEntryPending = 0;
    keepingSavedValue([&] { frame.BuildSizeLines(0); });
    if (HasValue && vh::text::leadingInt(Edit->Text()) != SavedValue)
        Form->SetModified(true);
}
