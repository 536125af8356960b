#pragma once
#include "designer/ui/dialogs/wood/SepImpPropRules.h"
#include "designer/ui/dialogs/wood/SepImpSection.h"

#include <QDialog>
#include <array>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TWoodDM;

// "Свойства разделенного импоста": the joint milling, the total width and each part's distance
// and milling of a split impost in an inspector, with the true-size cross-section beside it.
// Every accepted change is in the bar at once; OK checks the part widths.
class TfmSetSepImpProp : public QDialog {
public:
    TfmSetSepImpProp(QWidget *owner, TWSepImpost &bar, TWoodDM *wood);

    QTreeWidget *Insp = nullptr;
    QPushButton *cxButton1 = nullptr;
    QWidget *PaintBox = nullptr;

    // The inspector row of a field.
    QTreeWidgetItem *Row(TSepImpPropRules::TRow row) const { return Rows[static_cast<int>(row)]; }
    // The part whose rows hold the focus: 0 none.
    int FocusedPart() const;
    // The texts of the rows as the rules hold them.
    void ShowTexts();
    // What the inspector's editors call.
    QWidget *CreateRowEditor(QWidget *parent, TSepImpPropRules::TRow row);
    void RowEdited(QWidget *editor, TSepImpPropRules::TRow row);

    void cxButton1Click();
    void done(int result) override;

    TSepImpPropRules Rules;
    TSepImpSection Section;
    double DpiX = 96, DpiY = 96;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void ReloadSection();

    std::array<QTreeWidgetItem *, TSepImpPropRules::RowCount> Rows{};
};
