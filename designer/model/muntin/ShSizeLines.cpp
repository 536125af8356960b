// The dimension lines of a muntin layout: laid out from the junctions and the glass box, hit by
// a click in the strip beside them, shown in the properties form for typing a new distance.
#include "designer/model/muntin/ShSizeLines.h"

#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/ShPropsForm.h"
#include "designer/model/muntin/Shpros.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double RowStep = 30;    // between a row and the glass and between stacked rows
constexpr double HitStrip = 20;   // width of the strip beside a line that takes a click
// Two coordinates closer than this count as one, which keeps rounding differences from producing
// dimension lines of almost no length.
constexpr double SameValue = 0.001;

} // namespace

// The array must already be ascending, since both searches are binary. The first search starts
// 0.001 below the value, so a slightly smaller neighbour is found too. With {0, 100}, adding 50
// returns 3, while 100.0005 lies within the tolerance of 100 and the count stays 2.
int32_t InsertSortedUnique(std::vector<double> &values, double value)
{
    const auto at = std::lower_bound(values.begin(), values.end(), value - SameValue);
    if (at == values.end() || std::fabs(*at - value) >= SameValue)
        values.insert(std::upper_bound(values.begin(), values.end(), value), value);
    return static_cast<int32_t>(values.size());
}

TShSizeLine::TShSizeLine(TShSizeLines *owner, TGeoPoint p1, TGeoPoint p2, int32_t kind, int32_t position,
                         int32_t index)
    : Owner(owner)
{
    // Set reads the scale through Owner, which is why Owner is filled in the initializer list.
    Set(p1, p2, kind, position, index);
}

void TShSizeLine::Set(TGeoPoint p1, TGeoPoint p2, int32_t kind, int32_t position, int32_t index)
{
    P1 = p1;
    P2 = p2;
    Kind = kind;
    Position = position;
    Index = index;
    // The ends are in model units and Scale turns their distance into millimetres: 50 units at
    // scale 10 give 500. The value is stored, so a later change of scale needs a rebuild.
    Value = double(PntDistance(p1, p2)) * Owner->Owner->Scale;
}

bool TShSizeLine::HitTest(uint8_t, Qt::KeyboardModifiers, int32_t x, int32_t y)
{
    // Overall lines cannot be selected; only the distances between neighbouring or edge positions
    // are open to editing.
    if (Kind != PartialY && Kind != PartialX)
        return false;
    // Relies on P1 having the smaller coordinate. A line along y at x = -30 from y = 0 to 40 is
    // hit for whole x from -49 to -31 and y from 1 to 39; the limits themselves do not count.
    const bool hit = Kind == PartialY ? P1.Y < y && y < P2.Y && P1.X - HitStrip < x && x < P2.X
                                      : P1.X < x && x < P2.X && P1.Y - HitStrip < y && y < P2.Y;
    if (!hit)
        return false;
    // Clearing comes before selecting, because the list's ClearSelection resets Current and the
    // Selected mark of this line too.
    Owner->ClearSelection();
    Owner->Owner->ClearSelection();
    Selected = 1;
    Owner->Current = this;
    ShowInEditor();
    return true;
}

void TShSizeLine::ShowInEditor()
{
    TShPropsForm *form = Owner->Owner->Editor;
    if (!form)
        return;
    // The page is switched first, then the value filled in, and its text selected last, so that
    // typing replaces the value just shown.
    form->SetMode(TShPropsMode::SizeLine);
    form->ShowSize(Value);
    form->SelectSize();
}

void TShSizeLines::Clear()
{
    // Current points into the two lists and must not outlive their lines.
    Current = nullptr;
    VertLines.clear();
    HorzLines.clear();
}

void TShSizeLines::ClearSelection()
{
    Current = nullptr;
    for (TShSizeLine *line : VertLines)
        line->Selected = 0;
    for (TShSizeLine *line : HorzLines)
        line->Selected = 0;
}

bool TShSizeLines::HitTest(uint8_t button, Qt::KeyboardModifiers shift, int32_t x, int32_t y)
{
    for (TShSizeLine *line : VertLines)
        if (line->HitTest(button, shift, x, y))
            return true;
    for (TShSizeLine *line : HorzLines)
        if (line->HitTest(button, shift, x, y))
            return true;
    return false;
}

// Needs the glass box and scale that TShpros::Attach sets. The old lines are destroyed, so the
// selection and pointers to them do not survive a rebuild.
void TShSizeLines::Rebuild()
{
    Clear();
    // Running dimensions apply only when the root frame's size line mode is 1; SizeLineReverse
    // then picks the far edge as their base.
    Mode = 0;
    if (Owner->Plane && Owner->Plane->Owner) {
        const TMainFrame *root = GetRootFrame(Owner->Plane->Owner);
        if (root->GetSizeLineMode() == 1)
            Mode = root->SizeLineReverse ? 2 : 1;
    }
    const double scale = Owner->Scale;
    // The box is kept in millimetres while junctions are in model units, so it is divided back
    // before the two are mixed.
    const TGeoPoint g0{Owner->GlassMin.X / scale, Owner->GlassMin.Y / scale};
    const TGeoPoint g1{Owner->GlassMax.X / scale, Owner->GlassMax.Y / scale};

    // The glass edges go in first, so a junction lying on an edge merges with it and adds no line.
    std::vector<double> ys{double(g0.Y)}, xs{double(g0.X)};
    InsertSortedUnique(ys, double(g1.Y));
    InsertSortedUnique(xs, double(g1.X));
    for (const TShJunction &j : Owner->Juncs->Items) {
        InsertSortedUnique(ys, double(j.Pos.Y));
        InsertSortedUnique(xs, double(j.Pos.X));
    }
    BuildRow(ys, g0, g1, false);
    BuildRow(xs, g0, g1, true);
}

// One row: lines along y stand left of the glass at g0.x − d, lines along x below it at g1.y + d.
void TShSizeLines::BuildRow(const std::vector<double> &values, TGeoPoint g0, TGeoPoint g1, bool alongX)
{
    // Only the two glass edges are present, so there is nothing to divide and not even the overall
    // line is made.
    const int32_t n = static_cast<int32_t>(values.size());
    if (n <= 2)
        return;
    const auto at = [&](double along, double d) {
        return alongX ? TGeoPoint{along, g1.Y + d} : TGeoPoint{g0.X - d, along};
    };
    const double lo = alongX ? g0.X : g0.Y;
    const double hi = alongX ? g1.X : g1.Y;
    const int32_t partial = alongX ? TShSizeLine::PartialX : TShSizeLine::PartialY;
    const int32_t overall = alongX ? TShSizeLine::OverallX : TShSizeLine::OverallY;
    TOwnedList<TShSizeLine> &row = alongX ? HorzLines : VertLines;

    // Running modes make one line fewer, since the full span would repeat the overall line. Take
    // 0, 300, 700, 1000. Mode 0 gives 0-300, 300-700 and 700-1000 side by side at distance 30.
    // Mode 1 gives 0-300 at 30 and 0-700 at 60. Mode 2 gives 300-1000 at 60 and 700-1000 at 30, so
    // the longer line is always further out.
    const int32_t last = Mode == 0 ? n - 2 : n - 3;
    for (int32_t i = 0; i <= last; ++i) {
        TGeoPoint p1, p2;
        if (Mode == 0) {
            p1 = at(values[size_t(i)], RowStep);
            p2 = at(values[size_t(i) + 1], RowStep);
        } else if (Mode == 1) {
            p1 = at(lo, RowStep * i + RowStep);
            p2 = at(values[size_t(i) + 1], RowStep * i + RowStep);
        } else {
            p1 = at(values[size_t(i) + 1], RowStep * (n - i - 2));
            p2 = at(hi, RowStep * (n - i - 2));
        }
        // The first test wins: a row with a single partial line, as with three values in mode 1 or
        // 2, is marked first and not last.
        const int32_t position = i == 0      ? (alongX ? TShSizeLine::FirstX : TShSizeLine::FirstY)
                                 : i == last ? (alongX ? TShSizeLine::LastX : TShSizeLine::LastY)
                                             : TShSizeLine::Inner;
        row.append(std::make_unique<TShSizeLine>(this, p1, p2, partial, position, i));
    }
    // The overall line stands one row beyond the partial ones: at 60 in mode 0, and with four
    // values at 30 * 4 - 30 = 90 in the running modes. Its index follows the last partial line's.
    const double d = Mode == 0 ? 2 * RowStep : RowStep * n - RowStep;
    row.append(std::make_unique<TShSizeLine>(this, at(lo, d), at(hi, d), overall, TShSizeLine::Inner,
                                             Mode == 0 ? n - 1 : n - 2));
}

void TShpros::RebuildSizeLines() { SizeLines->Rebuild(); }
