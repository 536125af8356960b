/*
 * Draws the two explanatory pictures with QPainter on white pixmaps of fixed size. Each function
 * fills its wooden bars first, strokes the millings over their edges in thick red and writes the
 * captions last. Most positions are computed from the bars' rectangles, so a changed bar carries
 * its strokes along.
 */
#include "designer/ui/dialogs/unproj/WoodElementPictures.h"

#include <QPainter>
#include <QPen>

namespace {

const QColor Wood(222, 184, 135);
const QColor Milling(200, 40, 40);

QPixmap Blank(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::white);
    return picture;
}

void Text(QPainter &painter, const QRect &box, const QString &text)
{
    // The callers arrive with the thick red milling pen still set, which would colour the caption.
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

QPixmap WoodElementPicture()
{
    QPixmap picture = Blank(240, 90);
    QPainter painter(&picture);
    const QRect bar(40, 30, 160, 30);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Wood);
    painter.drawRect(bar);
    // The millings drawn as thick lines along the sides and across the ends.
    painter.setPen(QPen(Milling, 4));
    // The strokes stop short of the corners, 6 pixels along the sides and 4 on the ends, so the
    // four millings read as separate lines.
    painter.drawLine(bar.left() + 6, bar.top(), bar.right() - 6, bar.top());
    painter.drawLine(bar.left() + 6, bar.bottom(), bar.right() - 6, bar.bottom());
    painter.drawLine(bar.left(), bar.top() + 4, bar.left(), bar.bottom() - 4);
    painter.drawLine(bar.right(), bar.top() + 4, bar.right(), bar.bottom() - 4);
    Text(painter, QRect(bar.left(), 4, bar.width(), 22), QStringLiteral("Продольная1"));
    Text(painter, QRect(bar.left(), bar.bottom() + 4, bar.width(), 22), QStringLiteral("Продольная2"));
    Text(painter, QRect(0, bar.top(), bar.left() - 4, bar.height()), QStringLiteral("Т1"));
    // QRect::right() is left + width - 1, here 199, so the box starts at 203 and is 240 - 199 - 4
    // = 37 wide, ending at the picture's edge.
    Text(painter, QRect(bar.right() + 4, bar.top(), picture.width() - bar.right() - 4, bar.height()),
         QStringLiteral("Т2"));
    return picture;
}

QPixmap WoodEndPicture()
{
    QPixmap picture = Blank(240, 120);
    QPainter painter(&picture);
    const QRect opposite(20, 80, 200, 26);
    // Top 14 plus height 66 gives 80, the top of the opposite bar, so the two touch.
    const QRect element(100, 14, 40, 66);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Wood);
    painter.drawRect(opposite);
    painter.drawRect(element);
    // The end of the element and the side of the opposite element that it meets.
    painter.setPen(QPen(Milling, 4));
    painter.drawLine(element.left() + 3, element.bottom(), element.right() - 3, element.bottom());
    painter.drawLine(element.left() - 14, opposite.top(), element.right() + 14, opposite.top());
    Text(painter, QRect(0, 14, element.left() - 6, 40), QStringLiteral("Элемент"));
    Text(painter, QRect(element.right() + 6, 40, picture.width() - element.right() - 6, 36), QStringLiteral("Торец"));
    Text(painter, opposite, QStringLiteral("Противоположная"));
    return picture;
}
