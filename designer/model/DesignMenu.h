#pragma once
#include "platform/gdi/Types.h"

#include <QList>
#include <QString>
#include <variant>

class QAction;
class TBlockConnector;
class TImpost;
class TFittings;
class TPlane;

// What an element menu was opened for: a bar, a handle marker, an opening, a block connector, or
// nothing (a multiple selection).
using TMenuTag = std::variant<std::monostate, TImpost *, TFittings *, TPlane *, TBlockConnector *>;

// A popup menu of the design window as the model drives it: actions (caption, visible, enabled,
// checked) addressed by their item names ("N4", "N5", ...). A separator is an action marked as
// one. The item "VentValveMI" carries the index of the vent valve the menu was opened on as its
// action's data (an int, -1 for none).
class TPopupMenu {
public:
    // The top-level items, in menu order.
    virtual QList<QAction *> Items() const = 0;
    // The sub-items of the named item, in menu order; none for an unknown name.
    virtual QList<QAction *> SubItems(const QString &name) const = 0;
    // The item of that name at any level; none when the menu has no such item.
    virtual QAction *Item(const QString &name) const = 0;
    // Shows the menu at a point in screen coordinates.
    virtual void Popup(vh::gdi::TPoint screen) = 0;

    TMenuTag Tag;

protected:
    ~TPopupMenu() = default;
};
