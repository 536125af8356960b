/*
 * Keeps a menu whose actions exist and can be found by name at once, but join their menus later.
 * Adding queues an action; showing the menu or listing its items empties the queue into the real
 * menus.
 */
#include "designer/ui/design/ActionMenu.h"

#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

TMainFrame *TagFrame(const TMenuTag &tag)
{
    if (TImpost *bar = TagOf<TImpost>(tag))
        return bar->Owner;
    if (TPlane *plane = TagOf<TPlane>(tag))
        return plane->Owner;
    // A tag holding a null bar or opening ends here too.
    return nullptr;
}

TActionMenu::TActionMenu(const QString &name, QWidget *parent) : QMenu(parent)
{
    setObjectName(name);
    connect(this, &QMenu::aboutToShow, this, [this] { InsertAddedItems(); });
}

// Queue order matters: for "a" and then "b" under "a", "a" joins this menu first, then gets the
// sub-menu "aMenu", which takes "b". Clearing the queue makes a repeated call harmless.
void TActionMenu::InsertAddedItems() const
{
    auto *self = const_cast<TActionMenu *>(this);
    for (const auto &[owner, item] : m_added) {
        if (!owner) {
            self->addAction(item);
            continue;
        }
        if (!owner->menu()) {
            auto *sub = new QMenu(self);
            sub->setObjectName(owner->objectName() + QLatin1String("Menu"));
            owner->setMenu(sub);
        }
        owner->menu()->addAction(item);
    }
    m_added.clear();
}

QList<QAction *> TActionMenu::Items() const
{
    InsertAddedItems();
    return actions();
}

QAction *TActionMenu::AddItem(const QString &name, const QString &caption, const QString &parent)
{
    QAction *owner = nullptr;
    if (!parent.isEmpty()) {
        owner = Item(parent);
        // An unknown parent name creates nothing, so callers must expect null.
        if (!owner)
            return nullptr;
    }
    auto *item = new QAction(caption, this);
    item->setObjectName(name);
    m_added.emplace_back(owner, item);
    // A later item of the same name replaces the earlier one in this lookup.
    m_byName.insert(name, item);
    return item;
}

QList<QAction *> TActionMenu::SubItems(const QString &name) const
{
    InsertAddedItems();
    const QAction *item = Item(name);
    return item && item->menu() ? item->menu()->actions() : QList<QAction *>();
}

QAction *TActionMenu::Item(const QString &name) const
{
    QAction *item = m_byName.value(name);
    // An action deleted or renamed since it was added fails this check, and the search goes
    // through the menu's children instead.
    return item && item->objectName() == name ? item : findChild<QAction *>(name);
}

void TActionMenu::Popup(vh::gdi::TPoint screen)
{
    PopupScreen = QPoint(screen.X, screen.Y);
    InsertAddedItems();
    popup(PopupScreen);
}
