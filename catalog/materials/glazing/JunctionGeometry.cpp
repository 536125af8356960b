/*
 * Converts a junction's angles between the ANGLES text and numbers, and draws and captions the
 * junction. An angle is relative, the turn from one ray to the next, and the drawing adds them up
 * into directions. TJunctionAngles holds the list being edited: SetCount and SetAngle make the
 * angles of its rays add up to 360, while Load takes stored values without checking their sum.
 */
#include "catalog/materials/glazing/JunctionGeometry.h"

#include "platform/text/Numbers.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

QVector<int> ReadJunctionAngles(const QString &angles, int count)
{
    const int n = std::clamp(count, 0, MaxJunctionRays);
    // Starting from zeros covers a text that is too short: "90,90" with a count of 4 gives 90, 90,
    // 0, 0. Surplus pieces are ignored.
    QVector<int> values(n, 0);
    const QStringList pieces = angles.split(u',');
    for (int i = 0; i < n && i < pieces.size(); ++i)
        values[i] = static_cast<int>(std::clamp<long>(vh::text::leadingInt(pieces[i]), INT_MIN, INT_MAX));
    return values;
}

QString JunctionAnglesText(const QVector<double> &angles)
{
    QStringList texts;
    for (double a : angles)
        texts << QString::number(std::lround(a));
    // No rays is an empty text, never a null one: ANGLES is required.
    return texts.isEmpty() ? QStringLiteral("") : texts.join(u',');
}

QString JunctionCaption(const QString &descr, int count, bool border)
{
    // The branches follow the Russian plural forms for 0 to 20, the counts up to MaxJunctionRays.
    QString rays;
    if (count == 0)
        rays = QStringLiteral("нет лучей");
    else if (count == 1)
        rays = QStringLiteral("1 луч");
    else if (count >= 2 && count <= 4)
        rays = QString::number(count) + QStringLiteral(" луча");
    else
        rays = QString::number(count) + QStringLiteral(" лучей");
    return descr + QStringLiteral(" (") + rays + (border ? QStringLiteral(", граничный)") : QStringLiteral(")"));
}

QImage JunctionPicture(int width, int height, const QVector<double> &angles)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (angles.isEmpty())
        return image;
    QPainter p(&image);
    p.setPen(Qt::black);
    const QPoint centre(width / 2, height / 2);
    p.drawEllipse(centre, 10, 10);
    const double length = width / 2 - 10;
    const int textHeight = p.fontMetrics().height();
    const int textWidth = p.fontMetrics().horizontalAdvance(QStringLiteral("90"));
    auto at = [&](double degrees) {
        const double r = degrees * std::numbers::pi / 180;
        return QPoint(centre.x() + static_cast<int>(std::lround(length * std::cos(r))),
                      centre.y() + static_cast<int>(std::lround(length * std::sin(r))));
    };
    // Image y grows downwards, so -90 points up and growing angles turn clockwise. With 90 and 270
    // the rays point up and right, and their labels sit at -45 and 135 degrees.
    double direction = -90;
    for (int i = 0; i < angles.size() && i < MaxJunctionRays; ++i) {
        p.drawLine(centre, at(direction));
        // Centred and bottom-aligned, lowered by half a line: the number sits on the sector's middle.
        const QPoint label = at(direction + angles[i] / 2) + QPoint(0, textHeight / 2);
        p.drawText(QRect(label.x() - textWidth, label.y() - textHeight, 2 * textWidth, textHeight),
                   Qt::AlignHCenter | Qt::AlignBottom, QString::number(i + 1));
        direction += angles[i];
    }
    return image;
}

int TJunctionAngles::SetCount(int count)
{
    const int n = std::clamp(count, 0, 4);
    FAngles = QVector<double>(n, 90);
    // The last angle closes the circle: 3 rays get 90, 90, 180 and a single ray gets 360.
    if (n > 0)
        FAngles[n - 1] = 360 - 90.0 * (n - 1);
    return n;
}

void TJunctionAngles::Load(int count, const QString &angles)
{
    FAngles.clear();
    for (int a : ReadJunctionAngles(angles, count))
        FAngles << a;
}

bool TJunctionAngles::SetAngle(int index, double value)
{
    const int last = FAngles.size() - 1;
    // With one ray last is 0 and with none it is -1, so both cases end here.
    if (index < 0 || index >= last)
        return false;
    // The new value replaces the old one in the sum: with 90, 90, 180, setting the first to 200
    // gives 290 and leaves 70, while 300 gives 390 and is refused.
    double others = value;
    for (int i = 0; i < last; ++i)
        if (i != index)
            others += FAngles[i];
    if (360 - others < 0)
        return false;
    FAngles[index] = value;
    FAngles[last] = 360 - others;
    return true;
}

QStringList TJunctionAngles::Lines() const
{
    // A line's position in the list is the index that SetAngle expects; the number shown is one
    // higher, as in the picture.
    QStringList lines;
    for (int i = 0; i < FAngles.size(); ++i)
        lines << QString::number(i + 1) + QStringLiteral(" - ") + QString::number(std::lround(FAngles[i]));
    return lines;
}
