#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The dialog "Установка пароля": the password twice, hidden. "Сохранить" (OK) is enabled only while
// both texts are equal and not empty; the caller reads edPass1 after OK.
class TSetPassFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSetPassFrm(QWidget *owner = nullptr);

    QLineEdit *edPass1;
    QLineEdit *edPass2;
    QPushButton *btSave;
    QPushButton *btCancel;

    void edPass1Change();
};
