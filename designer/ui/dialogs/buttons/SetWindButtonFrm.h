#pragma once
#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;
class QToolButton;
class TGmtrFrame;

// "Назначение номера кнопки": the slot a construction is stored in as a template. Every numbered
// slot is offered, those without files too.
class TSetWindButtonFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSetWindButtonFrm(QWidget *parent = nullptr);

    QLabel *Label1;
    TGmtrFrame *Butts;
    QPushButton *Button1; // "OK"
    QPushButton *Button2; // "Отмена"

    // The slot of the button that is down; -1 while none is.
    int32_t Chosen = -1;

    void ButtonPressed(QToolButton *sender);
    // "OK": refused while no button is down.
    void Button1Click();
};
