#pragma once
#include "platform/ui/Deferred.h"

#include <QList>
#include <QString>

class QAction;
class QMenu;
class QObject;

namespace vh::ui {

// A context menu of a window's deferred parts with its items: until the menu is made its
// actions belong to the window, and the made menu takes them in order. The item calls below
// work either way; any other use of the menu (->, conversion) makes the parts first.
class DeferredMenu {
public:
    // owner: the window, which owns the items.
    DeferredMenu(DeferredParts &parts, QObject *owner) : m_menu(parts), m_owner(owner) {}
    DeferredMenu(const DeferredMenu &) = delete;
    DeferredMenu &operator=(const DeferredMenu &) = delete;

    // The made menu: it takes the items added before.
    DeferredMenu &operator=(QMenu *menu);
    QMenu *get() const { return m_menu.get(); }
    QMenu *operator->() const { return get(); }
    operator QMenu *() const { return get(); }
    QMenu *ifBuilt() const { return m_menu.ifBuilt(); }

    // An item with that object name and text.
    QAction *addAction(const QString &name, const QString &text);
    QList<QAction *> actions() const;
    // The item of that object name; none.
    QAction *action(const QString &name) const;

private:
    Deferred<QMenu> m_menu;
    QObject *m_owner;
    QList<QAction *> m_kept;
};

} // namespace vh::ui
