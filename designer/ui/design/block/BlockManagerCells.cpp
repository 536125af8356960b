#include "designer/ui/design/block/BlockManager.h"

#include "designer/geometry/Lines.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"

#include <algorithm>

namespace {
// The overall line of a direction makes no cells of its own once it is divided.
bool GivesCells(const TBlockSizeLine *line, size_t linesOfItsDirection)
{
    return !(line->Flags & TBlockSizeLine::Overall) || linesOfItsDirection == 1;
}

// The corners of an edge that lie on the axis side of where a side of the connector crosses the
// edge move onto the crossing.
void ClipEdge(TGeoPoint &a, TGeoPoint &b, TGeoPoint crossing, const TGeoLine &axis)
{
    TGeoPoint onAxis;
    if (!LinesCross(axis, LineByPoints(a, b), onAxis))
        return;
    const TGeoPoint towardsAxis = UnitVector(crossing, onAxis);
    for (TGeoPoint *corner : {&a, &b})
        if (PntLength(PntAdd(UnitVector(crossing, *corner), towardsAxis)) > 0.0001L)
            *corner = crossing;
}

// The cell less the body of the connector: each side that crosses two opposite edges of the
// cell cuts off what lies towards the connector's axis.
TLayoutCell ClipCell(const TLayoutCell &cell, TBlockConnector &connector)
{
    TGeoPoint tl{cell.Left, cell.Top}, tr{cell.Right, cell.Top}, br{cell.Right, cell.Bottom},
        bl{cell.Left, cell.Bottom};
    const TGeoLine axis = LineByPoints(*connector.StartPoint(), *connector.EndPoint());
    const std::pair<TGeoPoint, TGeoPoint> sides[] = {{connector.Corner(0), connector.Corner(3)},
                                                     {connector.Corner(1), connector.Corner(2)}};
    TGeoPoint *const edgePairs[2][2][2] = {{{&tl, &tr}, {&bl, &br}}, {{&tl, &bl}, {&tr, &br}}};
    for (const auto &[s1, s2] : sides)
        for (const auto &edges : edgePairs) {
            TGeoPoint x1, x2;
            if (!SegmentsCross(s1, s2, *edges[0][0], *edges[0][1], x1) ||
                !SegmentsCross(s1, s2, *edges[1][0], *edges[1][1], x2))
                continue;
            ClipEdge(*edges[0][0], *edges[0][1], x1, axis);
            ClipEdge(*edges[1][0], *edges[1][1], x2, axis);
        }
    return {double(tl.X), double(tl.Y), double(br.X), double(br.Y)};
}
} // namespace

std::vector<TBlockSizeLine *> TBlockManager::LinesAlong(const TOwnedList<TBlockSizeLine> &lines, uint8_t along)
{
    std::vector<TBlockSizeLine *> result;
    for (TBlockSizeLine *line : lines)
        if (line->Flags & along)
            result.push_back(line);
    std::stable_sort(result.begin(), result.end(), [](const auto *a, const auto *b) { return a->End > b->End; });
    return result;
}

void TBlockManager::BuildLayoutCells()
{
    const std::vector<TBlockSizeLine *> columns = LinesAlong(SizeLines, TBlockSizeLine::AlongX);
    const std::vector<TBlockSizeLine *> rows = LinesAlong(SizeLines, TBlockSizeLine::AlongY);
    Cells.clear();
    for (const TBlockSizeLine *x : columns) {
        if (!GivesCells(x, columns.size()))
            continue;
        for (const TBlockSizeLine *y : rows)
            if (GivesCells(y, rows.size()))
                Cells.push_back({x->Start, y->Start, x->End, y->End});
    }
    for (TLayoutCell &cell : Cells)
        for (TBlockConnector *connector : Connectors)
            cell = ClipCell(cell, *connector);
}
