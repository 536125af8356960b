#pragma once
#include "designer/ui/dialogs/unproj/WoodEndRules.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TWoodLookup;
struct TMillingEntry;

// "Редактирование торца": the milling at one end of a wooden unprojected element and its depth,
// from the kind of end joint, the millings on both sides and a width. The record is only read;
// after "Применить" the caller takes FrezId(), Depth() and FrezName().
class TfmWDImpTorzPrm : public QDialog {
    Q_OBJECT
public:
    TfmWDImpTorzPrm(QWidget *owner, int32_t profSys, const TMillingEntry &end, TWoodLookup &wood);

    int32_t FrezId() const { return FEnd.FrezId; }
    double Depth() const { return FEnd.Depth; }
    QString FrezName() const;

    // A type chosen: the lists refilled for it, then the end recalculated.
    void cbTpCloseUp();
    // After a choice in a list or a change of the width.
    void RecalcEnd();

    QLabel *lbPicture;
    QLabel *lbW;
    QLineEdit *eW;
    QLabel *lbOut;
    QComboBox *cbOut;
    QLabel *lbIn;
    QComboBox *cbIn;
    QGroupBox *gbTorz;
    QComboBox *cbTp;
    QLineEdit *eDepth;
    QLineEdit *eFrezName;
    QPushButton *btApply;
    QPushButton *btCancel;

private:
    void ShowEnd();

    TWoodLookup &FWood;
    int32_t FProfSys;
    TWoodEndMilling FEnd;
};
