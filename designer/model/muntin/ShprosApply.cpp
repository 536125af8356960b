// What the muntin properties form applies to the layout under edit: a typed offset of the
// selected bars, a typed size of a dimension line, the profile, the chamber and the editing mode.
#include "designer/model/muntin/Shpros.h"

#include "designer/model/muntin/MuntinDefaults.h"
#include "designer/model/muntin/ShPropsForm.h"
#include "designer/model/muntin/ShSizeLines.h"
#include "platform/text/Numbers.h"

#include <cmath>

namespace {

// The least a bar keeps from its neighbour or the glass edge, millimetres.
constexpr double SizeMargin = 20;
// The least size of a dimension line of the two-row layout, millimetres.
constexpr double LeastTwoRowSize = 50;

} // namespace

void TShpros::ApplyEditor()
{
    // ApplyOffset and ApplySize use Editor without testing it, so this guard covers them too.
    if (!Editor)
        return;
    switch (Editor->GetMode()) {
    case TShPropsMode::Horizontal:
        ApplyOffset(false);
        break;
    case TShPropsMode::Vertical:
        ApplyOffset(true);
        break;
    case TShPropsMode::SizeLine:
        ApplySize();
        break;
    case TShPropsMode::ProfileChosen:
        TakeProfile(Editor->GetProfile(), Editor->GetColour(), Editor->GetWidth(), Editor->GetSystem());
        // SystemId is filled in by TakeProfile, so the choice can only be remembered after that
        // call.
        if (MuntinDefaults)
            MuntinDefaults->RememberMuntin(SystemId, ProfileId);
        Redraw();
        break;
    case TShPropsMode::ChamberChosen:
        Chamber = Editor->GetChamber();
        break;
    case TShPropsMode::EditModeChosen:
        SetEditMode(Editor->GetEditMode());
        break;
    default:
        break;
    }
}

void TShpros::TakeProfile(int32_t profile, int32_t colour, double width, int32_t system)
{
    SetProfileAndColour(profile, colour);
    // The old width has to be read before it is overwritten, because the comparison below decides
    // whether the grid is laid out again.
    const double before = ProfileWidth;
    ProfileWidth = width;
    SystemId = system;
    CountJuncs();
    // Only a grid is laid out anew; a layout without one keeps its bars at the same scale.
    if (ProfileWidth != before && (GridCols >= 1 || GridRows >= 1))
        SetOrigin(Origin, Scale, true);
}

// Moves the selected bars by deleting them and adding a new one through each old midpoint, shifted
// to the typed offset. The selection must be uniform: all vertical for an x offset, all horizontal
// for a y offset.
void TShpros::ApplyOffset(bool vertical)
{
    // In mode 0 the typed value is discarded.
    if (EditMode == 0) {
        UpdateEditor(); // the edit shows the bar's real offset again
        return;
    }
    const double v = vertical ? Editor->GetVertOffset() : Editor->GetHorzOffset();
    // Written as a negated range test so that a NaN offset is rejected as well. Zero and the full
    // glass size are both accepted.
    if (!(v >= 0 && v <= (vertical ? GlassWidth : GlassHeight)) || SelectedCount() == 0 ||
        !(vertical ? AllSelectedVertical() : AllSelectedHorizontal()))
        return;
    // The offset is measured in millimetres from the low edge of the glass, while bars live in
    // model units. With GlassMin.X = 100, v = 300 and Scale = 2 the new x is 200.
    const Extended coord = ((vertical ? GlassMin.X : GlassMin.Y) + v) / Scale;
    std::vector<TGeoPoint> points;
    // The midpoints are collected before anything is deleted, since deleting a bar can drop its
    // junctions and renumber the others.
    for (int32_t i = 0; i < Segms->Count(); ++i) {
        const TShSegment &s = Segms->Items[size_t(i)];
        if (!s.Selected)
            continue;
        const TGeoPoint b = Juncs->Items[size_t(s.BeginJunc)].Pos, e = Juncs->Items[size_t(s.EndJunc)].Pos;
        points.push_back(vertical ? TGeoPoint{coord, (b.Y + e.Y) / 2} : TGeoPoint{(b.X + e.X) / 2, coord});
    }
    // Runs backwards because each Delete shifts the entries after it.
    for (int32_t i = Segms->Count() - 1; i >= 0; --i)
        if (Segms->Items[size_t(i)].Selected)
            Segms->Delete(i);
    Normalize();
    for (const TGeoPoint &p : points)
        AddLine(p.X, p.Y, vertical ? TShLineMode::VerticalToBars : TShLineMode::HorizontalToBars);
    Normalize();
    RebuildSizeLines();
    Redraw();
}

// Changes one partial dimension by moving the bar line at one of its ends. Which end moves and
// which sizes are allowed depend on SizeLines->Mode; a size out of range moves nothing and reports
// the range.
void TShpros::ApplySize()
{
    Editor->ClearMessages();
    TShSizeLine *line = SizeLines->Current;
    if (!line || (line->Kind != TShSizeLine::PartialY && line->Kind != TShSizeLine::PartialX))
        return;
    const bool alongX = line->AlongX();
    const TOwnedList<TShSizeLine> &row = alongX ? SizeLines->HorzLines : SizeLines->VertLines;
    const qsizetype index = row.indexOf(line);
    // With three partials the row has four entries, and only indices 0 to 2 can be edited.
    const qsizetype partials = row.size() - 1; // the overall line ends the row
    if (index < 0 || index >= partials)
        return;
    const bool first = index == 0, last = index == partials - 1;
    const auto c = [alongX](TGeoPoint p) { return double(alongX ? p.X : p.Y); };
    const double p1 = c(line->P1), p2 = c(line->P2);
    const double d = Editor->GetSize();
    double lo = 0, hi = 0, from = 0, to = 0;
    switch (SizeLines->Mode) {
    // The size is traded with one neighbour, so their sum stays fixed. The last partial moves its
    // P1, any other its P2. For values 300 and 400 the range is 50 to 680.
    case 0: {
        const TShSizeLine *neighbour = row.at(last ? index - 1 : index + 1);
        lo = LeastTwoRowSize;
        hi = line->Value + neighbour->Value - SizeMargin;
        from = last ? p1 : p2;
        to = last ? p2 - d / Scale : p1 + d / Scale;
        break;
    }
    // P1 stays and P2 moves, kept 20 mm clear of the P2 of the lines before and after. For the
    // last partial the next entry is the overall line, so its far end is the limit. With p1 = 0,
    // Scale = 2, b = 100 and cc = 400 the range is 220 to 780.
    case 1: {
        const double b = first ? p1 : c(row.at(index - 1)->P2);
        const double cc = c(row.at(index + 1)->P2);
        lo = (b - p1) * Scale + SizeMargin;
        hi = (cc - p1) * Scale - SizeMargin;
        from = p2;
        to = p1 + d / Scale;
        break;
    }
    // The mirror of mode 1: P2 stays and P1 moves between the P1 of the neighbouring lines. The
    // first partial is limited by the start of the overall line, the last by its own P2.
    default: {
        const double b = first ? c(row.at(partials)->P1) : c(row.at(index - 1)->P1);
        const double cc = last ? p2 : c(row.at(index + 1)->P1);
        lo = (p2 - cc) * Scale + SizeMargin;
        hi = (p2 - b) * Scale - SizeMargin;
        from = p1;
        to = p2 - d / Scale;
        break;
    }
    }
    // When the neighbours are too close together, lo exceeds hi and no size is accepted.
    if (0 < d && lo <= d && d <= hi) {
        MoveLine(from, to, alongX);
        // After the move the old line pointer is no longer used; the line at the same index of the
        // row takes over the selection, if there is one.
        const TOwnedList<TShSizeLine> &rebuilt = alongX ? SizeLines->HorzLines : SizeLines->VertLines;
        if (TShSizeLine *again = rebuilt.value(index)) {
            again->Selected = 1;
            SizeLines->Current = again;
            Redraw();
            again->ShowInEditor();
        }
        return;
    }
    Editor->AddMessage(QStringLiteral("Размер не попал в диапазон допустимых значений:"));
    Editor->AddMessage(vh::text::formatFixed(lo, 2) + QLatin1Char('-') + vh::text::formatFixed(hi, 2));
    line->ShowInEditor();
}
