#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;

// "Выбор валюты": the caller fills cbCurr, shows the dialog and on OK takes the chosen item.
class TfmSelCurr : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelCurr(QWidget *parent = nullptr);

    QComboBox *cbCurr;
    QPushButton *btOK;
    QPushButton *btCancel;
};
