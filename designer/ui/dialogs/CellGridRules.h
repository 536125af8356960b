#pragma once
#include <QPoint>
#include <QSize>

// The pixel metrics of the grid-size picker, one table for every picker: margins round the grid
// (the bottom one holds the label under it), the gap between cells and the cell size.
struct TCellGridMetrics {
    int Left = 2;
    int Right = 2;
    int Top = 2;
    int Gap = 2;
    int Bottom = 30; // the first picker sets it to its label's height
    int CellWidth = 30;
    int CellHeight = 30;
};
TCellGridMetrics &CellGridMetrics();

// The smallest picker size of whole cells that is at least the size given.
QSize SnapGridSize(QSize size);
// The columns and rows of a picker of that size.
QSize GridCells(QSize size);
// The columns and rows up to a point of the picker; at least one of each, also for a point left
// of or above the picker.
QSize CellsAt(QPoint point);
