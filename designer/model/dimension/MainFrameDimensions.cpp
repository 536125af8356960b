// Typed dimension values move the bars: the parts of a row without a value share what its
// overall line leaves them, then the bars at every line's end go there.
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/dimension/SizeLine.h"

#include <vector>

namespace {

// A part counts as given when it has a value or cannot move (a fixed point).
bool IsGiven(const TSizeLine &part) { return part.HasValue || part.HasFixedRef; }

// The values of the row's parts from its overall line, and the positions of all its lines.
// Chained lines (mode 0) follow each other; cumulative lines (mode 1) all measure from the
// row's start, or from its far end when the rows are laid reversed.
void LayOutRow(const TMainFrame &frame, TSizeLine &overall, const std::vector<TSizeLine *> &parts)
{
    const bool cumulative = frame.GetSizeLineMode() == 1;
    double given = 0;
    int32_t without = 0;
    for (const TSizeLine *part : parts) {
        if (IsGiven(*part))
            given += part->Value;
        else
            ++without;
    }
    const double total = overall.HasValue ? overall.Value : 0;
    if (total == 0) {
        overall.Value = given;
        overall.HasValue = 1;
    } else if (without > 0) {
        // Cumulative lines stop short of the far end, which takes a share too.
        if (cumulative && given == 0)
            ++without;
        const double share = (total - given) / without;
        double running = 0;
        for (TSizeLine *part : parts) {
            if (IsGiven(*part)) {
                running += part->Value;
                continue;
            }
            part->Value = cumulative ? running + share : share;
            if (cumulative)
                running = part->Value;
            part->HasValue = 1;
        }
    }

    const double start = overall.X1;
    overall.X2 = start + overall.Value / overall.Scale;
    double d = start;
    for (TSizeLine *part : parts) {
        part->X1 = d;
        if (!cumulative)
            d += part->Value / part->Scale;
        else if (frame.SizeLineReverse == 1)
            d = overall.X2 - part->Value / part->Scale;
        else
            d = start + part->Value / part->Scale;
        part->X2 = d;
    }
}

// Frame-bar points go to their line's end (the frame re-derives those bars), imposts are
// shifted there.
void MoveRowBars(TMainFrame &frame, TSizeLine &overall, const std::vector<TSizeLine *> &parts)
{
    bool framePointsMoved = overall.PlaceFrameBarRefs(overall.X2);
    for (TSizeLine *part : parts)
        if (part->PlaceFrameBarRefs(part->X2))
            framePointsMoved = true;
    if (framePointsMoved)
        frame.UpdateFrameBarJoints(0);
    for (TSizeLine *part : parts)
        part->ShiftBarRefs(part->X2, false);
}

} // namespace

void TMainFrame::ApplyDimensionChange(uint8_t rows)
{
    bool applied = false;
    for (const uint8_t row : {TSizeLine::Horizontal, TSizeLine::Vertical}) {
        if (!(rows & row))
            continue;
        // A row without an overall line takes no typed values.
        TSizeLine *overall = FindSizeLine(SizeLines, row | TSizeLine::Overall);
        if (!overall)
            continue;
        std::vector<TSizeLine *> parts;
        for (TSizeLine *line : SizeLines)
            if (line->InRowOf(*overall))
                parts.push_back(line);
        LayOutRow(*this, *overall, parts);
        MoveRowBars(*this, *overall, parts);
        (row == TSizeLine::Horizontal ? HorzSizesKnown : VertSizesKnown) = 1;
        applied = true;
    }
    if (!applied)
        return;
    // With both rows known every bar is set again from its ends, the bars others end on first.
    if (HorzSizesKnown && VertSizesKnown) {
        SortImposts();
        for (TImpost *bar : SortedBars)
            bar->SetAxis(bar->b, bar->e);
    }
    RecalcBars();
    BuildSizeLines(0);
    DisplayFlags |= 2;
    if (TDesignWindow *form = GetOwnerForm()) {
        form->FitToWindowAuto();
        form->RedrawConstruction();
    }
}
