/*
 * Shows the window's finished composite picture and forwards resize, mouse, wheel and leave events
 * straight to the window, holding no sketch state of its own.
 */
#include "designer/sketch/forms/DrawingArea.h"

#include "designer/sketch/forms/DrawingForm.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

TDrawingArea::TDrawingArea(TfmDrawing &Form) : QWidget(&Form), FForm(Form)
{
    setObjectName(QStringLiteral("DrawingArea"));
    // Without tracking, Qt reports moves only while a button is held, and the sketch could not
    // follow a free cursor.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(50, 50);
}

void TDrawingArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The widget is marked opaque, so Qt clears nothing: this fill covers whatever the picture
    // does not, such as the whole area while the picture is null.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, FForm.Composite());
}

void TDrawingArea::resizeEvent(QResizeEvent *) { FForm.AreaResized(); }

void TDrawingArea::mousePressEvent(QMouseEvent *Event)
{
    const QPoint p = Event->position().toPoint();
    FForm.AreaMouseDown(Event->button(), Event->modifiers(), p.x(), p.y());
}

void TDrawingArea::mouseMoveEvent(QMouseEvent *Event)
{
    const QPoint p = Event->position().toPoint();
    FForm.AreaMouseMove(Event->modifiers(), p.x(), p.y());
}

void TDrawingArea::mouseReleaseEvent(QMouseEvent *Event)
{
    const QPoint p = Event->position().toPoint();
    FForm.AreaMouseUp(Event->button(), Event->modifiers(), p.x(), p.y());
}

void TDrawingArea::wheelEvent(QWheelEvent *Event)
{
    FForm.AreaMouseWheel(Event->modifiers(), Event->angleDelta().y(), Event->position().toPoint());
    Event->accept();
}

void TDrawingArea::leaveEvent(QEvent *) { FForm.AreaMouseLeft(); }
