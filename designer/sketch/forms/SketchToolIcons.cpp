/*
 * Paints the picture of a sketch tool button at run time, so no image files are needed. The
 * button's name selects one branch, which draws with the black pen and switches to the red one for
 * the marked part. A name without a branch ends in an empty icon, so a renamed button loses its
 * picture without any error.
 */
#include "designer/sketch/forms/SketchToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon SketchToolIcon(const QString &ButtonName)
{
    // Drawn on a 24 x 24 grid, black lines with red marks for what the tool picks.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    // Declared after the pixmap, so it is destroyed first; a painter must not outlive what it
    // paints on.
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen line(Qt::black, 1.5);
    const QPen mark(Qt::red, 1.5);
    p.setPen(line);
    const QString &n = ButtonName;
    if (n == QLatin1String("tbPoint")) {
        p.drawLine(6, 12, 18, 12);
        p.drawLine(12, 6, 12, 18);
    } else if (n == QLatin1String("tbSegment")) {
        p.drawLine(4, 19, 20, 5);
    } else if (n == QLatin1String("tbCircle")) {
        p.drawEllipse(QPointF(12, 12), 8, 8);
    } else if (n == QLatin1String("tbArc")) {
        // Angles are in sixteenths of a degree, counted anticlockwise from three o'clock. From 0
        // over 180 * 16 this is the upper half of a circle of radius 8 around (12, 14).
        p.drawArc(QRectF(4, 6, 16, 16), 0, 180 * 16);
    } else if (n == QLatin1String("tbOval")) {
        p.drawEllipse(QPointF(12, 12), 9, 5);
    } else if (n == QLatin1String("tbExtend")) {
        p.drawLine(4, 12, 14, 12);
        p.drawLine(20, 4, 20, 20);
        p.setPen(mark);
        p.drawLine(14, 12, 20, 12);
    } else if (n == QLatin1String("tbErase")) {
        p.drawLine(4, 12, 20, 12);
        p.drawLine(12, 4, 12, 20);
        p.setPen(mark);
        p.drawLine(14, 10, 20, 14);
    } else if (n == QLatin1String("tbSopr")) {
        // Two straight legs joined by a rounded corner: the curve runs from (4, 12) to (12, 4) and
        // is pulled towards (4, 4), where the legs would meet.
        QPainterPath path({4, 20});
        path.lineTo(4, 12);
        path.quadTo(4, 4, 12, 4);
        path.lineTo(20, 4);
        p.drawPath(path);
    } else if (n == QLatin1String("tbLinearSize") || n == QLatin1String("tbParalSize")) {
        const bool paral = n == QLatin1String("tbParalSize");
        p.save();
        if (paral) {
            // Rotation is about the origin, so the centre (12, 12) is moved there and back.
            // Without the two shifts the picture would swing round the top left corner and partly
            // leave the pixmap.
            p.translate(12, 12);
            p.rotate(-35);
            p.translate(-12, -12);
        }
        p.drawLine(4, 8, 4, 18);
        p.drawLine(20, 8, 20, 18);
        p.drawLine(4, 14, 20, 14);
        p.restore();
    } else if (n == QLatin1String("tbProfiled")) {
        p.drawRect(QRectF(4, 9, 16, 6));
        p.drawLine(4, 12, 20, 12);
    } else if (n == QLatin1String("tbShowAll")) {
        p.drawRect(QRectF(3, 3, 18, 18));
        p.drawRect(QRectF(8, 8, 8, 8));
    } else {
        return {};
    }
    return QIcon(pixmap);
}
