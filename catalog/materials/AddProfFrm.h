#pragma once
#include "catalog/materials/ProfileDialogData.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TDM;

// "Добавление нового профиля": the fields of new PROFILE rows and the colours of the current
// profile system to make them in. The caller fills the lists (Fill) and reads Result after OK;
// "Добавить" waits for a material type and closes only with a colour ticked.
class TAddProfFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAddProfFrm(TDM &dm, QWidget *parent = nullptr);

    void Fill(const TAddProfRequest &request);
    TAddProfResult Result() const;
    // Lists the colours of the current system, the main ones ticked.
    void FormShow();

    // The colour list's menu.
    void TickMain();
    void TickAll(bool ticked);
    void btAddClick();

    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *cbKProd;
    QLineEdit *LabeledEdit1, *LabeledEdit2, *LabeledEdit3, *LabeledEdit4, *LabeledEdit5, *LabeledEdit6, *LabeledEdit7;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
    QLabel *lbTechn;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5;
    QListWidget *SelColor;
    QPushButton *btAdd, *btCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PurposeChanged();
    void ManualOnlyChanged();

    TDM &FDM;
    QStringList FPurposeIds;
    QList<bool> FMainColors; // per entry of SelColor
};

// The suffix of a colour's entry by its kind (SIDES).
QString ColorKindSuffix(int sides);
