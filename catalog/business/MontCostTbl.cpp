/*
 * Shows and edits the price rows of one cost in a modal dialog, each row holding a P1 to P2 range
 * with purchase and sale prices. The constructor prepares query, write statements and grid but
 * reads nothing; FormShow opens the query for FCostId, so the ID must be set first. Rows are read
 * in TrR, and each post or delete is applied at once through TDM in TrW.
 */
#include "catalog/business/MontCostTbl.h"

#include "catalog/business/MontageGrids.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/UiHandler.h"

#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TMontCostTbl::TMontCostTbl(TDM &dm, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MontCostTbl"));
    setWindowTitle(QStringLiteral("Таблица стоимостей"));
    SetUpQuery(CostTbl, dm.TrR,
               QStringLiteral("SELECT MON_COST_TBL.ID, MON_COST_TBL.COST_ID, MON_COST_TBL.P1, MON_COST_TBL.P2, "
                              "MON_COST_TBL.COSTS, MON_COST_TBL.COST_ZKUP, MON_COST_TBL.UNIT FROM MON_COST_TBL "
                              "WHERE MON_COST_TBL.COST_ID = :COST_ID ORDER BY MON_COST_TBL.P1, MON_COST_TBL.P2"));
    CostTbl.setCachedUpdates(true);
    CostTbl.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_MON_COST_TBL_ID"));
    CostTblU.insertSql().setText(
        QStringLiteral("insert into MON_COST_TBL (ID, COST_ID, P1, P2, COSTS, COST_ZKUP, UNIT) "
                       "values (:ID, :COST_ID, :P1, :P2, :COSTS, :COST_ZKUP, :UNIT)"));
    CostTblU.modifySql().setText(
        QStringLiteral("update MON_COST_TBL set ID = :ID, COST_ID = :COST_ID, P1 = :P1, P2 = :P2, COSTS = :COSTS, "
                       "COST_ZKUP = :COST_ZKUP, UNIT = :UNIT where ID = :OLD_ID"));
    CostTblU.deleteSql().setText(QStringLiteral("delete from MON_COST_TBL where ID = :OLD_ID"));
    CostTblU.SetUpdateTransaction(&dm.TrW);
    CostTbl.setUpdateObject(&CostTblU);
    // Ties a new row to the cost being shown; with another COST_ID the query would not find it
    // again.
    CostTbl.onNewRecord = [this](vh::db::DataSet &ds) {
        ds.fieldByName(QStringLiteral("COST_ID")).setAsInteger(FCostId);
    };
    // The handler keeps a reference to dm, so the data module has to outlive the dialog.
    CostTbl.afterPost = [&dm](vh::db::DataSet &ds) { dm.Apply(ds, false); };
    CostTbl.afterDelete = CostTbl.afterPost;

    tvCostTbl = MontageGrid(
        "tvCostTbl", CostTbl,
        {FormattedColumn("P1", "От...", ",0.0000;-,0.0000"), FormattedColumn("P2", "До...", ",0.0000;-,0.0000"),
         FormattedColumn("COST_ZKUP", "Цена закуп.", ",0.00;-,0.00"),
         FormattedColumn("COSTS", "Цена прод.", ",0.00;-,0.00"), ChoiceColumn("UNIT", "Параметр", MontageUnitItems())},
        this);
    cxButton1 = new QPushButton(QStringLiteral("Закрыть"), this);
    connect(cxButton1, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GridWithNavigator(this, tvCostTbl, CostTbl, true), 1);
    layout->addWidget(cxButton1, 0, Qt::AlignRight);
}

// The grid goes before the dataset it shows.
TMontCostTbl::~TMontCostTbl()
{
    // As a child widget the grid would otherwise be destroyed by the QWidget base, after the
    // member CostTbl is already gone. Deleting it here also takes it off the parent's child list,
    // so it is not freed twice.
    delete tvCostTbl;
    CostTbl.close();
}

void TMontCostTbl::FormShow() { ReopenWith(CostTbl, QStringLiteral("COST_ID"), FCostId); }

// A cost ID of 0 means there is no cost to show, and no dialog opens. The call returns once the
// modal dialog is closed.
void ShowMontCostTbl(TDM &dm, int32_t costId, QWidget *parent)
{
    if (costId == 0)
        return;
    TMontCostTbl dialog(dm, parent);
    dialog.SetCostId(costId);
    dialog.FormShow();
    vh::ui::showModal(&dialog);
}
