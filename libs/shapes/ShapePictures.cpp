/*
 * Draws the pictures of a shape and places its size edits, all from the contour its formula gives
 * for the sample sizes. The contour becomes a painter path in millimetres, scaled into each button
 * cell or, together with the dimension lines, into the drawing. The drawing and the edit places
 * share one transform, so a change to it moves both alike.
 */
#include "libs/shapes/ShapePictures.h"

#include "libs/buttonpicture/ButtonPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace vh::shapes {

namespace {

constexpr int CellSize = 75;
constexpr int CellMargin = 6;
constexpr int EditWidth = 44;
constexpr int EditHeight = 21;
// Half an edit plus 4 pixels, 26 in all, so that an edit centred on a dimension line at the rim
// still fits.
constexpr int DrawingMargin = EditWidth / 2 + 4;
const QColor ButtonBackground(255, 0, 0);
const QColor FirstCellFill(80, 255, 255);
const QColor OtherCellFill(255, 180, 170);

QPointF cornerOf(const ShapeEntry &e)
{
    return {static_cast<double>(e.x), static_cast<double>(e.y)};
}

// The arc from start to end through the entry's middle point, as a polyline.
void addArc(QPainterPath &path, const ShapeEntry &arc, QPointF start, QPointF end)
{
    const QPointF centre = cornerOf(arc);
    const QPointF middle(static_cast<double>(arc.middleX), static_cast<double>(arc.middleY));
    auto angleOf = [&](QPointF p) { return std::atan2(p.y() - centre.y(), p.x() - centre.x()); };
    const double a0 = angleOf(start);
    auto sweepTo = [&](QPointF p) {
        double s = angleOf(p) - a0;
        while (s < 0)
            s += 2 * std::numbers::pi;
        return s;
    };
    double sweep = sweepTo(end);
    // With the start at 0, the end at 90 and the middle at 225 degrees the sweep becomes 90 - 360
    // = -270, which passes the middle. When start and end coincide, the sweep of 0 becomes a full
    // turn.
    if (sweepTo(middle) > sweep) // the middle lies the other way round
        sweep -= 2 * std::numbers::pi;
    const double radius = std::hypot(start.x() - centre.x(), start.y() - centre.y());
    constexpr int Steps = 32;
    for (int i = 1; i <= Steps; ++i) {
        const double a = a0 + sweep * i / Steps;
        path.lineTo(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
    }
}

QPainterPath contourPath(const std::vector<ShapeEntry> &entries)
{
    QPainterPath path;
    // Corners are gathered first because an arc needs the corner after it, which for the last
    // entry is the first corner.
    std::vector<QPointF> cornerList;
    for (const ShapeEntry &e : entries)
        if (!e.arc)
            cornerList.push_back(cornerOf(e));
    if (cornerList.empty())
        return path;
    path.moveTo(cornerList.front());
    size_t corner = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // An arc is drawn from the corner before it, so it is skipped here and corner counts
        // corners alone.
        if (entries[i].arc)
            continue;
        const size_t next = i + 1 < entries.size() ? i + 1 : 0;
        const QPointF to = cornerList[(corner + 1) % cornerList.size()];
        if (entries[next].arc)
            addArc(path, entries[next], cornerList[corner], to);
        else
            path.lineTo(to);
        ++corner;
    }
    path.closeSubpath();
    return path;
}

QPainterPath samplePath(const ShapeDescr &shape)
{
    return shape.points ? contourPath(shape.points(shape.sample)) : QPainterPath();
}

// Fits box into area, keeping its proportions, centred.
QTransform fit(const QRectF &box, const QRectF &area)
{
    // A flat or empty box would mean dividing by 0; the identity is returned instead.
    if (box.width() <= 0 || box.height() <= 0)
        return {};
    const double scale = std::min(area.width() / box.width(), area.height() / box.height());
    QTransform t;
    // Qt applies the last call first: the box centre goes to the origin, is scaled, then moves to
    // the area's centre. A 1000 x 1000 box in a 63 x 63 button cell gets the scale 0.063.
    t.translate(area.center().x(), area.center().y());
    t.scale(scale, scale);
    t.translate(-box.center().x(), -box.center().y());
    return t;
}

QLineF lineOf(const DimensionLine &d)
{
    return d.horizontal ? QLineF(d.from, d.at, d.to, d.at) : QLineF(d.at, d.from, d.at, d.to);
}

QTransform drawingTransform(const ShapeDescr &shape)
{
    QRectF box = samplePath(shape).boundingRect();
    for (const DimensionLine &d : shape.dimensions) {
        const QLineF line = lineOf(d);
        box = box.united(QRectF(line.p1(), line.p2()).normalized());
    }
    // The circle's outline and dimension lines span 1110 x 1110, so its 240 x 240 area gives a
    // scale of about 0.216.
    if (shape.drawingArea)
        return fit(box, *shape.drawingArea);
    // Extra controls sit under the drawing.
    const int height = shape.extras.empty() ? DrawingSize : DrawingSize - 38;
    return fit(box, QRectF(DrawingMargin, DrawingMargin, DrawingSize - 2 * DrawingMargin, height - 2 * DrawingMargin));
}

void drawArrowHead(QPainter &p, QPointF tip, QPointF from)
{
    const QLineF back(tip, from);
    QLineF side = back;
    side.setLength(6);
    QLineF left = side, right = side;
    left.setAngle(back.angle() + 20);
    right.setAngle(back.angle() - 20);
    p.drawLine(left);
    p.drawLine(right);
}

} // namespace

QImage buttonPicture(const ShapeDescr &shape)
{
    QImage image(BUTTON_PICTURE_WIDTH, BUTTON_PICTURE_HEIGHT, QImage::Format_ARGB32);
    image.fill(ButtonBackground);
    const QPainterPath path = samplePath(shape);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1));
    for (int cell = 0; cell < 4; ++cell) {
        const QRectF area(cell * CellSize + CellMargin, CellMargin, CellSize - 2 * CellMargin, CellSize - 2 * CellMargin);
        p.setBrush(cell == 0 ? FirstCellFill : OtherCellFill);
        p.drawPath(fit(path.boundingRect(), area).map(path));
    }
    return image;
}

QImage shapeDrawing(const ShapeDescr &shape)
{
    QImage image(DrawingSize, DrawingSize, QImage::Format_ARGB32);
    image.fill(QColor(240, 240, 240));
    const QTransform t = drawingTransform(shape);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The path is mapped instead of the painter, so pen widths, arrow heads and ticks keep their
    // size in pixels at every scale.
    const QPainterPath path = t.map(samplePath(shape));
    p.fillPath(path, Qt::white);
    // The hatch leaves its gaps unpainted; the white fill before it shows through them.
    p.fillPath(path, QBrush(Qt::darkGray, Qt::BDiagPattern));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawPath(path);
    p.setPen(QPen(Qt::blue, 1));
    for (const DimensionLine &d : shape.dimensions) {
        const QLineF line = t.map(lineOf(d));
        p.drawLine(line);
        drawArrowHead(p, line.p1(), line.p2());
        drawArrowHead(p, line.p2(), line.p1());
        // The normal cut to 4 pixels serves only as a vector; laid both ways from each end it
        // makes ticks of 8 pixels.
        QLineF tick = line.normalVector();
        tick.setLength(4);
        const QPointF across = tick.p2() - tick.p1();
        for (QPointF end : {line.p1(), line.p2()})
            p.drawLine(end - across, end + across);
    }
    return image;
}

QRect editPlace(const ShapeDescr &shape, const QString &field)
{
    for (const DimensionLine &d : shape.dimensions) {
        if (d.field != field)
            continue;
        const QPointF middle = drawingTransform(shape).map(lineOf(d)).center();
        // Clamped so the whole edit stays on the drawing: x at most 274 - 44 = 230, y at most 274
        // - 21 = 253.
        const int x = std::clamp(static_cast<int>(std::lround(middle.x())) - EditWidth / 2, 0, DrawingSize - EditWidth);
        const int y = std::clamp(static_cast<int>(std::lround(middle.y())) - EditHeight / 2, 0, DrawingSize - EditHeight);
        return QRect(x, y, EditWidth, EditHeight);
    }
    return QRect(0, 0, EditWidth, EditHeight);
}

} // namespace vh::shapes
