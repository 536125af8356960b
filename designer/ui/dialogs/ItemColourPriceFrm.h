#pragma once
#include "platform/dataset/MemDataSet.h"

#include <QDialog>
#include <QList>
#include <cstdint>

class QPushButton;
class QTableView;
class TOVBase;

// "Спецификация": additional items whose colour could not be settled by themselves, shown for the
// user to set colour and price by hand. It edits its own copy of the caller's item data, which
// goes back only on "OK".
class TSpecFrm : public QDialog {
    Q_OBJECT
public:
    TSpecFrm(vh::db::MemDataSet &items, TOVBase &base, QWidget *owner = nullptr);

    // Copies the caller's items in and shows those with the running numbers (NUM_ELEM) given.
    void SetElements(const QList<int32_t> &elements);
    // "OK": every row, shown or not, goes back to the caller's items.
    void btYesClick();
    // The row's price and colour as they were when its editing began.
    void cxGrid1DBTableView1InitEdit(vh::db::DataSet &rows);
    // A posted row: a changed colour marks HAND_ID, a changed price moves ID to the profile of the
    // same description in the row's colour and marks HAND_PRICE, no mark resets KRS_CHECK.
    void AddInfAfterPost(vh::db::DataSet &rows);

    vh::db::MemDataSet AddInf;
    QTableView *cxGrid1;
    QPushButton *btYes;
    QPushButton *btNo;

private:
    vh::db::MemDataSet &FItems;
    TOVBase &FBase;
};
