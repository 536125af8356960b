#pragma once
#include "catalog/data/CatalogFrame.h"
#include "platform/dataset/DbDataSet.h"

#include <QWidget>
#include <cstdint>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;
class TDM;
class TWDComposition;
class TWDConsumption;

// "Покраска деревянных изделий": the wood paint variants (name, type, flags, the colours of the
// gasket, drip edge and end caps, sale coefficients, a RAL range), each written by a button and
// committed at once.
class TfmColorsFrame : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    explicit TfmColorsFrame(TDM &dm, QWidget *parent = nullptr);
    ~TfmColorsFrame() override;

    // The coefficient sets, price groups, variant types and the variants again, then the consumption
    // lists.
    void RefreshData() override;
    // Empties the panel; "RAL" keeps its tick.
    void ClearColorEdit();
    // The variants again, on the row that was current.
    void ReopenColors();
    // Switches the current variant off (1) or on (0).
    void SetColorDisabled(int disabled);
    // The current variant into the panel.
    void LoadCurrent();
    void btAddClick();
    void btEditClick();
    void btDelClick();
    // The additional colours through their dialog; kept until the variant is saved.
    void btColorsDopClick();
    // The RAL range of the current variant.
    void miRALClick();
    // Which popup items show for the current variant.
    void mnColPopup();

    vh::db::QueryDataSet KProd, CostGroups, ClTypes, Colors;
    // The lower half: the current variant's paint consumption.
    TWDConsumption *frWDCons;
    TWDComposition *frComposition;
    QTableView *tvColors;
    QToolButton *btRefresh, *btAdd, *btEdit, *btDel, *btColorsDop;
    QLineEdit *edDescr, *edWeight, *edCostZkup, *edCostProd, *edNorm;
    QComboBox *cbType, *cbKProd, *cbCostGroup;
    QCheckBox *chNstd, *chBase, *chRal;
    QLabel *lbUplt, *lbWotl, *lbZagl;
    QMenu *mnCol;
    QAction *miColOn, *miColOff, *miRAL;
    // The additional colours of the panel.
    int32_t ClUplt = 0, ClWotl = 0, ClWotlRal = 0, ClWotlZagl = 0;

private:
    void Save(bool add);
    void FillChoices();

    TDM &FDM;
};
