/*
 * Turns point sets about a centre and reads the cut angles off the four corners of a turned bar.
 * DetailEndAngles takes the bounding box of the corners and measures each end against it, so the
 * corners must already lie with the axis along +x. Nothing is kept between calls.
 */
#include "designer/model/ImpostDetail.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/Points.h"

#include <algorithm>
#include <cmath>

void RotatePoints(std::span<TGeoPoint> points, Extended c, Extended s, TGeoPoint centre)
{
    // Both offsets are taken before p is overwritten, since each new coordinate needs both old
    // ones. With (c, s) = (0, 1) a point 10 below the centre in +y lands 10 to its right.
    for (TGeoPoint &p : points) {
        const Extended dx = p.X - centre.X, dy = p.Y - centre.Y;
        p = {centre.X + dx * c + dy * s, centre.Y - dx * s + dy * c};
    }
}

namespace {

bool Within(TGeoPoint a, TGeoPoint b) { return GeoAbs(a.X - b.X) <= 0.0001 && GeoAbs(a.Y - b.Y) <= 0.0001; }

// atMin: the b end at the box's left, else the e end at its right.
double EndAngle(const std::array<TGeoPoint, 4> &corners, bool atMin, Extended minX, Extended maxX, Extended minY,
                Extended maxY)
{
    const Extended edge = atMin ? minX : maxX;
    size_t p = 0;
    // Exact comparison works because edge was copied from one of these corners.
    while (p < 3 && corners[p].X != edge)
        ++p;
    size_t a = p == 0 ? 1 : 0;
    for (size_t i = 0; i < 4; ++i)
        if (i != p && (atMin ? corners[i].X < corners[a].X : corners[i].X > corners[a].X))
            a = i;
    const TGeoPoint below{edge, maxY};
    // Corners (0,0), (100,0), (100,20), (20,20): at the left p is (0,0), a is (20,20) and w is
    // (0,20), so the angle at p is 45 and the result 45.
    const TGeoPoint w = Within(corners[p], below) || Within(corners[a], below) ? TGeoPoint{edge, minY} : below;
    return std::fabs(90.0 - AngleAtVertexDeg(corners[a], w, corners[p]));
}

} // namespace

TDetailEndAngles DetailEndAngles(const std::array<TGeoPoint, 4> &corners)
{
    auto byX = [](TGeoPoint l, TGeoPoint r) { return l.X < r.X; };
    auto byY = [](TGeoPoint l, TGeoPoint r) { return l.Y < r.Y; };
    const Extended minX = std::min_element(corners.begin(), corners.end(), byX)->X;
    const Extended maxX = std::max_element(corners.begin(), corners.end(), byX)->X;
    const Extended minY = std::min_element(corners.begin(), corners.end(), byY)->Y;
    const Extended maxY = std::max_element(corners.begin(), corners.end(), byY)->Y;
    return {EndAngle(corners, true, minX, maxX, minY, maxY), EndAngle(corners, false, minX, maxX, minY, maxY)};
}

bool DetailEndAngleShown(double angle)
{
    // The bound is strict and applies on both sides: 44.95 is hidden, 45.2 is shown.
    for (double hidden : {0.0, 45.0, 90.0, 180.0})
        if (std::fabs(angle - hidden) < 0.1)
            return false;
    return true;
}
