// What the frame's plane rebuild asks of an opening's vertices: duplicates dropped, the same
// opening recognised across a rebuild, and the side lengths remembered.
#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include <algorithm>

namespace {

// A vertex without a corner matches nothing, not even another such vertex.
bool HasVertexNear(const TPlane &plane, const TPlaneVertex &v)
{
    return std::any_of(plane.Vertices.begin(), plane.Vertices.end(), [&v](const TPlaneVertex &w) {
        return v.Corner && w.Corner && PntDistance(*v.Corner, *w.Corner) < 0.0001L;
    });
}

} // namespace

void TPlane::RemoveDuplicateVertices()
{
    if (Vertices.isEmpty())
        return;
    const TGeoPoint *kept = Vertices.front().Corner;
    // The index stays put after a removal, since the next vertex moves into its place. Corners A,
    // A, B, A become A, B, A here, and the check of the ends below then leaves A, B.
    for (qsizetype i = 1; i < Vertices.size();) {
        if (PntEqual(Vertices[i].Corner, kept)) {
            Vertices.removeAt(i);
        } else {
            kept = Vertices[i].Corner;
            ++i;
        }
    }
    // The size check keeps a lone vertex from being compared with itself and removed.
    if (Vertices.size() >= 2 && PntEqual(Vertices.back().Corner, Vertices.front().Corner))
        Vertices.removeLast();
}

// Order and starting vertex do not matter. One direction suffices because the counts are equal,
// provided a holds no duplicates.
bool TPlane::SameVertexSet(const TPlane &a, const TPlane &b)
{
    if (a.Vertices.size() != b.Vertices.size())
        return false;
    return std::all_of(a.Vertices.begin(), a.Vertices.end(),
                       [&b](const TPlaneVertex &v) { return HasVertexNear(b, v); });
}

// Even one shared vertex counts only when both openings have equally many.
bool TPlane::SharesAnyVertex(const TPlane &a, const TPlane &b)
{
    if (a.Vertices.size() != b.Vertices.size())
        return false;
    return std::any_of(a.Vertices.begin(), a.Vertices.end(),
                       [&b](const TPlaneVertex &v) { return HasVertexNear(b, v); });
}

// Lengths in millimetres, an arc side by its chord: 200 units at scale 5 give 1000. Without an
// owner they are zero.
std::vector<double> TPlane::ComputeSideLengths() const
{
    const qsizetype n = Vertices.size();
    std::vector<double> lengths(static_cast<size_t>(n), 0.0);
    if (!Owner)
        return lengths;
    for (qsizetype i = 0; i < n; ++i)
        lengths[size_t(i)] = static_cast<double>(PntDistance(CornerAt(i + 1), CornerAt(i))) * Owner->Scale;
    return lengths;
}

// Sets the baseline that SideLengthsChanged compares against.
void TPlane::ResetSideLengths() { SideLengths = ComputeSideLengths(); }
