#pragma once
#include "platform/ui/testing/LaidOut.h"

#include <QList>
#include <QModelIndex>
#include <QString>

class QAbstractItemView;
class QAction;
class QWidget;

// Widgets found as a user finds them: by what they show (text, window title, tool tip), among
// what is on the screen and can take input now.
namespace vh::screen {

using vh::test::Caption;
using vh::test::StripMnemonic;

// The windows that take input now, the one on top first: an open popup, else the modal window,
// else every window the window manager shows.
QList<QWidget *> InputWindows();
// The shown window whose title is title (among InputWindows), or none.
QWidget *WindowTitled(const QString &title);
// The shown window whose title begins with prefix, or none.
QWidget *WindowTitledLike(const QString &prefix);
// The first visible widget inside the windows that take input whose caption is caption, or none.
QWidget *FindByCaption(const QString &caption);
// The same within one window.
QWidget *FindByCaption(QWidget &window, const QString &caption);
// The input field a label names: its buddy, else the nearest visible input field to its right on
// its line, else the one just below it.
QWidget *FieldOf(const QWidget &label);
// The visible widget captioned caption nearest to the visible label captioned label, on its line
// or below it, in the window: which of several "..." buttons belongs to which label.
QWidget *CaptionedNear(QWidget &window, const QString &label, const QString &caption);
// The field named by the visible label caption in the windows that take input, or none.
QWidget *FieldLabelled(const QString &caption);

// An item a view shows: the view and the item's index.
struct TItemAt {
    QAbstractItemView *View = nullptr;
    QModelIndex Index;
    explicit operator bool() const { return View && Index.isValid(); }
};
// The item showing text (in any column) in a visible view of the windows that take input.
TItemAt ItemShowing(const QString &text);
// The first cell of a visible view in the window that may be edited and is empty, or none.
TItemAt EmptyEditableCell(QWidget &window);
// The cell of the row that shows rowText, in the column headed columnHeader.
TItemAt CellOf(const QString &rowText, const QString &columnHeader);

} // namespace vh::screen
