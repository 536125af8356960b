/*
 * Supplies the circle as one ShapeDescr, built on first use and shared afterwards. The contour
 * formula cuts the circle into equal segments, each a seam corner followed by an arc entry. The
 * check and the formula take the radius through the same helper, so they agree on which field
 * counts; only the check refuses a radius that is not above 0.
 */
#include "libs/shapes/CurvedShapes.h"
#include "libs/shapes/SizeChecks.h"

#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Points.h"

#include <cmath>

namespace vh::shapes {

namespace {

// R wins when both are filled.
double radiusOf(const ShapeSizes &s)
{
    return s.isEmpty("R") ? s.value("D") / 2 : s.value("R");
}

Refusal checkRound(ShapeSizes &s)
{
    if (s.isEmpty("R") && s.isEmpty("D"))
        return QStringLiteral("Хотя бы один размер должен быть установлен");
    if (!(radiusOf(s) > 0))
        return QStringLiteral("Радиус должен быть больше нуля!");
    return std::nullopt;
}

// The point of the circle about the origin in direction (cos t, -sin t), in the output frame.
TGeoPoint onCircle(const TGeoArc &circle, double t, double r)
{
    const TGeoPoint d{std::cos(t), -std::sin(t)};
    TGeoPoint at = PntScale(d, r);
    LineCircleCrossNear(&circle, circle.Centre, d, d, at);
    // Shifts the circle's box to start at 0 and turns y over; with the negated sine above, y comes
    // out as r + r sin t.
    return {at.X + r, r - at.Y};
}

std::vector<ShapeEntry> roundPoints(const ShapeSizes &s)
{
    const int n = static_cast<int>(s.value("NumSeg"));
    // Keeps the step below from dividing by 0; the contour is then empty.
    if (n < 1)
        return {};
    const double step = 6.283185307179586 / n;
    const double a = s.value("StartAngle") * std::numbers::pi / 180;
    const double r = radiusOf(s);
    TGeoArc circle;
    circle.Radius = r;
    std::vector<ShapeEntry> entries;
    for (int i = 0; i < n; ++i) {
        // t starts at the leftmost point and grows clockwise on the output. For r = 500, two
        // segments and angle 0 the entries are corner (0, 500), arc through (500, 0), corner
        // (1000, 500), arc through (500, 1000).
        const double t = std::numbers::pi + a + i * step;
        const TGeoPoint start = onCircle(circle, t, r);
        const TGeoPoint middle = onCircle(circle, t + step / 2, r);
        entries.push_back(ShapeEntry{false, start.X, start.Y});
        // The arc ends at the corner the next pass adds, the last one at the first corner, so no
        // end point is stored.
        entries.push_back(ShapeEntry{true, r, r, middle.X, middle.Y, r, 1});
    }
    return entries;
}

ShapeDescr makeRound()
{
    ShapeDescr d;
    d.name = QStringLiteral("Круг");
    d.caption = QStringLiteral("Круг");
    // Two entries for each of the two segments NumSeg starts with; the real count follows NumSeg.
    d.pointCount = 4;
    d.fields = {"R", "D"};
    d.position = QPoint(600, 305);
    d.clientSize = QSize(276, 384);
    d.buttonTop = 352;
    d.fieldPlaces = {{"R", QRect(230, 13, 33, 21)}, {"D", QRect(30, 16, 33, 21)}};
    d.extras = {
        {ControlKind::SpinBox, "NumSeg", "2", {144, 280}, {49, 21}, true, 2, 10},
        {ControlKind::PlainEdit, "StartAngle", "0", {144, 312}, {49, 21}},
        {ControlKind::Label, "Label1", QStringLiteral("Количество сегментов"), {8, 288}, {136, 13}},
        {ControlKind::Label, "Label2", QStringLiteral("Угол поворота первого шва от отметки \"0\" по часовой стрелке"),
         {8, 304}, {137, 41}},
        {ControlKind::Label, "Label3", QStringLiteral("грд"), {200, 317}, {20, 13}},
    };
    d.refusalCaption.clear();
    d.check = checkRound;
    d.points = roundPoints;
    d.sample = {{"R", "500"}, {"NumSeg", "2"}, {"StartAngle", "0"}};
    d.dimensions = {{"R", false, 0, 500, 1110}, {"D", true, 0, 1000, -110}};
    d.drawingArea = QRectF(20, 14, 240, 240);
    return d;
}

} // namespace

const ShapeDescr &roundShape()
{
    static const ShapeDescr d = makeRound();
    return d;
}

} // namespace vh::shapes
