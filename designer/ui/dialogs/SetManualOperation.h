#pragma once
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/MemDataSet.h"

#include <QDialog>

class QPushButton;
class QTableView;
class QToolButton;
class TImpost;
class TOVBase;

// "Ручная установка операций(дюбеля)": the manual operations of one bar (dowel holes and the
// like, each at a distance from the left or the right end) edited in a grid; the bar changes only
// on "Да". The operations offered are the system parameters of group 4 named "OP_MN_...".
class TfrmSetManualOperation : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSetManualOperation(TOVBase &base, QWidget *parent = nullptr);

    // Binds the bar and lists its operations in their order.
    void SetOperations(TImpost *bar);
    // "Да": the bar's operations become the rows, in the order they were added.
    void btOkClick();

    vh::db::QueryDataSet qrOper; // PAR_NAME (the code), DESCR, by DESCR
    vh::db::MemDataSet cdsOper;  // DISTANCE, POSITION ("Слева", "Справа"), ID_OPER

    QTableView *Grid; // "Операция", "Позиция", "Расстояние"
    QToolButton *btInsert;
    QToolButton *btDelete;
    QToolButton *btEdit;
    QToolButton *btPost;
    QToolButton *btCancelRow;
    QPushButton *btOk;     // Да
    QPushButton *btCancel; // Отмена

private:
    TImpost *FBar = nullptr;
};
