#pragma once
#include <QDialog>
#include <cstdint>

#include "designer/ui/dialogs/ShtpStylePairs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TFurDM;
class TOVBase;

// Where the bead and gasket dialog hands the defaults of new constructions at its creation: the
// main window implements it.
class TShtpRezDefaults {
public:
    virtual ~TShtpRezDefaults() = default;
    virtual void SetDefaultShtapStyle(int32_t style) = 0;
    virtual void SetDefaultUpltColor(int32_t color) = 0;
};

// "Штапик и уплотнение": the bead style of a profile system and, on the PVC page, its gasket
// colour. One instance for the program; each setting page fills it again before showing it.
class TfmSetShtpRez : public QDialog {
    Q_OBJECT
public:
    // Fills itself for profile system 1 and hands its first style and default gasket colour to
    // defaults, when given.
    TfmSetShtpRez(TFurDM &furDM, TOVBase &base, TShtpRezDefaults *defaults, QWidget *parent = nullptr);

    // The styles of the system; the style is selected when it is not -1 and listed.
    void FillStyles(int32_t profSys, int32_t style);
    // The gasket colours of the system, the default box set to defaultFlag: the style's default
    // gasket colour while the box is set, else the given colour when listed, else the default.
    void FillSeals(int32_t profSys, int32_t seal, bool defaultFlag);
    // Mode 0: the style's text, "не выбран" when it is not listed; other modes: empty.
    void GetStyleName(int32_t mode, int32_t style, QString &text) const;
    // The index in cbUplt of the selected style's default gasket colour; -1 when there is none.
    int DefaultSealIndex() const;
    // Selects the default gasket colour, else the first one, else nothing.
    void SelectDefaultSeal();
    // With the gasket row (PVC page, client height 140) or without it (wood pages, 80).
    void ShowSealRow(bool visible);

    QLabel *lbShtpStyle;
    QComboBox *cbShtp; // text DESCR, data the style id
    QLabel *lbUplt;
    QComboBox *cbUplt; // text DESCR, data the colour id
    QCheckBox *cbUpltDef;
    QPushButton *btOK;
    QPushButton *btCancel;

private:
    void FormCreate(TShtpRezDefaults *defaults);
    void cbShtpPropertiesChange();
    void cbUpltDefClick();

    TFurDM &FFurDM;
    TOVBase &FBase;
    TShtpStylePairs FPairs;
    bool FLoading = false;
};

// The program's instance; the start-up loader creates it.
extern TfmSetShtpRez *fmSetShtpRez;
