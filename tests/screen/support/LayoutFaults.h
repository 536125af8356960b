#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace vh::screen {

// What a user sees wrong in a shown window: a visible child of no size or reaching out of its
// parent, and a control whose text does not fit (by its font's metrics). One line per fault,
// naming the window, the child and what is wrong.
QStringList LayoutFaults(const QWidget &window);

// How a fault names a widget: its class, object name and caption.
QString Describe(const QWidget &widget);

} // namespace vh::screen
