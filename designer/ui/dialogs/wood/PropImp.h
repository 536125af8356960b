#pragma once
#include "designer/ui/dialogs/wood/PropImpRules.h"

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

// "Свойства" of a wooden bar: each side's operation and milling, the bar's widths and, for a
// wood-aluminium bar, its overlay in an inspector; a choice goes into the bar at once. Closed by
// the window's close button.
class TfmPropImp : public QDialog {
public:
    TfmPropImp(QWidget *owner, TWImpost &bar);

    QTreeWidget *Insp = nullptr;
    QTreeWidgetItem *Side1Milling = nullptr;
    QTreeWidgetItem *Side2Milling = nullptr;
    QTreeWidgetItem *OverlayRow = nullptr; // only for a wood-aluminium bar

    // The row texts as the rules hold them.
    void ShowTexts();
    QWidget *CreateMillingEditor(QWidget *parent, bool side1);
    void MillingEdited(QWidget *editor, bool side1);
    QWidget *CreateOverlayEditor(QWidget *parent);
    void OverlayEdited(QWidget *editor);

    TPropImpRules Rules;

private:
    void FormCreate();

    QTreeWidgetItem *Side1Description = nullptr, *Side2Description = nullptr;
    QTreeWidgetItem *Outer = nullptr, *Inner = nullptr;
};
