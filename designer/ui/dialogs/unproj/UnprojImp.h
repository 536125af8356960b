#pragma once
#include "designer/data/UnprojRecords.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFurDM;
class TOVBase;
class TRAL_REN_Fram;
class TWoodDM;

// The data modules the element dialog reads from.
struct TUnprojImpLinks {
    TOVBase &Base;
    TWoodDM &Wood;
    TFurDM &Fur;
};

// "Непроектируемый профильный элемент": one profile element of an unprojected position, a bar of
// a compatible profile with its length, end angles and arc, and either the painting and
// reinforcement of a PVC bar or the millings, ends and colours of a wooden one. The caller takes
// GetDescr() after "Применить".
class TfmUnprojImp : public QDialog {
    Q_OBJECT
public:
    TfmUnprojImp(QWidget *owner, const TUnprojImpostDescr &descr, int32_t colorId, int32_t profSys,
                 const TUnprojImpLinks &links);
    ~TfmUnprojImp() override;

    void SetDescr(const TUnprojImpostDescr &descr);
    TUnprojImpostDescr GetDescr() const { return FDescr; }
    bool IsWood() const;

    // "Применить": closes with mrOk unless a question kept the focus in an edit or a wooden arc
    // has no blank layout.
    void Apply();
    // The focus leaving an edit for another control: the length and angle questions; false when
    // the answer sent the focus back.
    bool LeaveEdit(QWidget *edit, QWidget *towards);

    QLineEdit *eL, *eAng1, *eAng2, *eR, *eH, *eHord, *eW, *eArm;
    QComboBox *cbPType, *cbProf, *cbPosType, *cbConstrTp, *cbWdProd1, *cbWdProd2;
    QLabel *lbProf, *lbDepth1, *lbDepth2, *lbFrezTorz1, *lbFrezTorz2, *lbCol;
    QGroupBox *gbArc, *pnWood, *pnPVX;
    QPushButton *btGetTorzFrez1, *btGetTorzFrez2, *btSelWDCol, *btApply, *btCancel;
    QCheckBox *ChOutKras, *ChOutLamin, *ChInKras, *ChInLamin, *ChFalc, *cIsArm;
    TRAL_REN_Fram *OutColor, *InColor, *FalcKras;

private:
    void BuildControls();
    void FillPositions();
    void FillProfiles();
    void ShowPainting();
    void FillMillingLists();
    void ShowWood();
    void PurposeCloseUp();
    void ConstrTpCloseUp();
    void EditEnd(int end);
    void SelectWoodColors();
    void ArcChanged(int field);
    void PaintBoxChanged(QCheckBox *box);
    bool CheckArcBlanks();
    void FocusChanged(QWidget *old, QWidget *now);

    TUnprojImpLinks FLinks;
    TUnprojImpostDescr FDescr;
    int32_t FProfSys;
    int32_t FColorId;
    QString FMaterial;
    QString FOutCode, FInCode, FFalcCode;
    bool FArmed = false;
    bool FLoaded = true;
};
