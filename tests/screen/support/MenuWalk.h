#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QAction;
class QMainWindow;
class QMenuBar;
class QWidget;

namespace vh::screen {

class TWindowInspector;

// The entries of a menu bar a user can choose, by their path ("Заказ > Открыть").
QList<QPair<QString, QAction *>> MenuEntries(const QMenuBar &bar);
// The shown windows but menus.
QList<QWidget *> ShownWindows();
// Runs each enabled entry of the window's menu bar but those skipped (by path): the inspector
// looks at the modal windows an entry opens; the windows it leaves open are looked at and closed.
void RunEveryEntry(QMainWindow &window, TWindowInspector &inspector, const QStringList &skipped);

} // namespace vh::screen
