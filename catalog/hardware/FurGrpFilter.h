#pragma once
#include "designer/core/HardwareCondition.h"

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TFurGrpFrm;

// "Фильтр групп": builds the words the main window filters its group list by, from one choice of
// each fixed list, a main kit, additional kits and a handle type; with "Все" there is no filter.
class TFurGrpFilter : public QDialog {
    Q_OBJECT
public:
    explicit TFurGrpFilter(TFurGrpFrm &editor, QWidget *parent = nullptr);

    // Has the group editor fill its kit lists and copies their names.
    void FormShow();
    // The filter box from the choices: emptied, enabled exactly without "Все", then filled.
    void MakeFilter();
    // The filter text the main window applies.
    QString FilterText() const;

    std::array<QButtonGroup *, ConditionListCount> rgFixed{}; // "Изделие", "Тип открывания", ...
    QCheckBox *cbAll;
    QListWidget *lbMain, *clbAdditional, *lbHandleTypes;
    QLineEdit *edFilter;
    QPushButton *btOk, *btCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ChoiceMade();
    TConditionFilter Choices() const;

    TFurGrpFrm &FEditor;
};

// The instance the catalog makes at start-up.
extern TFurGrpFilter *FurGrpFilter;
