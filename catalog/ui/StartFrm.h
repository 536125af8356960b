#pragma once
#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

// The catalog's splash window: borderless and centred, a red panel with the picture, the version,
// the title "Справочник" and a progress bar whose maximum the main window sets. The main data
// module advances it while it opens its datasets.
class TStartFrm : public QWidget {
    Q_OBJECT
public:
    explicit TStartFrm(QWidget *parent = nullptr);

    QFrame *Panel1;
    QLabel *Image1;
    QLabel *lbVer;
    QLabel *lbTitle;
    QProgressBar *ProgressBar1;

    // One step further, painted at once while the caller keeps working.
    void Step();

private:
    void FormCreate();
};

// The splash window while the main window shows it.
extern TStartFrm *StartFrm;
