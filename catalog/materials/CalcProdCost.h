#pragma once
#include <QDialog>

class QPushButton;
namespace vh::ui {
class TCurrencyEdit;
}

// "Расчет отпускной стоимости": the factor and the addend of the sale prices computed from the
// purchase prices.
class TCalcProdCost : public QDialog {
    Q_OBJECT
public:
    explicit TCalcProdCost(QWidget *parent = nullptr);

    double Factor() const;
    double Addend() const;

    vh::ui::TCurrencyEdit *cxCurrencyEdit1, *cxCurrencyEdit2;
    QPushButton *btOK, *btCancel;
};
