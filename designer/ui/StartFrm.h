#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// The splash window of the start-up, which doubles as the "about" box: product, version, user
// and database, the loader's status line and its gauge. Its colours are its own: no window it
// parents takes them.
class TStartFrm : public QDialog {
    Q_OBJECT
public:
    explicit TStartFrm(QWidget *parent = nullptr);

    QLabel *imLogo;
    QLabel *imIcon;
    QLabel *lbProduct;
    QLabel *lbVersion;
    QLabel *lbDesc;
    QLabel *lbUser;
    QLabel *lbDB;
    QLabel *lbStatus;
    QProgressBar *prgr; // 0 to 100
    QPushButton *sbOK;  // shown in the about box only

    void sbOKClick();

    // While a modal window (a message box, a dialog) is shown, the splash steps aside and comes
    // back after it: staying on top, it would hide the window the start-up waits for.
    void GiveWayToModalWindows();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ModalWindowShown() const;

    bool FSteppedAside = false;
};

// The splash window while the start-up shows it; whoever frees it clears this.
extern TStartFrm *StartFrm;

// "Загрузка: " and the title on the splash window's status line, painted at once.
void ShowLoadingStatus(const QString &title);

// The about box: the splash window as a normal modal window without status line and gauge.
void ShowAboutBox();
