// The row of a dimension line and the bar points at its ends.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/dimension/SizeLine.h"

// The whole flag byte is compared, so a line that carries one more bit than asked for does not
// match. The first match in list order wins.
TSizeLine *FindSizeLine(const TSizeLineList &lines, uint8_t flags)
{
    for (TSizeLine *line : lines)
        if (line->Flags == flags)
            return line;
    return nullptr;
}

TSizeLine *TSizeLine::NextWithSameFlags() const
{
    const TSizeLineList &lines = Frame->SizeLines;
    // For a line that is not in the list indexOf gives -1, so i starts at 0 and the test i > 0
    // ends the loop at once.
    for (qsizetype i = lines.indexOf(this) + 1; i > 0 && i < lines.size(); ++i)
        if (lines[i]->Flags == Flags)
            return lines[i];
    return nullptr;
}

TSizeLine *TSizeLine::PreviousWithSameFlags() const
{
    const TSizeLineList &lines = Frame->SizeLines;
    for (qsizetype i = lines.indexOf(this) - 1; i >= 0; --i)
        if (lines[i]->Flags == Flags)
            return lines[i];
    return nullptr;
}

int32_t TSizeLine::RowLinesWithoutValue() const
{
    int32_t count = 0;
    for (const TSizeLine *line : Frame->SizeLines)
        if (line->InRowOf(*this) && !line->HasValue)
            ++count;
    return count;
}

// The coordinate is written straight through the reference's point, and no bar is asked to move.
// False tells the caller that no end of this line sits on a frame bar.
bool TSizeLine::PlaceFrameBarRefs(double along)
{
    bool placed = false;
    for (const TSizeRef &ref : Refs) {
        if (!ref.Bar || ref.Bar->Kind != TBarKind::FrameBar)
            continue;
        (IsHorizontal() ? ref.Pnt->X : ref.Pnt->Y) = along;
        placed = true;
    }
    return placed;
}

void TSizeLine::ShiftBarRefs(double along, bool arcBarsToo)
{
    // With arcBarsToo an arc of any kind is shifted as well as the imposts. The mask passes on
    // only the direction bits of the line.
    for (const TSizeRef &ref : Refs)
        if (ref.Bar && (ref.Bar->Kind == TBarKind::Impost || (arcBarsToo && ref.Bar->IsArc())))
            ref.Bar->ShiftCoordinate(Flags & (Horizontal | Vertical), ref.Pnt, along);
}
