/*
 * Builds a fixed-size frameless window around one progress bar and places it on the primary
 * screen. Its event filter works apart from the bar and takes effect only on objects it is
 * installed on.
 */
#include "designer/ui/PrgrFrm.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>

TPrgrFrm *PrgrFrm = nullptr;

TPrgrFrm::TPrgrFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrgrFrm"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog);
    setFixedSize(626, 39);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(8, 8, 613, 25);
    ProgressBar1->setRange(0, 100);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->size();
        // Needs the fixed size set above. On a 1920 by 1080 screen it gives x = 960 - 313 = 647
        // and y = 540 - 19 + 160 = 681.
        move(s.width() / 2 - width() / 2, s.height() / 2 - height() / 2 + 160);
    }
}

bool TPrgrFrm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Returning true ends the event here; other buttons go on to the base class.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            return true;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
