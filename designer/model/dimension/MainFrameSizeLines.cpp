// The two rows of dimension lines of a frame, laid out through the dimension points of its tree:
// the horizontal row below the construction, the vertical row left of it, each ending in an
// overall line. The frame's own rows and those of an automation picture.
#include "designer/model/DrawParams.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/dimension/SizeLineLayout.h"

#include <cmath>
#include <span>

namespace {

constexpr int NarrowSpacing = 20;
constexpr int WideSpacing = 40;
// The automation picture's switch that dimensions the sash bars too.
constexpr int32_t SashBarsSwitch = 1;

// How a layout lays its rows.
struct TRowSettings {
    int Offset = 0;
    int Spacing = 0;
    uint8_t Mode = 0;
    bool Reverse = false;
};

// Lays both rows out again through the points from the list's first line on and removes the
// lines no longer needed; every line's value is its length.
void LayOutRows(TMainFrame &frame, std::span<const TSizeRef> points, TSizeLineList &lines, const TRowSettings &s,
                TDesignWindow *window)
{
    std::vector<TSizeRef> byX(points.begin(), points.end());
    std::vector<TSizeRef> byY = byX;
    SortSizeRefs(byX, true);
    SortSizeRefs(byY, false);
    for (TSizeLine *line : lines)
        line->Reset();
    TSizeLineTarget target{lines, 0, frame.Scale, &frame, window};
    TSizeRow row{double(byY.back().Pnt->Y), 0, s.Offset, s.Spacing, s.Mode, s.Reverse, true, false, 0};
    BuildSizeLinesAlong(byX, target, row);
    row.Level = double(byX.front().Pnt->X);
    row.AlongX = false;
    BuildSizeLinesAlong(byY, target, row);
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (!lines[i]->Active)
            lines.removeAt(i);
    for (TSizeLine *line : lines)
        line->Value = std::fabs(line->X2 - line->X1) * frame.Scale;
}

std::vector<TSizeLine *> PartsOfRow(const TSizeLineList &lines, uint8_t row)
{
    std::vector<TSizeLine *> parts;
    for (TSizeLine *line : lines)
        if ((line->Flags & row) && !line->IsOverall())
            parts.push_back(line);
    return parts;
}

// The marks the user put on the row's partial lines, in list order; none when no line is marked.
std::vector<uint8_t> MarksOfRow(const TSizeLineList &lines, uint8_t row)
{
    std::vector<uint8_t> marks;
    bool marked = false;
    for (const TSizeLine *part : PartsOfRow(lines, row)) {
        marks.push_back(part->Typed);
        marked = marked || part->Typed;
    }
    return marked ? marks : std::vector<uint8_t>{};
}

// The marks go back in order while the row has as many partial lines as before.
void RestoreMarks(const TSizeLineList &lines, uint8_t row, const std::vector<uint8_t> &marks)
{
    const std::vector<TSizeLine *> parts = PartsOfRow(lines, row);
    if (marks.empty() || parts.size() != marks.size())
        return;
    for (size_t i = 0; i < parts.size(); ++i)
        parts[i]->Typed = marks[i];
}

} // namespace

void TMainFrame::BuildSizeLines(int spacing)
{
    std::vector<TSizeRef> points;
    int32_t count = 0;
    CountElements(points, count, TDimPointCollect::Fill);
    if (points.empty())
        return;
    const std::vector<uint8_t> marksH = MarksOfRow(SizeLines, TSizeLine::Horizontal);
    const std::vector<uint8_t> marksV = MarksOfRow(SizeLines, TSizeLine::Vertical);
    if (spacing == 0)
        spacing = MainWindow && MainWindow->WideSizeSpacing() ? WideSpacing : NarrowSpacing;
    LayOutRows(*this, points, SizeLines, {spacing, spacing, SizeLineMode, SizeLineReverse == 1}, GetOwnerForm());
    for (TSizeLine *line : SizeLines)
        line->HasValue = line->IsHorizontal() ? HorzSizesKnown : VertSizesKnown;
    RestoreMarks(SizeLines, TSizeLine::Horizontal, marksH);
    RestoreMarks(SizeLines, TSizeLine::Vertical, marksV);
}

void TMainFrame::SetSizeLineMode(uint8_t mode)
{
    SizeLineMode = mode;
    BuildSizeLines(0);
}

bool TMainFrame::BuildAutomationSizeLines(TSizeLineList &lines)
{
    if (!DrawParams)
        return false;
    const TDrawParams &params = *DrawParams;
    std::vector<TSizeRef> points;
    int32_t count = 0;
    CountElements(points, count,
                  params.Mode == SashBarsSwitch ? TDimPointCollect::FillWithSashBars : TDimPointCollect::Fill);
    if (points.empty())
        return false;
    // The size mode's low byte chooses cumulative lines, its third byte the far end as start.
    const TRowSettings settings{params.SizeWidth, params.SizeWidth, uint8_t(params.SizeMode & 1),
                                ((params.SizeMode >> 16) & 1) != 0};
    LayOutRows(*this, points, lines, settings, nullptr);
    for (TSizeLine *line : lines)
        line->HasValue = 1;
    PruneSizeLines(lines, false, false, false);
    return true;
}
