/*
 * Lists a menu bar's entries as paths and triggers them in turn, passing the windows that appear
 * to a TWindowInspector. An entry that runs a modal loop does not return from trigger() until the
 * inspector's timer has dealt with its window. Windows left open are found by comparing the shown
 * windows before and after.
 */
#include "tests/screen/support/MenuWalk.h"

#include "tests/screen/support/Captions.h"
#include "tests/screen/support/WindowInspector.h"
#include "tests/screen/support/XInput.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidgetAction>
#include <functional>

namespace vh::screen {

QList<QPair<QString, QAction *>> MenuEntries(const QMenuBar &bar)
{
    QList<QPair<QString, QAction *>> entries;
    // A std::function, because the lambda calls itself for submenus. A submenu adds its name to
    // the path but is no entry itself.
    std::function<void(const QString &, const QList<QAction *> &)> walk = [&](const QString &path,
                                                                                 const QList<QAction *> &actions) {
        for (QAction *action : actions) {
            if (action->isSeparator() || !action->isVisible() || qobject_cast<QWidgetAction *>(action))
                continue;
            const QString name = path + StripMnemonic(action->text());
            if (action->menu())
                walk(name + " > ", action->menu()->actions());
            else
                entries << qMakePair(name, action);
        }
    };
    walk(QString(), bar.actions());
    return entries;
}

QList<QWidget *> ShownWindows()
{
    QList<QWidget *> shown;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && !qobject_cast<QMenu *>(top))
            shown << top;
    return shown;
}

void RunEveryEntry(QMainWindow &window, TWindowInspector &inspector, const QStringList &skipped)
{
    // An entry may rebuild a menu it sits beside (the glass units' "Выбрать"): entries it took away
    // are passed over.
    QList<QPair<QString, QPointer<QAction>>> entries;
    for (const auto &[path, action] : MenuEntries(*window.menuBar()))
        entries << qMakePair(path, QPointer<QAction>(action));
    for (const auto &[path, action] : entries) {
        // Tested anew before each entry, since an earlier one may have disabled or deleted this
        // action or closed the window.
        if (!action || !action->isEnabled() || skipped.contains(path) || !window.isVisible())
            continue;
        const QList<QWidget *> before = ShownWindows();
        action->trigger();
        // The condition never holds, so this just runs the event loop for about 100 ms, letting
        // new windows show.
        WaitFor([] { return false; }, 100);
        for (QWidget *shown : ShownWindows())
            if (!before.contains(shown))
                inspector.InspectAndClose(*shown);
    }
}

} // namespace vh::screen
