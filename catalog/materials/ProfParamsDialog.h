#pragma once
#include <QDialog>

class QPushButton;
class TDM;
class TfrmProfPrms;

// "Дополнительные параметры профиля": the profile parameters frame in a window of its own. Whoever
// opens it first gives the frame its profile (TfrmProfPrms::SetProfileId).
class TfrmProfParams : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProfParams(TDM &dm, QWidget *parent = nullptr);

    TfrmProfPrms *frmProfPrms1;
    QPushButton *btClose;
};

// The one made at start-up.
extern TfrmProfParams *frmProfParams;
