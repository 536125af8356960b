/*
 * Lets the user choose rows and columns by moving over a grid that grows with the pointer. The
 * pointer's last position drives everything: moving enlarges the window and updates the label,
 * painting colours the covered cells, and releasing the button fixes the result. The label strip
 * below is handled by an event filter and cancels instead.
 */
#include "designer/ui/dialogs/SelCntFenestraFrm.h"

#include "designer/ui/dialogs/CellGridRules.h"
#include "platform/ui/MessageBox.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The label's height, which becomes the bottom margin of every picker.
constexpr int LabelHeight = 20;
// The size the picker opens with: five columns and four rows once snapped.
constexpr QSize InitialSize(143, 124);

} // namespace

TSelCntFenestraFrm::TSelCntFenestraFrm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), Label1(new QLabel(this))
{
    setObjectName(QStringLiteral("SelCntFenestraFrm"));
    // Moves must arrive without a pressed button too, so the grid follows the pointer from the
    // start.
    setMouseTracking(true);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFixedHeight(LabelHeight);
    Label1->installEventFilter(this);
    CellGridMetrics().Bottom = LabelHeight;
    resize(SnapGridSize(InitialSize));
}

void TSelCntFenestraFrm::showEvent(QShowEvent *event)
{
    // Read here so that the first painting marks the right cells before any move arrives.
    Pointer = mapFromGlobal(QCursor::pos());
    QDialog::showEvent(event);
}

void TSelCntFenestraFrm::mousePressEvent(QMouseEvent *event)
{
    // The grab keeps a drag coming to the dialog when it leaves the window or crosses the label;
    // both closing paths release it.
    grabMouse();
    event->accept();
}

void TSelCntFenestraFrm::mouseMoveEvent(QMouseEvent *event)
{
    Pointer = event->position().toPoint();
    const QSize covering = SnapGridSize(QSize(Pointer.x(), Pointer.y()));
    // The window grows but does not shrink, so dragging back leaves the extra cells uncoloured.
    resize(size().expandedTo(covering));
    // The width counts columns and the height rows, so three columns by two rows read "2 x 3".
    const QSize cells = CellsAt(Pointer);
    Label1->setText(QString::number(cells.height()) + QStringLiteral(" x ") + QString::number(cells.width()));
    update();
}

void TSelCntFenestraFrm::mouseReleaseEvent(QMouseEvent *event)
{
    Pointer = event->position().toPoint();
    // Counted again from the release point, since the last move may not have been painted yet.
    const QSize cells = CellsAt(Pointer);
    Cols = cells.width();
    Rows = cells.height();
    releaseMouse();
    done(vh::ui::mrOk);
}

bool TSelCntFenestraFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Label1)
        return QDialog::eventFilter(watched, event);
    // Swallowed because a label passes an unhandled press on to its parent, where mousePressEvent
    // would grab the mouse.
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        releaseMouse();
        done(vh::ui::mrCancel);
        return true;
    }
    return false;
}

void TSelCntFenestraFrm::resizeEvent(QResizeEvent *event)
{
    Label1->setGeometry(0, height() - LabelHeight, width(), LabelHeight);
    QDialog::resizeEvent(event);
}

void TSelCntFenestraFrm::paintEvent(QPaintEvent *)
{
    const TCellGridMetrics &m = CellGridMetrics();
    const QSize grid = GridCells(size());
    const QSize chosen = CellsAt(Pointer);
    Cols = chosen.width();
    Rows = chosen.height();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    for (int k = 0; k < grid.height(); ++k)
        for (int l = 0; l < grid.width(); ++l) {
            const QRect cell(QPoint(m.Left + l * (m.CellWidth + m.Gap), m.Top + k * (m.CellHeight + m.Gap)),
                             QSize(m.CellWidth, m.CellHeight));
            // With Rows 2 and Cols 3, rows 0 to 1 and columns 0 to 2 are coloured, six cells in
            // all.
            painter.fillRect(cell, k < Rows && l < Cols ? QColor(Qt::cyan) : QColor(Qt::white));
            // drawRect puts its right and bottom lines one pixel outside the rectangle, so it is
            // shrunk to keep the outline within the cell.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
}
