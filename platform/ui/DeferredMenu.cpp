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

QMenu *DeferredMenu::get() const
{
    if (!m_menu)
        m_parts->build();
    return m_menu;
}

QAction *DeferredMenu::addAction(const QString &name, const QString &text)
{
    auto *action = new QAction(text, m_owner);
    action->setObjectName(name);
    if (m_menu)
        m_menu->addAction(action);
    else
        m_kept.append(action);
    return action;
}

QList<QAction *> DeferredMenu::actions() const { return m_menu ? m_menu->actions() : m_kept; }

QAction *DeferredMenu::action(const QString &name) const
{
    for (QAction *action : actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

} // namespace vh::ui
