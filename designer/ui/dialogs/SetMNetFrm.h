#pragma once
#include <QDialog>
#include <QString>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TFurDM;
class TRAL_REN_Fram;

// "Установка москитной сетки": a sash's mosquito net by type (the hardware module's MosTypes) and
// colour (MosColors of the type), optionally with a RAL colour. After OK the net is the colour
// row's id and, with "RAL" checked, the picker's code. Made for one use.
class TSetMNetFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSetMNetFrm(TFurDM &furDM, QWidget *parent = nullptr);

    // The colour row's id; -1 when the type has no colour row.
    int32_t NetId() const;
    bool RalChecked() const;
    QString RalColor() const;

    // "RAL" toggled: the picker in place of the colour's name, switched to RAL at its code.
    void ch_RALClick();

    QLineEdit *E_Name;   // the type's name
    QTableView *cxGrid1; // types: "Наименование"
    QLineEdit *E_Col;    // the colour's name
    QCheckBox *ch_RAL;
    TRAL_REN_Fram *E_RAL;
    QTableView *cxGrid2; // colours: "Цвет"
    QPushButton *btOK;
    QPushButton *btCancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowCurrent();

    TFurDM &FFurDM;
};
