/*
 * Describes an arch over a flat base and computes its outline. The check lets through arches no
 * higher than half their width. The points then come from the circle through the top and both base
 * ends, cut into NumSeg equal arcs. The circle is found with y upwards and the origin in the
 * middle of the base, while the output has y downwards and starts at the top left.
 */
#include "libs/shapes/CircleThrough.h"
#include "libs/shapes/CurvedShapes.h"
#include "libs/shapes/SizeChecks.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Points.h"

#include <cmath>

namespace vh::shapes {

namespace {

const QString NoArc = QStringLiteral("Не правильно введены значения! Нельзя построить дугу с введенными значениями");

// The circle of the arch in the frame with y upwards and the origin in the middle of the base.
bool archCircle(double h, double w, TGeoArc &circle)
{
    return circleThrough({0, h}, {-w / 2, 0}, {w / 2, 0}, circle.Centre, circle.Radius);
}

Refusal checkLunette(ShapeSizes &s)
{
    if (s.isEmpty("H") || s.isEmpty("W"))
        return QStringLiteral("Должны быть установлены все размеры!");
    const double h = s.value("H"), w = s.value("W");
    if (!(h > 0) || !(w > 0))
        return NoArc;
    // A half circle is the limit: 500 high on 1000 wide passes, 501 does not.
    if (2 * h > w)
        return QStringLiteral("Конструкции с высотой большей радиуса не поддерживаются!");
    TGeoArc circle;
    // The same three points in the output frame; only whether a circle exists matters here, and
    // the circle itself is dropped.
    if (!circleThrough({w / 2, 0}, {0, h}, {w, h}, circle.Centre, circle.Radius))
        return NoArc;
    return std::nullopt;
}

// The point of the circle in direction (cos t, -sin t) from its centre, moved to the output frame.
TGeoPoint onArch(const TGeoArc &circle, Extended t, double h, double w)
{
    TGeoPoint d{std::cos(t), -std::sin(t)};
    PntSnapSmall(d);
    TGeoPoint at = PntAdd(circle.Centre, PntScale(d, circle.Radius));
    LineCircleCrossNear(&circle, circle.Centre, PntAdd(circle.Centre, d), d, at);
    // Moves the origin to the left end and turns y over, so the top of the arch (0, h) becomes
    // (w/2, 0).
    return {at.X + w / 2, h - at.Y};
}

std::vector<ShapeEntry> lunettePoints(const ShapeSizes &s)
{
    const double h = s.value("H"), w = s.value("W");
    const int n = static_cast<int>(s.value("NumSeg"));
    TGeoArc circle;
    // An empty list means that no outline could be built.
    if (n < 1 || !archCircle(h, w, circle))
        return {};
    const TGeoPoint centre{circle.Centre.X + w / 2, h - circle.Centre.Y};
    const Extended a0 = PntAngleY(PntSub(TGeoPoint{-w / 2, 0}, circle.Centre));
    // a0 is half the angle of the arch. For 500 by 1000 it is a quarter turn, so t runs from π at
    // the left end through 3π/2 at the top to 2π.
    const Extended step = 2 * a0 / n;
    std::vector<ShapeEntry> entries;
    for (int i = 0; i < n; ++i) {
        const Extended t = 3 * GeoPi / 2 - a0 + i * step;
        const TGeoPoint start = onArch(circle, t, h, w);
        const TGeoPoint middle = onArch(circle, t + step / 2, h, w);
        entries.push_back(ShapeEntry{false, start.X, start.Y});
        // An arc entry follows its start point and carries the centre, a point halfway along and
        // the radius; the next start point, or the closing one, ends it.
        entries.push_back(ShapeEntry{true, centre.X, centre.Y, middle.X, middle.Y,
                                     static_cast<double>(circle.Radius), 1});
    }
    // The right end is given exactly instead of through sine and cosine, so rounding can't lift it
    // off the base.
    entries.push_back(ShapeEntry{false, w, h});
    return entries;
}

ShapeDescr makeLunette()
{
    ShapeDescr d;
    d.name = QStringLiteral("Полукруг");
    d.caption = QStringLiteral("Полукруг");
    d.pointCount = 4;
    d.fields = {"H", "W"};
    d.position = QPoint(600, 305);
    d.clientSize = QSize(276, 364);
    d.buttonTop = 336;
    d.fieldPlaces = {{"H", QRect(118, 109, 33, 21)}, {"W", QRect(134, 216, 33, 21)}};
    d.extras = {{ControlKind::SpinBox, "NumSeg", "1", {144, 280}, {49, 21}, true, 1, 10},
                {ControlKind::Label, "Label1", QStringLiteral("Количество сегментов"), {8, 288}, {136, 13}}};
    d.refusalCaption.clear();
    d.check = checkLunette;
    d.points = lunettePoints;
    d.sample = {{"H", "500"}, {"W", "1000"}, {"NumSeg", "1"}};
    // H is drawn through the middle of the sample, W 120 below its base.
    d.dimensions = {{"H", false, 0, 500, 500}, {"W", true, 0, 1000, 500 + 120}};
    d.drawingArea = QRectF(12, 71, 250, 155);
    return d;
}

} // namespace

const ShapeDescr &lunetteShape()
{
    static const ShapeDescr d = makeLunette();
    return d;
}

} // namespace vh::shapes
