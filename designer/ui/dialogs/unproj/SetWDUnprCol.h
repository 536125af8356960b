#pragma once
#include "designer/core/WoodColors.h"

#include <QDialog>

class QPushButton;
class TWoodDM;
class TfrSelectCol;

// The wood colour set of an unprojected wooden element, chosen on the wood colour frame without
// its overlays. After "Применить" the caller takes Colors() and Descr().
class TfmSetWDUnprCol : public QDialog {
    Q_OBJECT
public:
    TfmSetWDUnprCol(QWidget *owner, TWoodDM &wood, TWoodColors colors);

    TWoodColors Colors() const;
    QString Descr() const;

    TfrSelectCol *SelCol;
    QPushButton *btApply;
    QPushButton *btCancel;
};
