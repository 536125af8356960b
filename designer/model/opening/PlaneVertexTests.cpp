// The small questions the frame model asks of an opening's vertices and sides while it rebuilds
// planes and recalculates beads.
#include "designer/geometry/ArcParts.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/opening/Plane.h"

#include <cmath>

namespace {

constexpr double SideLengthTolerance = 0.1; // mm a side may move without counting as changed
// Lengths come from binary coordinates: a move that reads 0.1 mm must not count as more.
constexpr double SideLengthRounding = 1e-9;

} // namespace

TGeoPoint *TPlane::VertexPoint(qsizetype i) const
{
    if (i == -1)
        i = Vertices.size() - 1;
    if (i < 0 || i >= Vertices.size())
        return nullptr;
    return Vertices[i].Corner;
}

std::vector<TGeoPoint> TPlane::GetVertexArray() const
{
    std::vector<TGeoPoint> points;
    points.reserve(static_cast<size_t>(Vertices.size()));
    for (qsizetype i = 0; i < Vertices.size(); ++i)
        points.push_back(CornerAt(i));
    return points;
}

bool TPlane::CountVerticesIn(std::span<const TGeoPoint> points, int &count) const
{
    count = 0;
    for (const TGeoPoint &p : points)
        for (const TPlaneVertex &v : Vertices)
            if (PntEqual(&p, v.Corner))
                ++count;
    return count > 0;
}

double TPlane::SideLength(const TPlaneVertex &vertex, TGeoPoint next)
{
    if (!vertex.Corner)
        return 0;
    const TGeoPoint start = *vertex.Corner;
    if (!vertex.SideBar || !vertex.SideBar->IsArc())
        return static_cast<double>(PntDistance(start, next));
    const TGeoArc *arc = vertex.SideBar->ArcAtPoint(start);
    return arc ? static_cast<double>(SubArcLength(start, next, arc)) : 0;
}

bool TPlane::SideLengthsChanged()
{
    std::vector<double> lengths = ComputeSideLengths();
    bool changed = lengths.size() != SideLengths.size();
    for (size_t i = 0; !changed && i < lengths.size(); ++i)
        changed = std::fabs(lengths[i] - SideLengths[i]) > SideLengthTolerance + SideLengthRounding;
    if (changed)
        SideLengths = std::move(lengths);
    return changed;
}
