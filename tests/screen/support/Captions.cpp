/*
 * Finds widgets, input fields and view items by the text they show. Searches that name no window
 * begin with InputWindows, so an open popup or modal window hides the windows beneath it from
 * them. Captions are then compared down the tree of child widgets, while items are looked for in
 * the models of the visible views. Nothing here waits or keeps state: a miss gives nullptr or an
 * empty TItemAt, and the caller asks again later if the widget may still appear.
 */
#include "tests/screen/support/Captions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>
#include <limits>

namespace vh::screen {

namespace {

// Depth first: a child is compared before its own descendants, and parent itself is not compared.
QWidget *FindIn(QWidget &parent, const QString &caption)
{
    for (QObject *object : parent.children()) {
        auto *child = qobject_cast<QWidget *>(object);
        // A dialog can be a child object of its owner yet is a window of its own, so it is not
        // searched as part of that owner. A hidden child is skipped with all it holds.
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        if (Caption(*child) == caption)
            return child;
        if (QWidget *found = FindIn(*child, caption))
            return found;
    }
    return nullptr;
}

bool IsField(const QWidget &widget)
{
    return qobject_cast<const QLineEdit *>(&widget) || qobject_cast<const QComboBox *>(&widget) ||
           qobject_cast<const QAbstractSpinBox *>(&widget) || qobject_cast<const QTextEdit *>(&widget) ||
           qobject_cast<const QPlainTextEdit *>(&widget);
}

void CollectFields(QWidget &parent, QList<QWidget *> &fields)
{
    for (QObject *object : parent.children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        // A field is not searched further: a spin box or an editable combo box holds a line edit
        // of its own, which would count as a second field.
        if (IsField(*child))
            fields << child;
        else
            CollectFields(*child, fields);
    }
}

// The index under parent whose display text is text, in any column, depth first.
QModelIndex FindIndex(const QAbstractItemModel &model, const QModelIndex &parent, const QString &text)
{
    for (int row = 0; row < model.rowCount(parent); ++row)
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            // The item's text is trimmed but text is not, so a text given with outer spaces
            // matches nothing.
            if (index.data().toString().trimmed() == text)
                return index;
            // Models by convention hang children under column 0. They are searched before column 1
            // of the same row, so a match inside a branch wins over one further along its parent
            // row.
            if (column == 0 && model.hasChildren(index))
                if (QModelIndex inner = FindIndex(model, index, text); inner.isValid())
                    return inner;
        }
    return {};
}

TItemAt FindItem(const QString &text)
{
    for (QWidget *window : InputWindows()) {
        QList<QAbstractItemView *> views = window->findChildren<QAbstractItemView *>();
        // findChildren gives descendants alone, so a window that is itself a view has to be added.
        if (auto *self = qobject_cast<QAbstractItemView *>(window))
            views.prepend(self);
        // A header is an item view too and is passed over, so that the index comes with the view
        // that shows the cells. Searching from rootIndex keeps to the part of the model the view
        // is set to; rows scrolled out of sight are still found.
        for (QAbstractItemView *view : views)
            if (view->isVisible() && view->model() && !qobject_cast<QHeaderView *>(view))
                if (QModelIndex index = FindIndex(*view->model(), view->rootIndex(), text); index.isValid())
                    return {view, index};
    }
    return {};
}

QModelIndex FindEmptyEditable(const QAbstractItemModel &model, const QModelIndex &parent)
{
    for (int row = 0; row < model.rowCount(parent); ++row)
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            // A cell holding nothing but spaces counts as empty.
            if ((model.flags(index) & Qt::ItemIsEditable) && index.data().toString().trimmed().isEmpty())
                return index;
            if (column == 0 && model.hasChildren(index))
                if (QModelIndex inner = FindEmptyEditable(model, index); inner.isValid())
                    return inner;
        }
    return {};
}

} // namespace

TItemAt EmptyEditableCell(QWidget &window)
{
    for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>())
        if (view->isVisible() && view->model() && !qobject_cast<QHeaderView *>(view))
            if (QModelIndex index = FindEmptyEditable(*view->model(), view->rootIndex()); index.isValid())
                return {view, index};
    return {};
}

TItemAt ItemShowing(const QString &text)
{
    return FindItem(text);
}

TItemAt CellOf(const QString &rowText, const QString &columnHeader)
{
    TItemAt row = FindItem(rowText);
    if (!row)
        return {};
    // The index comes from the view's own model, so with a proxy in between the headers and
    // columns are the proxy's, as shown.
    const QAbstractItemModel *model = row.Index.model();
    for (int column = 0; column < model->columnCount(row.Index.parent()); ++column)
        if (model->headerData(column, Qt::Horizontal).toString().trimmed() == columnHeader)
            return {row.View, row.Index.siblingAtColumn(column)};
    return {};
}


QList<QWidget *> InputWindows()
{
    // What the window manager has not shown yet takes no input.
    const auto shown = [](QWidget *window) {
        return window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
    };
    // A popup or modal window that is not exposed yet gives an empty list, not the windows beneath
    // it, which it keeps from taking input.
    if (QWidget *popup = QApplication::activePopupWidget())
        return shown(popup) ? QList<QWidget *>{popup} : QList<QWidget *>{};
    if (QWidget *modal = QApplication::activeModalWidget())
        return shown(modal) ? QList<QWidget *>{modal} : QList<QWidget *>{};
    QList<QWidget *> windows;
    // The active window goes first, so it wins when several windows show the same caption.
    if (QWidget *active = QApplication::activeWindow(); active && shown(active))
        windows << active;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (shown(top) && !windows.contains(top))
            windows << top;
    return windows;
}

QWidget *WindowTitled(const QString &title)
{
    for (QWidget *window : InputWindows())
        if (window->windowTitle().trimmed() == title)
            return window;
    return nullptr;
}

QWidget *WindowTitledLike(const QString &prefix)
{
    for (QWidget *window : InputWindows())
        if (window->windowTitle().trimmed().startsWith(prefix))
            return window;
    return nullptr;
}

QWidget *FindByCaption(const QString &caption)
{
    for (QWidget *window : InputWindows())
        if (QWidget *found = FindByCaption(*window, caption))
            return found;
    return nullptr;
}

QWidget *FindByCaption(QWidget &window, const QString &caption)
{
    return FindIn(window, caption);
}

QWidget *FieldOf(const QWidget &label)
{
    // A buddy is taken as it is, without the visibility and position tests below.
    if (const auto *named = qobject_cast<const QLabel *>(&label); named && named->buddy())
        return named->buddy();
    QList<QWidget *> fields;
    CollectFields(*label.window(), fields);
    // Label and fields may sit in different nested parents, so all places are compared in the
    // window's coordinates.
    const QRect at(label.mapTo(label.window(), QPoint(0, 0)), label.size());
    // On the label's line to its right, else just below it (a caption above its field).
    QWidget *right = nullptr;
    QWidget *below = nullptr;
    int rightDistance = std::numeric_limits<int>::max();
    int belowDistance = std::numeric_limits<int>::max();
    for (QWidget *field : fields) {
        const QRect place(field->mapTo(label.window(), QPoint(0, 0)), field->size());
        // Any real vertical overlap is enough: a label at 100 to 119 shares its line with a taller
        // field at 96 to 123.
        const bool sameLine = place.top() < at.bottom() && place.bottom() > at.top();
        // The field may start from the label's middle on, as a label's box can reach under its
        // field. For a label from 10 to 89, 80 wide, a field must start at 50 or later; one at 95
        // has distance 6 and beats one at 300.
        if (sameLine && place.left() >= at.left() + at.width() / 2 && place.left() - at.right() < rightDistance) {
            rightDistance = place.left() - at.right();
            right = field;
        }
        // For a label 20 high with its bottom at 119, field tops from 117 to 158 qualify, if the
        // two also overlap horizontally.
        const bool under = place.top() >= at.bottom() - 2 && place.top() - at.bottom() < 2 * at.height() &&
                           place.left() < at.right() && place.right() > at.left();
        if (under && place.top() - at.bottom() < belowDistance) {
            belowDistance = place.top() - at.bottom();
            below = field;
        }
    }
    // A field on the line wins however far away it is.
    return right ? right : below;
}

QWidget *CaptionedNear(QWidget &window, const QString &label, const QString &caption)
{
    const QWidget *named = FindByCaption(window, label);
    if (!named)
        return nullptr;
    const QPoint from = named->mapTo(&window, named->rect().center());
    QWidget *nearest = nullptr;
    int distance = std::numeric_limits<int>::max();
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisible() || Caption(*widget) != caption)
            continue;
        const QPoint at = widget->mapTo(&window, widget->rect().center());
        // Rows above the label are left out: with a label 20 high centred at y 200, a widget
        // centred at 190 still counts and one at 189 does not.
        if (at.y() < from.y() - named->height() / 2)
            continue;
        if (const int d = (at - from).manhattanLength(); d < distance) {
            distance = d;
            nearest = widget;
        }
    }
    return nearest;
}

QWidget *FieldLabelled(const QString &caption)
{
    const QWidget *label = FindByCaption(caption);
    return label ? FieldOf(*label) : nullptr;
}

} // namespace vh::screen
