/*
 * Runs the panel's normal painting, then its optional OnPaint callback.
 */
#include "catalog/ui/Panel.h"

void TPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (OnPaint)
        OnPaint(this);
}
