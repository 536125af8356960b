#pragma once
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QDialog>

class QPushButton;
class QTableView;
class TDM;

// "Таблица стоимостей": the price bands of one installation cost by quantity. Each posted or
// deleted band is written at once; closing needs no save.
class TMontCostTbl : public QDialog {
    Q_OBJECT
public:
    explicit TMontCostTbl(TDM &dm, QWidget *parent = nullptr);
    ~TMontCostTbl() override;

    void SetCostId(int32_t costId) { FCostId = costId; }
    int32_t CostId() const { return FCostId; }
    // Opens the bands of the cost (before the dialog is shown).
    void FormShow();

    vh::db::QueryDataSet CostTbl;
    TvhIBUpdateSQL CostTblU;
    QTableView *tvCostTbl;
    QPushButton *cxButton1;

private:
    int32_t FCostId = 0;
};

// Shows the price table of a cost modally; nothing without a cost.
void ShowMontCostTbl(TDM &dm, int32_t costId, QWidget *parent);
