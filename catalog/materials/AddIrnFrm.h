#pragma once
#include "catalog/materials/ProfileDialogData.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Добавить связанные элементы": how many of each linked element and their variant. The caller
// sets the prompt (and may change the caption and hide the variant, restoring them afterwards).
class TAddIrnFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAddIrnFrm(QWidget *parent = nullptr);

    TAddIrnResult Result() const;
    // The variant with its label shown or hidden.
    void ShowVariant(bool shown);

    QLabel *Label1, *lbVariant;
    QSpinBox *CSpinEdit1;
    QLineEdit *Edit1;
    QPushButton *btOK, *btCancel;
};

// The one made at start-up.
extern TAddIrnFrm *AddIrnFrm;
