// The outline of a joint block, its length and its transforms; plain geometry, no widgets.
#include "designer/ui/design/block/SoedBlock.h"

#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/Transforms.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Where the axis meets the line through the corner in direction n.
bool FootOnAxis(const TGeoLine &axis, TGeoPoint corner, TGeoPoint n, TGeoPoint &foot)
{
    return LinesCross(axis, LineByPoints(corner, PntAdd(corner, n)), foot);
}

// The axis crossed with the neighbour's side that faces the point; the end stays when they do
// not cross.
void TrimAtNeighbour(TSoedBlock &neighbour, const TGeoLine &axis, TGeoPoint farEnd, TGeoPoint &end)
{
    const TGeoLine side = SideOfLine(*neighbour.StartPoint(), *neighbour.EndPoint(), farEnd) > 0
                              ? LineByPoints(neighbour.CornerB1, neighbour.CornerB2)
                              : LineByPoints(neighbour.CornerA1, neighbour.CornerA2);
    TGeoPoint crossing;
    if (LinesCross(axis, side, crossing))
        end = crossing;
}

} // namespace

void TSoedBlock::Rebuild()
{
    if (!LengthChanged)
        StoredLength = CalcLength();
    const TGeoPoint n = VecTurnedCw(UnitVector(FStartPoint, FEndPoint));
    const TGeoLine axis = LineByPoints(FStartPoint, FEndPoint);
    TGeoPoint s = FStartPoint;
    TGeoPoint e = FEndPoint;
    if (StartBlock)
        TrimAtNeighbour(*StartBlock, axis, FEndPoint, s);
    if (EndBlock)
        TrimAtNeighbour(*EndBlock, axis, FStartPoint, e);
    const TGeoPoint h = PntScale(n, Extended(TotalWidth / 2 / Scale));
    const TGeoPoint o = PntScale(OffsetDir, Extended(OffsetDist / Scale));
    CornerA1 = PntAdd(PntSub(s, h), o);
    CornerB1 = PntAdd(PntAdd(s, h), o);
    CornerA2 = PntAdd(PntSub(e, h), o);
    CornerB2 = PntAdd(PntAdd(e, h), o);

    if (FStartPoint.X == FEndPoint.X) {
        FOrientation = 1;
        AxisCoord = double(FEndPoint.X);
        SideMax = double(std::max(CornerA1.X, CornerB1.X));
        SideMin = double(std::min(CornerA1.X, CornerB1.X));
    } else {
        FOrientation = 2;
        AxisCoord = double(FEndPoint.Y);
        SideMax = double(std::max(CornerA1.Y, CornerB1.Y));
        SideMin = double(std::min(CornerA1.Y, CornerB1.Y));
    }
    if (!LengthChanged && CalcLength() != StoredLength)
        LengthChanged = 1;
}

int32_t TSoedBlock::CalcLength() const
{
    const TGeoLine axis = LineByPoints(FStartPoint, FEndPoint);
    const TGeoPoint n = VecTurnedCw(UnitVector(FStartPoint, FEndPoint));
    TGeoPoint a1, b1, a2, b2;
    const bool trimmed = FootOnAxis(axis, CornerA1, n, a1) && FootOnAxis(axis, CornerB1, n, b1) &&
                         FootOnAxis(axis, CornerA2, n, a2) && FootOnAxis(axis, CornerB2, n, b2);
    const TGeoPoint from = trimmed ? b1 : FStartPoint;
    const TGeoPoint to = trimmed ? b2 : FEndPoint;
    const double mm = double(PntDistance(from, to)) * Scale;
    // One decimal, half to even: a fraction of 0.95 mm or more makes a whole millimetre.
    const double tenths = std::nearbyint(mm * 10) / 10;
    if (!std::isfinite(tenths) || tenths >= double(std::numeric_limits<int32_t>::max()))
        return 0;
    return int32_t(tenths);
}

void TSoedBlock::ScaleEndPoint(TGeoPoint &point, TGeoPoint centre, double newScale) const
{
    if (PntCompare(point, centre) || newScale == 0)
        return;
    point = PntAdd(centre, PntScale(PntSub(point, centre), Extended(Scale / newScale)));
}

void TSoedBlock::Rescale(TGeoPoint centre, double newScale)
{
    // The corners move with the ends, so that the length the items were written for is taken in
    // the new scale too: a rescale alone changes no length.
    for (TGeoPoint *point : {&FStartPoint, &FEndPoint, &CornerA1, &CornerB1, &CornerB2, &CornerA2})
        ScaleEndPoint(*point, centre, newScale);
    if (newScale != 0)
        Scale = newScale;
    Rebuild();
}

void TSoedBlock::Move(TGeoPoint v)
{
    FStartPoint = PntAdd(FStartPoint, v);
    FEndPoint = PntAdd(FEndPoint, v);
    Rebuild();
}

void TSoedBlock::Mirror(const TGeoLine &axis, TGeoPoint direction)
{
    MirrorPoint(FStartPoint, direction, axis);
    MirrorPoint(FEndPoint, direction, axis);
    Assign(Pieces, FStartPoint, FEndPoint, OffsetDir, OffsetDist, Scale);
}

bool TSoedBlock::SideOnLine(const TGeoLine &line, TGeoPoint &first, TGeoPoint &second) const
{
    if (PntOnLine(CornerA1, line) && PntOnLine(CornerA2, line)) {
        first = CornerA1;
        second = CornerA2;
        return true;
    }
    if (PntOnLine(CornerB1, line) && PntOnLine(CornerB2, line)) {
        first = CornerB1;
        second = CornerB2;
        return true;
    }
    return false;
}
