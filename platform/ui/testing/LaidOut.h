#pragma once
// What a user would see wrong in a shown window: a visible control squeezed to nothing, one
// placed outside its parent, or one too narrow for its own text.
#include <QStringList>

class QWidget;

namespace vh::test {

// One line per fault among the visible descendants of a shown root, naming the control by its
// object name and class; empty when every control has room.
QStringList CrampedControls(const QWidget *root);

} // namespace vh::test
