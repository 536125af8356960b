/*
 * Fits a straight segment or a circular arc to a set of points by least squares. Both fits first
 * refuse too few points or a coordinate that is not finite, then find the ideal line or circle,
 * and last cut it to the stretch the points cover. The caller's results are written just before a
 * fit returns true, so a failed fit leaves them unchanged.
 */
#include "designer/geometry/PointFit.h"

#include "designer/geometry/CircleFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

bool AllFinite(std::span<const TGeoPoint> points)
{
    return std::all_of(points.begin(), points.end(),
                       [](const TGeoPoint &p) { return std::isfinite(double(p.X)) && std::isfinite(double(p.Y)); });
}

TGeoPoint OnCircle(const TGeoPoint &centre, double radius, double angle)
{
    return {centre.X + radius * std::cos(angle), centre.Y + radius * std::sin(angle)};
}

} // namespace

bool FitSegmentLSQ(std::span<const TGeoPoint> points, TGeoPoint &begin, TGeoPoint &end)
{
    if (points.size() < 2 || !AllFinite(points))
        return false;
    double mx = 0, my = 0;
    for (const TGeoPoint &p : points) {
        mx += double(p.X);
        my += double(p.Y);
    }
    mx /= double(points.size());
    my /= double(points.size());
    double sxx = 0, syy = 0, sxy = 0;
    for (const TGeoPoint &p : points) {
        const double dx = double(p.X) - mx, dy = double(p.Y) - my;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    // The direction of the largest spread: the principal axis of the points.
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
    const double ux = std::cos(angle), uy = std::sin(angle);
    // Distances along the axis are measured from the mean, so low ends at or below 0 and high at
    // or above it. For (0, 0) and (2, 2) the angle is 45° and low and high are -√2 and √2, which
    // gives back both points.
    double low = 0, high = 0;
    for (const TGeoPoint &p : points) {
        const double t = (double(p.X) - mx) * ux + (double(p.Y) - my) * uy;
        low = std::min(low, t);
        high = std::max(high, t);
    }
    if (!(high > low) || !std::isfinite(high - low))
        return false;
    begin = {mx + low * ux, my + low * uy};
    end = {mx + high * ux, my + high * uy};
    return true;
}

bool FitArcLSQ(std::span<const TGeoPoint> points, TArcFit &arc)
{
    if (points.size() < 3 || !AllFinite(points))
        return false;
    double radius = 0;
    TGeoPoint centre;
    if (!FitCircleLSQ(points, radius, centre) || !(radius > 0))
        return false;
    std::vector<double> angles;
    angles.reserve(points.size());
    for (const TGeoPoint &p : points)
        angles.push_back(std::atan2(double(p.Y - centre.Y), double(p.X - centre.X)));
    std::sort(angles.begin(), angles.end());
    // The widest gap, the one from the last direction round to the first included.
    constexpr double Turn = 2 * std::numbers::pi;
    size_t after = 0; // the direction that follows the widest gap
    double widest = angles.front() + Turn - angles.back();
    for (size_t i = 1; i < angles.size(); ++i)
        if (angles[i] - angles[i - 1] > widest) {
            widest = angles[i] - angles[i - 1];
            after = i;
        }
    // Directions of 170°, 180° and 190° are sorted as -170°, 170° and 180°. The gap across the
    // ±180° seam is 10° and the next one 340°, so the arc starts at 170°, ends at -170° and sweeps
    // 20°.
    const double first = angles[after];
    const double last = angles[(after + angles.size() - 1) % angles.size()];
    const double sweep = last >= first ? last - first : last + Turn - first;
    if (!(sweep > 0))
        return false;
    arc.Centre = centre;
    arc.Radius = radius;
    arc.Begin = OnCircle(centre, radius, first);
    arc.End = OnCircle(centre, radius, first + sweep);
    arc.Height = OnCircle(centre, radius, first + sweep / 2);
    return true;
}
