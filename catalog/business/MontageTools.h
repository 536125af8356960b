#pragma once
#include "catalog/business/MntgBulk.h"
#include "platform/dataset/MemDataSet.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TMntgDM;

// "Выбор шаблона": the element whose operations or prices are copied, and how.
class TfMontageSelTmp : public QDialog {
    Q_OBJECT
public:
    explicit TfMontageSelTmp(TMntgDM &dm, QWidget *parent = nullptr);

    TTemplateMode Mode() const;
    // The chosen template element; 0 when the list is empty.
    int32_t TemplateId() const;

    QTableView *tvTemplates;
    QButtonGroup *rgOptions;
    QPushButton *btOk, *btCancel;

private:
    TMntgDM &FDM;
};

// "Установка цен монтажа": one sale and purchase price, a price table, or K·X+B of each.
class TfMontageSetCosts : public QDialog {
    Q_OBJECT
public:
    explicit TfMontageSetCosts(QWidget *parent = nullptr);
    ~TfMontageSetCosts() override;

    // 2 recalculate, else 1 table, else 0.
    int Mode() const;
    // What the dialog holds, for a run over the selected costs.
    TBulkPrices Prices();

    QCheckBox *cbDirect, *cbSingle, *cbTable, *cbRecalc;
    QLineEdit *edZakup, *edProd, *edZakupK, *edZakupB, *edProdK, *edProdB;
    QTableView *tvTable;
    vh::db::MemDataSet Table;
    QPushButton *btOk, *btCancel;

private:
    // The other controls of the box's group follow the box; the box's partner takes the opposite state.
    void BoxChanged(QCheckBox *box, QCheckBox *partner);
};
