#pragma once
#include "designer/model/DesignMenu.h"

#include <QHash>
#include <QMenu>
#include <QPointer>
#include <utility>
#include <variant>
#include <vector>

// A context menu of the design window as the model drives it: a QMenu whose items are QActions
// named as the window's menu items, sub-items in their item's sub-menu.
class TActionMenu final : public QMenu, public TPopupMenu {
public:
    TActionMenu(const QString &name, QWidget *parent);

    // Appends an item with that name and caption, under the named item when parent is given.
    // The item joins its menu (a sub-menu is made for the first sub-item) when the menu is first
    // shown or its items are asked for: a window made hidden may never show its menu.
    QAction *AddItem(const QString &name, const QString &caption, const QString &parent = {});

    QList<QAction *> Items() const override;
    QList<QAction *> SubItems(const QString &name) const override;
    QAction *Item(const QString &name) const override;
    void Popup(vh::gdi::TPoint screen) override;

    QPoint PopupScreen; // where the menu was last shown, screen coordinates

private:
    // The items added since, in order, each with the item whose sub-menu it joins (none: the
    // menu itself).
    void InsertAddedItems() const;
    mutable std::vector<std::pair<QAction *, QAction *>> m_added;
    // The items by name: an item is looked up by name whenever a sub-item is added.
    QHash<QString, QPointer<QAction>> m_byName;
};

// The element the menu was opened for when it is a T; none otherwise.
template <class T> T *TagOf(const TMenuTag &tag)
{
    T *const *element = std::get_if<T *>(&tag);
    return element ? *element : nullptr;
}

class TMainFrame;
// The construction of the bar or opening the menu was opened for; none for other elements.
TMainFrame *TagFrame(const TMenuTag &tag);
