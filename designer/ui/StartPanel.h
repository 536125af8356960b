#pragma once
#include <QFrame>

class QLabel;
class QPushButton;

// The start panel shown in the middle of the main window while nothing is open: "Быстрый расчет"
// and the everyday entries. It keeps itself centred in its parent at every size. A button whose
// command is not connected stays disabled.
class TStartPanel : public QFrame {
    Q_OBJECT
public:
    explicit TStartPanel(QWidget *parent);

    QLabel *Label;
    QPushButton *btCalc1;        // "РАСЧЕТ1", tag 1
    QPushButton *btCommProp;     // "ПРЕДЛОЖЕНИЕ"
    QPushButton *btOpenCommProp; // "ОТКРЫТЬ ПРЕДЛОЖЕНИЕ"
    QPushButton *btOpenOrder;    // "ОТКРЫТЬ ЗАКАЗ"
    QPushButton *btCalc2;        // "РАСЧЕТ2", tag 2
    QPushButton *btCalc3;        // "РАСЧЕТ3", tag 3

    // Top and left halve the free room, in whole pixels.
    void Centre();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
