#pragma once
// What a user would see wrong in a shown window: a visible control squeezed to nothing, one
// reaching out of its parent, one whose text does not fit, or a grid column narrower than its
// header's caption (by their fonts' metrics).
#include <QString>
#include <QStringList>

class QWidget;

namespace vh::test {

// One line per fault among the visible descendants of a shown root, naming the root, the control
// and what is wrong; empty when every control has room. Content that scrolls and the parts a
// scroll area lays out itself are left to it.
QStringList CrampedControls(const QWidget *root);

// How a fault names a widget: its class, object name and caption.
QString Describe(const QWidget &widget);
// What a widget shows as its name: a window's title, a button's, label's or group's text, else
// its tool tip.
QString Caption(const QWidget &widget);
// A text without its mnemonic marks ("&Да" shows "Да").
QString StripMnemonic(const QString &text);

} // namespace vh::test
