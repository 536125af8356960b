#include "designer/ui/dialogs/CellGridRules.h"

#include <algorithm>

namespace {

// How many steps cover the length: rounded up, none for a length of 0.
int Steps(int length, int step) { return length / step + (length % step != 0 ? 1 : 0); }

int Snap(int length, int before, int after, int step)
{
    const int inner = length - before - after;
    return inner % step == 0 ? length : (inner / step + 1) * step + after + before;
}

} // namespace

TCellGridMetrics &CellGridMetrics()
{
    static TCellGridMetrics metrics;
    return metrics;
}

QSize SnapGridSize(QSize size)
{
    const TCellGridMetrics &m = CellGridMetrics();
    return {Snap(size.width(), m.Left, m.Right, m.CellWidth + m.Gap),
            Snap(size.height(), m.Top, m.Bottom, m.CellHeight + m.Gap)};
}

QSize GridCells(QSize size)
{
    const TCellGridMetrics &m = CellGridMetrics();
    return {Steps(size.width() - m.Left - m.Right, m.CellWidth + m.Gap),
            Steps(size.height() - m.Top - m.Bottom, m.CellHeight + m.Gap)};
}

QSize CellsAt(QPoint point)
{
    const TCellGridMetrics &m = CellGridMetrics();
    // A pointer dragged out to the left or top still picks one cell: the callers lay out one
    // dividing bar fewer than cells and cannot take fewer than none.
    return {std::max(1, Steps(point.x(), m.CellWidth + m.Gap)), std::max(1, Steps(point.y(), m.CellHeight + m.Gap))};
}
