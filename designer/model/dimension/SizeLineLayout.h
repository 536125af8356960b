#pragma once
// Rows of dimension lines laid out through dimension points: a horizontal row below the points,
// measuring along x, and a vertical row to their left, measuring along y, each ending in an
// overall line. The frame model, decorative layouts and pictures use them.
#include "designer/model/muntin/DecorAnchor.h"
#include "designer/model/dimension/SizeLine.h"

#include <QList>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class TMainFrame;
class TDesignWindow;

// Makes a new line of a layout: start, level, flags, scale, frame and window as TSizeLine takes
// them.
using TSizeLineMaker = std::unique_ptr<TSizeLine> (*)(double start, double level, uint8_t flags, double scale,
                                                      TMainFrame *frame, TDesignWindow *window);
// The lines of the frame's rows, and those of an opening's decorative-bar layout.
std::unique_ptr<TSizeLine> MakeSizeLine(double start, double level, uint8_t flags, double scale, TMainFrame *frame,
                                        TDesignWindow *window);
std::unique_ptr<TSizeLine> MakeDekorSizeLine(double start, double level, uint8_t flags, double scale, TMainFrame *frame,
                                             TDesignWindow *window);

// Where a layout puts its lines. The list owns them; LineIndex counts the lines positioned so
// far: while it is below the list's count the line there is laid out again, else MakeLine makes
// a new one with Frame and Window and it is appended.
struct TSizeLineTarget {
    TSizeLineList &Lines;
    int LineIndex = 0;
    double Scale = 1; // millimetres per drawing unit
    TMainFrame *Frame = nullptr;
    TDesignWindow *Window = nullptr;
    TSizeLineMaker MakeLine = MakeSizeLine;
};

// Two coordinates (drawing units, scale millimetres per unit) lie a millimetre or more apart: their
// points end different lines of a row.
bool SizeCoordsApart(Extended a, Extended b, double scale);

// One row. Two points are apart when they lie a millimetre or more from each other.
struct TSizeRow {
    double Level = 0;       // the edge the row is laid from: the largest y, or the smallest x
    double SecondLevel = 0; // the opposite edge, where the row of marked points may go
    int Offset = 0;         // distance of the first line from the level
    int Spacing = 0;        // between lines
    uint8_t Mode = 0;       // 0 chained, 1 cumulative from the row's first point
    bool Reverse = false;   // laid from the far end
    bool AlongX = true;     // horizontal row; else vertical
    bool OtherSide = false; // marked points go to the other side
    double MinGap = 0;      // millimetres; not 0 asks for the two-ended layout
};

// The two-ended layout: lines from both outer points towards the middle, each one spacing
// further out, and the overall line beyond them. False, nothing laid out, when MinGap is 0 or
// the outer points lie no more than MinGap apart.
bool BuildSizeLinesSplit(std::span<const TSizeRef> sorted, TSizeLineTarget &target, const TSizeRow &row);
// One row through the points sorted along it. Points of kind 1 (marked) get a row of their own
// in a chained row that is not reversed; a line whose first points include one of kind 3 is
// fixed.
void BuildSizeLinesAlong(std::span<const TSizeRef> sorted, TSizeLineTarget &target, TSizeRow row);
// Sorts the points along x (alongX) or y, points at the same coordinate in their given order.
void SortSizeRefs(std::vector<TSizeRef> &refs, bool alongX);
// Sorts the copies by x and by y and lays out the horizontal row, then the vertical row.
void BuildSizeLinesBoth(std::vector<TSizeRef> &byX, std::vector<TSizeRef> &byY, TSizeLineTarget &target, int offset,
                        int spacing, uint8_t mode, bool reverse, double minGap, bool otherSideX, bool otherSideY);
// Both rows through the points into the list (from its first line on), every line with its value
// shown; lines under half a millimetre are dropped and duplicates merged (the PruneSizeLines
// result).
uint8_t BuildSizeLinesFromArray(std::span<const TSizeRef> refs, double scale, uint8_t mode, bool reverse,
                                TSizeLineList &lines, int offset, int spacing);

// ---- Decor chains of an opening: the same rows through the anchors of its decorative bars and
// the corners of its light, one line per distinct anchor coordinate (anchors less than a
// millimetre apart share a line end), the overall line last. Lines are made by the target's
// maker, so that an opening's list gets decor lines.
// One chain through the anchors sorted along row.AlongX; row.MinGap above 0 stacks the lines of
// a chain wider than that in rows from both ends.
void AlignSegmentsBySize(std::span<const DecorAnchor> sorted, TSizeLineTarget &target, const TSizeRow &row);
// The chain options both runs share: the first offset and step, the layout mode (0 chained, 1
// from the first anchor), laid from the far end, the span that stacks rows, and for each
// direction whether its points go to the other side.
struct TDecorChains {
    int Offset = 0;
    int Spacing = 0;
    uint8_t Mode = 0;
    bool Reverse = false;
    double MinGap = 0;
    bool OtherSideX = false;
    bool OtherSideY = false;
};
// Sorts the anchors by x and the copy by y, then lays out the horizontal chain below the
// lowest anchor and the vertical chain left of the leftmost one on the same target.
void BuildDecorSizeChains(std::vector<DecorAnchor> &byX, std::vector<DecorAnchor> &byY, TSizeLineTarget &target,
                          const TDecorChains &chains);
