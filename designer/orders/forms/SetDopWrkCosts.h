#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// "Установка цен": a sale and a purchase price as decimal texts, which the caller writes and reads
// back after OK; a text that is no number reads as 0.
class TfmSetDopWrkCosts : public QDialog {
    Q_OBJECT
public:
    explicit TfmSetDopWrkCosts(QWidget *parent = nullptr);

    void SetPrices(double sale, double purchase);
    double Sale() const;
    double Purchase() const;

    QLineEdit *eCost;   // "Продажа"
    QLineEdit *eCostZc; // "Закупка"
    QPushButton *btOK;
    QPushButton *btCancel;
};
