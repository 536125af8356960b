#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The note that shows the number a supplier's order system gave a new order.
class TfmMsg : public QDialog {
    Q_OBJECT
public:
    explicit TfmMsg(QWidget *parent = nullptr);

    QLabel *lbNumber = nullptr;
    QPushButton *btClose = nullptr;

    void btCloseClick();

protected:
    // Enter and Esc close the note.
    void keyPressEvent(QKeyEvent *event) override;
};

// Shows the note modally with number.
void ShowSyncMsg(const QString &number);
