/*
 * Draws a sash as a grid of clickable zone pictures and lets hardware components be dragged onto
 * them. MakeZonePictures creates one widget per entry of ZonePlaces, and each widget paints itself
 * according to its zone. Component IDs travel as text in a private MIME format, written by
 * FurComponentsMime and read by FurComponentsOf. The widgets change no data themselves: clicks and
 * drops are passed to the callbacks, which may be left unset.
 */
#include "catalog/ui/pages/ZonePicture.h"

#include <QDragEnterEvent>
#include <QGridLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// The name of a zone's picture on each page, and its place on the drawing: the handle side on the
// right, the strip beyond it.
struct ZonePlace {
    int zone;
    const char *name1;
    const char *name2;
    int row;
    int column;
};
// The order here is also the order in which MakeZonePictures appends to its list. Rows count from
// the top and columns from the left, so zone 1 at (2, 2) is the bottom right corner, which
// paintEvent's corner tests rely on.
constexpr ZonePlace ZonePlaces[] = {
    {1, "Image7", "Image18", 2, 2},  {2, "Image4", "Image15", 1, 2}, {3, "Image1", "Image12", 0, 2},
    {4, "Image2", "Image13", 0, 1},  {5, "Image3", "Image14", 0, 0}, {6, "Image6", "Image17", 1, 0},
    {7, "Image9", "Image20", 2, 0},  {8, "Image8", "Image19", 2, 1}, {9, "Image11", "Image21", 0, 3},
    {11, "Image5", "Image16", 1, 1},
};

const QColor FrameColour(236, 236, 236);
const QColor FrameEdge(120, 120, 120);
const QColor GlassColour(196, 224, 240);
const QColor HoverColour(255, 214, 110);

} // namespace

// Writes the IDs as decimal numbers separated by spaces, so 5 and 12 become "5 12". The object has
// no parent and belongs to the caller.
QMimeData *FurComponentsMime(const QList<int32_t> &ids)
{
    QStringList words;
    for (int32_t id : ids)
        words << QString::number(id);
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(FurComponentsMimeType), words.join(u' ').toLatin1());
    return mime;
}

QList<int32_t> FurComponentsOf(const QMimeData *mime)
{
    QList<int32_t> ids;
    if (!mime || !mime->hasFormat(QLatin1String(FurComponentsMimeType)))
        return ids;
    // Words that are not whole numbers are skipped, so "5 x 12" gives 5 and 12. Empty data gives
    // an empty list, which the drop handlers treat as nothing to accept.
    for (const QByteArray &word : mime->data(QLatin1String(FurComponentsMimeType)).split(' ')) {
        bool ok = false;
        const int id = word.toInt(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

TZonePicture::TZonePicture(int tag, QWidget *parent) : QWidget(parent), FTag(tag) { setAcceptDrops(!IsMiddle()); }

bool TZonePicture::IsCorner() const
{
    const int zone = Zone();
    return zone == 1 || zone == 3 || zone == 5 || zone == 7 || zone == 9 || zone == 10;
}

bool TZonePicture::IsSide() const
{
    const int zone = Zone();
    return zone == 2 || zone == 4 || zone == 6 || zone == 8;
}

// The sizes match along the grid's rows and columns: zone 2 asks for 28 by 160 beside the 120 by
// 160 middle, and zone 4 for 120 by 28 above it.
QSize TZonePicture::sizeHint() const
{
    if (IsMiddle())
        return {120, 160};
    if (IsStrip())
        return {14, 40};
    const int zone = Zone();
    const bool vertical = zone == 2 || zone == 6;
    const bool horizontal = zone == 4 || zone == 8;
    return {horizontal ? 120 : 28, vertical ? 160 : 28};
}

void TZonePicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel outline on whole pixels, which keeps it sharp with
    // antialiasing and inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor fill = FHover ? HoverColour : FrameColour;
    p.setPen(QPen(FrameEdge, 1));
    if (IsMiddle()) {
        p.fillRect(r, GlassColour);
        // The opening sign: lines from the hinge side to the handle side's middle.
        p.setPen(QPen(FrameEdge, 1, Qt::DashLine));
        p.drawLine(r.topLeft(), QPointF(r.right(), r.center().y()));
        p.drawLine(r.bottomLeft(), QPointF(r.right(), r.center().y()));
        return;
    }
    if (IsStrip()) {
        p.setBrush(fill);
        p.drawRect(r);
        return;
    }
    if (IsSide()) {
        p.setBrush(fill);
        p.drawRect(r);
        if (Zone() == 2) {
            // The handle.
            p.setBrush(FrameEdge);
            const QRectF knob(r.center().x() - 3, r.center().y() - 16, 6, 32);
            p.drawRoundedRect(knob, 3, 3);
        }
        return;
    }
    // A corner: the two bars meeting in a mitre towards the sash's outer corner.
    const int zone = Zone();
    const bool right = zone == 1 || zone == 3;
    const bool bottom = zone == 1 || zone == 7;
    // The outer point is the widget's corner that lies on the sash's corner, and the inner one is
    // opposite. In a 28 by 28 zone 1 they are (27.5, 27.5) and (0.5, 0.5); the path fills the
    // square and the line between them draws the mitre.
    const QPointF outer(right ? r.right() : r.left(), bottom ? r.bottom() : r.top());
    const QPointF inner(right ? r.left() : r.right(), bottom ? r.top() : r.bottom());
    QPainterPath bars;
    bars.moveTo(outer);
    bars.lineTo(QPointF(inner.x(), outer.y()));
    bars.lineTo(inner);
    bars.lineTo(QPointF(outer.x(), inner.y()));
    bars.closeSubpath();
    p.setBrush(fill);
    p.drawPath(bars);
    p.drawLine(outer, inner);
}

void TZonePicture::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && OnDoubleClick)
        OnDoubleClick(*this);
}

void TZonePicture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && !IsMiddle() && !IsStrip() && OnRightClick)
        OnRightClick(*this, event->globalPosition().toPoint());
}

// Refuses the middle and any drag without component IDs. OnDragOver can refuse further; when it is
// unset, the drag is accepted.
bool TZonePicture::Accepts(const QMimeData *mime)
{
    return !IsMiddle() && !FurComponentsOf(mime).isEmpty() && (!OnDragOver || OnDragOver(*this));
}

void TZonePicture::dragEnterEvent(QDragEnterEvent *event)
{
    if (!Accepts(event->mimeData()))
        return event->ignore();
    // Only an accepted drag highlights the zone. Leaving and dropping both clear the highlight,
    // since a drop is not followed by a leave event.
    FHover = true;
    update();
    event->acceptProposedAction();
}

void TZonePicture::dragMoveEvent(QDragMoveEvent *event)
{
    if (Accepts(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TZonePicture::dragLeaveEvent(QDragLeaveEvent *)
{
    FHover = false;
    update();
}

void TZonePicture::dropEvent(QDropEvent *event)
{
    FHover = false;
    update();
    const QList<int32_t> ids = FurComponentsOf(event->mimeData());
    if (ids.isEmpty() || IsMiddle())
        return event->ignore();
    event->acceptProposedAction();
    if (OnDrop)
        OnDrop(*this, ids);
}

QWidget *MakeZonePictures(int version, QList<TZonePicture *> &pictures, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *grid = new QGridLayout(box);
    grid->setSpacing(0);
    for (const ZonePlace &place : ZonePlaces) {
        // The second version's tags are shifted by 20, so zone 4 has tag 4 in version 1 and tag 24
        // in version 2. The box owns the pictures; the list only refers to them and is not cleared
        // first.
        auto *picture = new TZonePicture((version - 1) * 20 + place.zone, box);
        picture->setObjectName(QLatin1String(version == 1 ? place.name1 : place.name2));
        // Zone 9 stands beyond the handle side and spans all three rows.
        if (place.zone == 9)
            grid->addWidget(picture, place.row, place.column, 3, 1);
        else
            grid->addWidget(picture, place.row, place.column);
        pictures << picture;
    }
    // Spare space goes to the middle row and column, so the frame bars keep their thickness when
    // the box grows.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return box;
}
