#pragma once
#include "catalog/data/CatalogFrame.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QWidget>

class QPushButton;
class QTableView;
class TDM;

// "Сборные конструктивы": materials made of other materials (PROFILE rows with CONSTRUCT 1), their
// composition (IRON rows: the material, its colour flags and count) and how the invoice shows them
// (K_PRINT_INVOCE lines, each linked to one composition row). Each post and delete is written
// through the list's update object at once and committed; a failure is rolled back and shown.
class Tfr_Constr : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    explicit Tfr_Constr(TDM &dm, QWidget *parent = nullptr);
    ~Tfr_Constr() override;

    // Colours, constructives, types, composition, invoice lines, the linked-material choices and
    // price groups, closed and opened again.
    void RefreshData() override;
    // "Цвета": the colour correspondence dialog.
    void cxButton1Click();

    // The unit text of a type's unit letter: "м." for metres, "шт." for pieces, others unchanged.
    static QString UnitText(const QString &unit);

    vh::db::QueryDataSet Colors, Constr, Purps, Complect, PrintInvoce, LinkChoice, CostGroups;
    TvhIBUpdateSQL ConstrU, ComplectU, PrintInvoceU;
    QTableView *tvConstr, *tvComplect, *tvPrintInvoce;
    QPushButton *btRefresh, *btColors;

private:
    void SetUpLists();
    void SetUpGrids();
    void ConstrBeforePost(vh::db::DataSet &ds);
    void ComplectNewRecord(vh::db::DataSet &ds);
    void ComplectBeforeDelete(vh::db::DataSet &ds);

    TDM &FDM;
};
