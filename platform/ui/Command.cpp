/*
 * Derives an action's enabled state from the caller's wish and the number of live handlers, and
 * recomputes it through apply whenever either changes.
 */
#include "platform/ui/Command.h"

namespace vh::ui {

Command::Command(const QString &text, QObject *parent) : QAction(text, parent) { apply(); }

void Command::setWanted(bool enabled)
{
    m_wanted = enabled;
    apply();
}

void Command::addHandler(const QObject *receiver)
{
    ++m_handlers;
    // One connection per handler: a receiver with two handlers counts twice and takes both away
    // when destroyed.
    connect(receiver, &QObject::destroyed, this, [this] {
        --m_handlers;
        apply();
    });
    apply();
}

void Command::apply() { QAction::setEnabled(m_wanted && handled()); }

void setEntryEnabled(QAction *entry, bool enabled)
{
    if (auto *command = qobject_cast<Command *>(entry))
        command->setWanted(enabled);
    else
        entry->setEnabled(enabled);
}

} // namespace vh::ui
