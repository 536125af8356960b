/*
 * Turns points sorted along one axis into a row of dimension lines: parts between neighbouring
 * points or from a common start, and an overall line. BuildSizeLinesBoth sorts the points by X and
 * by Y and runs BuildSizeLinesAlong for the horizontal row, then the vertical one. That function
 * first offers the row to BuildSizeLinesSplit, which may measure it from both ends towards the
 * middle. Lines are placed through PositionLine, whose index in the shared target makes rows built
 * with one target follow each other in the list.
 */
#include "designer/model/dimension/SizeLineLayout.h"

#include "designer/geometry/Points.h"
#include "designer/model/dimension/SizeLineDekor.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Extended SameSpot = 0.1; // drawing units

Extended Coord(const TSizeRef &ref, bool alongX) { return alongX ? ref.Pnt->X : ref.Pnt->Y; }

uint8_t RowFlags(bool alongX) { return alongX ? TSizeLine::Horizontal : TSizeLine::Vertical; }

// A line of the row on the side away from the points: below the horizontal row, left of the
// vertical one.
double LineLevel(double level, int offset, bool alongX) { return alongX ? level + offset : level - offset; }

// Reuses the list's next line in place and appends one only when the list has run out. Lines past
// LineIndex are left as they were.
TSizeLine *PositionLine(TSizeLineTarget &target, Extended start, double level, uint8_t flags)
{
    TSizeLine *line = nullptr;
    if (target.LineIndex < target.Lines.size()) {
        line = target.Lines[target.LineIndex];
        line->SetCoords(double(start), level, flags, target.Scale);
    } else {
        line = target.Lines.append(
            target.MakeLine(double(start), level, flags, target.Scale, target.Frame, target.Window));
    }
    ++target.LineIndex;
    return line;
}

// The overall line from the first point to the last, taking in the points just before the last
// that are not apart from it, so that it ends at the last.
void AddOverallLine(std::span<const TSizeRef> sorted, TSizeLineTarget &target, double level, bool alongX)
{
    const int n = int(sorted.size());
    const Extended last = Coord(sorted[n - 1], alongX);
    TSizeLine *line = PositionLine(target, Coord(sorted[0], alongX), level, RowFlags(alongX) | TSizeLine::Overall);
    // Each point is compared with the last one, not with its neighbour, so a run of tiny steps
    // cannot draw in a point that is apart from the end.
    int first = n - 1;
    while (first > 0 && !SizeCoordsApart(Coord(sorted[first - 1], alongX), last, target.Scale))
        --first;
    for (int j = first; j < n; ++j)
        line->AddRefPoint(&sorted[j], false);
}

// The marked points as a chained row of their own at the given level.
void AddMarkedRow(std::span<const TSizeRef> sorted, TSizeLineTarget &target, double level, bool alongX)
{
    const int n = int(sorted.size());
    // The search has no end check: the caller must have made sure that a marked point exists.
    int first = 0;
    while (sorted[first].Kind != TSizeRef::Marked)
        ++first;
    Extended cur = Coord(sorted[first], alongX);
    TSizeLine *line = nullptr;
    for (int j = first + 1; j < n; ++j) {
        if (sorted[j].Kind != TSizeRef::Marked)
            continue;
        if (SizeCoordsApart(Coord(sorted[j], alongX), cur, target.Scale)) {
            line = PositionLine(target, cur, level, RowFlags(alongX));
            line->AddRefPoint(&sorted[j], false);
            cur = Coord(sorted[j], alongX);
        } else if (line) {
            // Too close for a line of its own, the point joins the line ending here. Before the
            // first line exists it is left out.
            line->AddRefPoint(&sorted[j], false);
        }
    }
}

} // namespace

bool SizeCoordsApart(Extended a, Extended b, double scale) { return GeoAbs(a - b) * scale >= 1; }

std::unique_ptr<TSizeLine> MakeSizeLine(double start, double level, uint8_t flags, double scale, TMainFrame *frame,
                                        TDesignWindow *window)
{
    return std::make_unique<TSizeLine>(start, level, flags, scale, frame, window);
}

// The new line has no Siblings until Bind is called, and until then its Apply returns at once.
std::unique_ptr<TSizeLine> MakeDekorSizeLine(double start, double level, uint8_t flags, double scale, TMainFrame *frame,
                                             TDesignWindow *window)
{
    return std::make_unique<TSizeLineDekor>(start, level, flags, scale, frame, window);
}

// Returns false before placing a line, so the caller can still lay the row out its own way. On
// true the row is complete, overall line included; Mode, Reverse and the points' kinds play no
// part. A MinGap of 0 turns this layout off.
bool BuildSizeLinesSplit(std::span<const TSizeRef> sorted, TSizeLineTarget &target, const TSizeRow &row)
{
    const int n = int(sorted.size());
    if (row.MinGap == 0 || n == 0)
        return false;
    const bool x = row.AlongX;
    auto c = [&](int i) { return Coord(sorted[i], x); };
    // s ends on the last point lying at the row's start and t on the first lying at its end, so
    // the halves begin past the duplicates.
    int s = 0;
    while (s + 1 < n && GeoAbs(c(s + 1) - c(0)) <= SameSpot)
        ++s;
    int t = n - 1;
    while (t > 0 && GeoAbs(c(t - 1) - c(n - 1)) <= SameSpot)
        --t;
    const Extended left = c(s), right = c(t);
    // MinGap is a scaled size: 500 at scale 10 means the row must be longer than 50 drawing units.
    if (GeoAbs(left - right) <= row.MinGap / target.Scale)
        return false;

    // The points just below and above the middle; one on the middle serves both halves.
    const Extended middle = (left + right) / 2;
    // With points 0, 30, 50 and 100 the middle is 50: below stops at 30, above at 50, and below
    // then moves to 50 so that both halves measure to it.
    int below = 0;
    while (below + 1 < n && c(below + 1) < middle)
        ++below;
    int above = n - 1;
    while (above > 0 && c(above - 1) >= middle)
        --above;
    if (GeoAbs(c(below) - middle) <= SameSpot)
        above = below;
    else if (GeoAbs(c(above) - middle) <= SameSpot)
        below = above;

    // Every line of a half starts at its outer end, each one step further out. Points 0, 30, 50,
    // 100 with Offset 10 and Spacing 5 give 0-30 at 10 and 0-50 at 15 on the left, 100-50 at 10 on
    // the right. The returned offsets are 20 and 15, and the overall line takes the larger to
    // clear both halves.
    auto half = [&](int from, int to, int step, Extended start, Extended stop) {
        int off = row.Offset;
        Extended placed = start;
        for (int j = from; step > 0 ? j <= to : j >= to; j += step) {
            if (GeoAbs(c(j) - stop) <= SameSpot)
                break;
            if (GeoAbs(c(j) - placed) > SameSpot) {
                TSizeLine *line = PositionLine(target, start, LineLevel(row.Level, off, x), RowFlags(x));
                off += row.Spacing;
                line->AddRefPoint(&sorted[j], false);
                placed = c(j);
            }
        }
        return off;
    };
    const int offLeft = half(s, below, 1, left, right);
    const int offRight = half(t, above, -1, right, left);
    AddOverallLine(sorted, target, LineLevel(row.Level, std::max(offLeft, offRight), x), x);
    return true;
}

// Mode 1 measures each part from the row's start, on a level of its own; Mode 0 chains the parts
// on one level. Reverse walks from the last point back, yet the span itself must still be
// ascending.
void BuildSizeLinesAlong(std::span<const TSizeRef> sorted, TSizeLineTarget &target, TSizeRow row)
{
    const int n = int(sorted.size());
    if (n == 0 || BuildSizeLinesSplit(sorted, target, row))
        return;
    const bool x = row.AlongX;
    auto c = [&](int i) { return Coord(sorted[i], x); };
    const bool marked =
        row.Mode == 0 && !row.Reverse &&
        std::any_of(sorted.begin(), sorted.end(), [](const TSizeRef &r) { return r.Kind == TSizeRef::Marked; });

    const int i0 = row.Reverse ? n - 1 : 0;
    const int step = row.Reverse ? -1 : 1;
    // k is the first point apart from the start. If there is none, the loop below places nothing
    // and the row is just its overall line.
    int k = i0 + step;
    while (k >= 0 && k < n && !SizeCoordsApart(c(k), c(i0), target.Scale))
        k += step;
    const Extended from = c(i0);
    const Extended farEnd = c(n - 1 - i0);

    double level = row.Level;
    int off = row.Offset, spacing = row.Spacing;
    if (marked) {
        // Marked points and the rest go to opposite edges. For a horizontal row with Level 200,
        // SecondLevel 0, Offset 10, Spacing 15 and OtherSide false, the marked row lies at 210,
        // the parts at -10 and the overall line at -25.
        const bool apartSide = x != row.OtherSide;
        AddMarkedRow(sorted, target, (apartSide ? row.Level : row.SecondLevel) + (row.OtherSide ? -off : off), x);
        // The other rows go to the other edge, or keep theirs, on the side away from the marked row.
        if (apartSide)
            level = row.SecondLevel;
        if (x) {
            off = -off;
            spacing = -spacing;
        }
        if (row.OtherSide) {
            off = -off;
            spacing = -spacing;
        }
    }

    Extended cur = from;
    TSizeLine *line = nullptr;
    for (int j = k; j >= 0 && j < n; j += step) {
        const TSizeRef &entry = sorted[j];
        if (entry.Kind == TSizeRef::Marked)
            continue;
        // A part reaching the far end would repeat the overall line.
        if (row.Mode == 1 && GeoAbs(c(j) - farEnd) <= SameSpot)
            break;
        if (SizeCoordsApart(c(j), cur, target.Scale)) {
            const bool first = line == nullptr;
            line = PositionLine(target, row.Mode == 1 ? from : cur, LineLevel(level, off, x), RowFlags(x));
            if (row.Mode == 1)
                off += spacing;
            // The points at the row's start only make the first line fixed.
            if (first)
                for (int i = i0; i != k; i += step)
                    line->AddRefPoint(&sorted[i], true);
            line->AddRefPoint(&entry, false);
            cur = c(j);
        } else if (line) {
            // cur stays at the line's end, so close points are measured from there and do not
            // drift along.
            line->AddRefPoint(&entry, false);
        }
    }
    // Mode 1 has already stepped outwards after its last part; the Mode 0 chain shares one level
    // and needs this step to keep the overall line off it.
    if (row.Mode == 0)
        off += spacing;
    AddOverallLine(sorted, target, LineLevel(level, off, x), x);
}

// Stable, so points with equal coordinates keep the order they were given in. Each Pnt must be
// set.
void SortSizeRefs(std::vector<TSizeRef> &refs, bool alongX)
{
    std::stable_sort(refs.begin(), refs.end(),
                     [alongX](const TSizeRef &l, const TSizeRef &r) { return Coord(l, alongX) < Coord(r, alongX); });
}

// Reorders both of the caller's vectors. Both are sorted before the first row is built, since each
// row's levels are the extremes of the other axis; if either is empty, no line is placed.
void BuildSizeLinesBoth(std::vector<TSizeRef> &byX, std::vector<TSizeRef> &byY, TSizeLineTarget &target, int offset,
                        int spacing, uint8_t mode, bool reverse, double minGap, bool otherSideX, bool otherSideY)
{
    if (byX.empty() || byY.empty())
        return;
    SortSizeRefs(byX, true);
    SortSizeRefs(byY, false);
    TSizeRow row{double(byY.back().Pnt->Y), double(byY.front().Pnt->Y), offset, spacing, mode, reverse, true,
                 otherSideX, minGap};
    BuildSizeLinesAlong(byX, target, row);
    row.Level = double(byX.front().Pnt->X);
    row.SecondLevel = double(byX.back().Pnt->X);
    row.AlongX = false;
    row.OtherSide = otherSideY;
    BuildSizeLinesAlong(byY, target, row);
}

// Existing lines are reused from the first on, and a MinGap of 0 rules out the split layout.
uint8_t BuildSizeLinesFromArray(std::span<const TSizeRef> refs, double scale, uint8_t mode, bool reverse,
                                TSizeLineList &lines, int offset, int spacing)
{
    std::vector<TSizeRef> byX(refs.begin(), refs.end());
    std::vector<TSizeRef> byY = byX;
    TSizeLineTarget target{lines, 0, scale};
    BuildSizeLinesBoth(byX, byY, target, offset, spacing, mode, reverse, 0, false, false);
    for (TSizeLine *line : lines) {
        line->HasValue = 1;
        // A reversed line runs towards smaller coordinates, hence the absolute value: X1 60 and X2
        // 20 at scale 10 give 400.
        line->Value = std::fabs(line->X2 - line->X1) * scale;
    }
    return PruneSizeLines(lines, false, false, false);
}
