#pragma once
#include <QDialog>

class QLineEdit;

// A borderless one-line entry of a number within bounds (the main window's discount): Enter takes
// a value within the bounds and closes with OK, Escape closes with cancel. Made for one use.
class TSetKoeffFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSetKoeffFrm(QWidget *parent = nullptr);

    // Shows the value, to be kept within the bounds.
    void Setup(double value, double lower, double upper);
    // Enter takes the typed value and closes when it lies within the bounds; otherwise it names the
    // bounds and stays.
    void Edit1KeyDown(int key);

    double Lower = 0;
    double Upper = 0;
    double Value = 0;

    QLineEdit *Edit1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
