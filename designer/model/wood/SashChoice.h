#pragma once
// The question which sash a wooden impost is aligned to when the sashes against it differ in
// width. The dialog lives in a widget library above the model, which installs it; without one
// no sash is chosen and the first candidate is taken.
#include <QList>
#include <QStringList>

#include <functional>
#include <vector>

class TImpost;
class TMainFrame;

// The index of the sash picked (rows in the order of the list), -1 for none; widths holds one
// width per sash.
using TSashChoiceDialog = std::function<int(const QList<TMainFrame *> &sashes, const std::vector<double> &widths)>;

// Installs the dialog (none removes it).
void SetSashChoiceDialog(TSashChoiceDialog dialog);
// Asks the installed dialog; -1 without one.
int ChooseAlignmentSash(const QList<TMainFrame *> &sashes, const std::vector<double> &widths);
// The dialog's rows: each sash's opening-type name, two blanks and its width.
QStringList SashChoiceRows(const QList<TMainFrame *> &sashes, const std::vector<double> &widths);
// Of the sash bars against an impost the one its extension bars follow: the first, unless their
// widths differ by more than 0.01 and the dialog picks another; none without candidates.
const TImpost *PickAlignmentSashBar(const std::vector<TImpost *> &candidates);
