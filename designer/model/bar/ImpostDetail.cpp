/*
 * Measures the turned picture of a bar: it rotates points, gathers them into boxes and finds the
 * cut angles of the ends. The strip corners must be turned before DetailEndAngles sees them, since
 * it takes the leftmost corners for the b end and the rightmost for the e end. The arc version
 * works from the outer arc's centre and polyline instead, so these must match the corners passed
 * with them. Nothing is kept between calls.
 */
#include "designer/model/bar/ImpostDetail.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"

#include <algorithm>
#include <cmath>

TDetailBox BoxOfPoints(std::span<const TGeoPoint> points)
{
    if (points.empty())
        return {};
    // Starting from the first point keeps the origin out: (100, 50) and (200, 80) give a box from
    // X 100, not from 0.
    TDetailBox box{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TGeoPoint &p : points)
        BoxUnion(box, p.X, p.Y, p.X, p.Y);
    return box;
}

// Expects x1 <= x2 and y1 <= y2, because each value is compared with one side of the box only.
void BoxUnion(TDetailBox &box, Extended x1, Extended y1, Extended x2, Extended y2)
{
    box.MinX = std::min(box.MinX, x1);
    box.MinY = std::min(box.MinY, y1);
    box.MaxX = std::max(box.MaxX, x2);
    box.MaxY = std::max(box.MaxY, y2);
}

void RotatePoints(std::span<TGeoPoint> points, Extended c, Extended s, TGeoPoint centre)
{
    for (TGeoPoint &p : points) {
        // Both differences are taken before p is overwritten. With (c, s) = (0, 1) about the
        // origin, (0, 10) becomes (10, 0).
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
    // The exact comparison works because edge is copied unchanged from one of these corners.
    while (p < 3 && corners[p].X != edge)
        ++p;
    // a starts at a corner other than p, then moves to the outermost of the remaining three.
    size_t a = p == 0 ? 1 : 0;
    for (size_t i = 0; i < 4; ++i)
        if (i != p && (atMin ? corners[i].X < corners[a].X : corners[i].X > corners[a].X))
            a = i;
    const TGeoPoint below{edge, maxY};
    // With p = (0, 0), a = (20, 20) and maxY = 20, w is (0, 20) and the angle at p is 45, which
    // gives 45. If p itself lay at the bottom, w would coincide with it and give no direction,
    // hence the top.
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

TDetailEndAngles DetailArcEndAngles(const TGeoArc &b1e2, const TGeoArc &e1b2, TGeoPoint b1, TGeoPoint b2,
                                    TGeoPoint e1, TGeoPoint e2)
{
    // With equal radii e1b2 counts as the outer arc.
    const bool outerE1B2 = e1b2.Radius >= b1e2.Radius;
    const TGeoArc &outer = outerE1B2 ? e1b2 : b1e2;
    const TGeoPoint w = outer.Centre;
    // p the outer arc's corner, a the other corner of the end, next the arc's point beside p.
    auto angle = [&w](TGeoPoint p, TGeoPoint a, TGeoPoint next) {
        // When the end's other corner and the arc lie on different sides of the radius through p,
        // the two corners change roles.
        if (SideOfLine(w, p, a) != SideOfLine(w, p, next))
            std::swap(p, a);
        return std::fabs(90.0 - AngleAtVertexDeg(a, w, p));
    };
    // The points next to the ends are used because the end points lie on the radius lines
    // themselves and show no side.
    const TGeoPoint &nearFirst = outer.Points[1], &nearLast = outer.Points[ArcPointCount - 2];
    // The two arcs run in opposite directions, so the b end is at the last points here and at the
    // first ones below.
    if (outerE1B2) // e1 .. b2
        return {angle(b2, b1, nearLast), angle(e1, e2, nearFirst)};
    return {angle(b1, b2, nearFirst), angle(e2, e1, nearLast)}; // b1 .. e2
}

bool DetailEndAngleShown(double angle)
{
    for (double hidden : {0.0, 45.0, 90.0, 180.0})
        if (std::fabs(angle - hidden) < 0.1)
            return false;
    return true;
}
