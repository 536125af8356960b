#include "platform/ui/ReconnectAtCommand.h"

#include "platform/db/Database.h"

#include <QInputEvent>

namespace vh::ui {

ReconnectAtCommand::ReconnectAtCommand(std::function<void()> attempt, QObject *parent)
    : QObject(parent), m_attempt(std::move(attempt))
{
}

bool ReconnectAtCommand::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress: {
        // An input the receiver ignores comes again for its parent, with the same time stamp: one
        // try is enough. (Events are often made at one stack address, so that tells nothing.)
        const auto *input = static_cast<const QInputEvent *>(event);
        const bool again = input->type() == m_lastType && input->timestamp() == m_lastTimestamp;
        m_lastType = input->type();
        m_lastTimestamp = input->timestamp();
        if (!again)
            m_attempt();
        break;
    }
    case QEvent::Shortcut:
        // Sent once, to the shortcut's own object, in place of the key press.
        m_attempt();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ReconnectAtCommand::reopenLostConnections()
{
    if (db::Database::anyConnectionLost())
        db::Database::reopenLostConnections();
}

} // namespace vh::ui
