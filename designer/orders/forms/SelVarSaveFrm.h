#pragma once
#include <QDialog>

class QPushButton;

// "Сохранение предложения": whether the open offer is stored as an offer (OK) or into an order
// (Yes); only "Отмена" cancels, the window cannot be closed otherwise.
class TSelVarSaveFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSelVarSaveFrm(QWidget *parent = nullptr);

    void reject() override;

    QPushButton *btAsOffer;
    QPushButton *btAsOrder;
    QPushButton *btCancel;
};
