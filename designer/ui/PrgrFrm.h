#pragma once
#include <QDialog>

class QProgressBar;

// The stand-alone progress window below the screen's centre. The main window's progress
// operations drive it (CreateProgress, StepProgress, CloseProgress).
class TPrgrFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPrgrFrm(QWidget *parent = nullptr);

    QProgressBar *ProgressBar1; // 0 to 100
    double Step = 0;            // percent per unit of work
    double Position = 0;        // percent

    // Installed on the application while a position is saved: left mouse clicks are swallowed.
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The progress window while one exists; whoever frees it clears this.
extern TPrgrFrm *PrgrFrm;
