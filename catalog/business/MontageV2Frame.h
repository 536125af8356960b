#pragma once
#include "catalog/data/CatalogFrame.h"
#include "platform/dataset/DataSet.h"

#include <QWidget>

class QDialog;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeView;
class TDM;
class TMntgDM;
class TfMontageAdd;
class TfMontageGrpAdd;
class TfMontageOperAdd;

// "Монтаж V2": the installation price list of the installation suppliers: their house types,
// the elements of a house type, the operation groups of an element and the priced operations of
// a group; the list of every cost of the supplier; the equipment supplier of each service. The
// element list copies a template onto the selected elements, the cost list sets the prices of
// the selected costs.
class TfrMontageV2 : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    TfrMontageV2(TDM &dm, TMntgDM &mntg, QWidget *parent = nullptr);
    ~TfrMontageV2() override;

    void RefreshData() override;
    void tsAllShow();

    void btAddHouseTpClick();
    void btEditHouseTpClick();
    void btDelHouseTpClick();
    void btAddMntgClick();
    void btDelMntgClick();
    void btEditElemClick();
    void btAddGroupClick();
    void btDelGroupClick();
    void btAddCostClick();
    void btDelCostClick();
    void tvCostsTBLPropertiesButtonClick();
    // "Выбрать шаблон" over the selected elements, "Установить цены" over the selected costs.
    void N1Click();
    void N2Click();

    QTableView *tvProv, *tvHouses, *tvElems, *tvGroups, *tvAll, *tvUslugi;
    // The costs in groups by their service.
    QTreeView *tvCosts;
    QTabWidget *pcMain;
    QWidget *tsGroup, *tsAll, *tsProv;
    QPushButton *btAddHouseTp, *btDelHouseTp, *btEditHouseTp, *btAddMntg, *btDelMntg, *btEditElem, *btAddGroup,
        *btDelGroup, *btAddCost, *btDelCost, *btCostTable;
    QMenu *pmElems, *pmAll;
    // The dialogs kept between uses.
    TfMontageAdd *fMontageAdd;
    TfMontageGrpAdd *fMontageGrpAdd;
    TfMontageOperAdd *fMontageOperAdd;

private:
    QWidget *GroupingPage();
    // The dialog that adds below the current row of the list above, or a word that there is none.
    void ShowBelow(const vh::db::DataSet &above, QDialog *dialog);
    // Asks whether the current row (named by its field) is to be deleted; on yes deletes it and
    // reloads its list when that succeeded.
    void DeleteCurrent(const vh::db::DataSet &ds, const char *nameField, bool (TMntgDM::*remove)(),
                       void (TMntgDM::*reload)());
    // The house-type dialog; true with the text on OK.
    bool AskHouseType(QString &text);
    void UpdateElementButtons();

    TDM &FDM;
    TMntgDM &FMntg;
};
