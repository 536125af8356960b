#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// "Установка высоты ручки": the caller writes the handle height into Edit1, runs the dialog and
// after OK reads Edit1 as a number; the dialog closes with OK only on a number.
class THandleSzFrm : public QDialog {
    Q_OBJECT
public:
    explicit THandleSzFrm(QWidget *parent = nullptr);

    void Button1Click();

    QLineEdit *Edit1;
    QPushButton *Button1;
};
