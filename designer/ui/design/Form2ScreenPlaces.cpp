// Where the window's pointer, hint and properties panel stand on the screen.
#include "designer/ui/design/Form2.h"

#include <QCursor>

void TForm2::SetCursorPos(vh::gdi::TPoint screen) { QCursor::setPos(screen.X, screen.Y); }

void TForm2::SetHint(const QString &hint) { Canvas->setToolTip(hint); }

vh::gdi::TRect TForm2::PropsPanelScreenRect() const
{
    const QPoint topLeft = pnProps->mapToGlobal(QPoint(0, 0));
    return {topLeft.x(), topLeft.y(), topLeft.x() + pnProps->width(), topLeft.y() + pnProps->height()};
}
