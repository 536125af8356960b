#include "platform/ui/ReconnectAtCommand.h"

#include "platform/db/Database.h"

#include <QEvent>

namespace vh::ui {

bool ReconnectAtCommand::eventFilter(QObject *watched, QEvent *event)
{
    // An event the receiver ignores comes again for its parent: one try is enough.
    const bool again = event == m_last;
    m_last = event;
    if (again)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
        if (db::Database::anyConnectionLost())
            db::Database::reopenLostConnections();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vh::ui
