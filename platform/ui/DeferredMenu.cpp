/*
 * Collects actions in a list until a QMenu is assigned, then adds them to it in the same order and
 * empties the list.
 */
#include "platform/ui/DeferredMenu.h"

#include <QAction>
#include <QMenu>

namespace vh::ui {

DeferredMenu &DeferredMenu::operator=(QMenu *menu)
{
    m_menu = menu;
    if (menu)
        menu->addActions(m_kept);
    m_kept.clear();
    return *this;
}

QAction *DeferredMenu::addAction(const QString &name, const QString &text)
{
    // Parented to the owner, not the menu: QMenu does not take ownership of added actions, so they
    // outlive it.
    auto *action = new QAction(text, m_owner);
    action->setObjectName(name);
    if (QMenu *menu = ifBuilt())
        menu->addAction(action);
    else
        m_kept.append(action);
    return action;
}

QList<QAction *> DeferredMenu::actions() const { return ifBuilt() ? ifBuilt()->actions() : m_kept; }

QAction *DeferredMenu::action(const QString &name) const
{
    for (QAction *action : actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

} // namespace vh::ui
