#pragma once
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/MemDataSet.h"

#include <QDialog>
#include <cstdint>

class QPushButton;
class QTableView;
class TDM;

// "Назначение диапазона RAL": the RAL colours a RAL paint variant may be ordered in, chosen from the
// full RAL list into a list of its own and written on "Да".
class TfmSetRALRange : public QDialog {
    Q_OBJECT
public:
    explicit TfmSetRALRange(TDM &dm, QWidget *parent = nullptr);
    ~TfmSetRALRange() override;

    // The variant's range into the chosen list, the full list read again.
    void LoadRanges(int32_t variantId);
    // ">>": the colours selected in the full list, each once; "<<": the chosen ones selected leave.
    void btToLeftClick();
    void btToRightClick();
    // Replaces the variant's range by the chosen list and commits; the dialog closes either way.
    void btOkClick();

    vh::db::QueryDataSet RalList;
    vh::db::MemDataSet Chosen; // RAL (the number's text), ID_RAL
    QTableView *tvAll, *tvChosen;
    QPushButton *btToLeft, *btToRight, *btOk, *btCancel;

private:
    TDM &FDM;
    int32_t FVariantId = 0;
};
