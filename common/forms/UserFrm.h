#pragma once
#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog "Проверка пользователя": a login (typed, or one of those that logged in on
// this computer) and a password. "Вход" ends with mrOk, "Отмена" and Esc with mrCancel.
class TUserFrm : public QDialog {
    Q_OBJECT
public:
    // today decides the 1 April captions.
    explicit TUserFrm(QWidget *parent = nullptr, const QDate &today = QDate::currentDate());

    QLabel *Image1;
    QLabel *lbUser;
    QComboBox *edUser;
    QLabel *lbPass;
    QLineEdit *edPass;
    QPushButton *btOk;
    QPushButton *btCancel;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate(const QDate &today);
};
