#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Изменение номера заказа": the old number and the new one (at most 14 characters). The main
// window fills the old number and stores the new one after OK.
class TCngNumFrm : public QDialog {
    Q_OBJECT
public:
    explicit TCngNumFrm(QWidget *parent = nullptr);

    QLineEdit *Edit1; // "Старый"
    QLineEdit *Edit2; // "Новый"
    QPushButton *cxButton1;
    QPushButton *cxButton2;
};
