#pragma once
#include <QAbstractScrollArea>
#include <QEvent>

namespace vh::ui {

// Whether an event a filter sees reached the scroll area's viewport. A dying viewport still tells
// its filters of its end (QEvent::Destroy) while its area is half destroyed and may no longer be
// asked for anything; no filter wants that event.
inline bool isViewportEvent(const QAbstractScrollArea *area, const QObject *watched, const QEvent *event)
{
    return event->type() != QEvent::Destroy && watched == area->viewport();
}

} // namespace vh::ui
