#pragma once
#include <QDialog>
#include <memory>

class QPushButton;
class QTableView;
namespace vh::db {
class DataSet;
}
namespace vh::ui {
class DataSetModel;
}

// "Сохранение заказанных стеклопакетов": the ordered glass units of a position being saved, a
// row each, with three action columns under "Действие"; a click in one sets the row's TODO to
// the action (0 drop the order, 1 keep it, 2 duplicate the unit).
class TSaveGlassForm : public QDialog {
    Q_OBJECT
public:
    // rows: the units with the fields ORD, POS, FORMULA, WIDTH, HEIGHT, CNT, WSHOP_DSCR, TRANS,
    // STATE, TODO and the flags TODO0..TODO2 calculated from TODO.
    TSaveGlassForm(QWidget *owner, vh::db::DataSet &rows);
    ~TSaveGlassForm() override;

    QTableView *DBGridEh1;
    QPushButton *btOk;     // result 1
    QPushButton *btCancel; // result 2

    // The tag of a grid column: 1 to 3 for the action columns, 0 for the others.
    static int ColumnTag(int column);
    // A click in an action column edits the row and sets TODO to the column's tag less one.
    void DBGridEh1CellClick(int row, int column);

private:
    vh::db::DataSet &FRows;
    std::unique_ptr<vh::ui::DataSetModel> FModel;
};
