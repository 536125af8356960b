#pragma once
#include <QDialog>
#include <QPoint>

class QLabel;

// The grid-size picker: a borderless white grid under a button over which the user drags out the
// rows and columns he wants. A release closes it with OK, a click on the label under the grid with
// cancel. Made for one use.
class TSelCntFenestraFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSelCntFenestraFrm(QWidget *parent = nullptr);

    // The result: what the pointer covered when last painted or moved; at least one of each.
    int Rows = 1;
    int Cols = 1;

    QLabel *Label1; // "rows x columns" under the grid

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The pointer's last place, relative to the picker.
    QPoint Pointer;
};
