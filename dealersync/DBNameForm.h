#pragma once
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QTableWidget;

namespace vh::db {
class Transaction;
}

namespace vh::dealersync {

// "Сохранение цен": the price periods already entered, and the folder, file name, date and
// comment of the new price base. Changing the date proposes the file name.
class TDBNameFrm : public QDialog {
    Q_OBJECT
public:
    explicit TDBNameFrm(db::Transaction &tr, QWidget *parent = nullptr);

    // Fills the grid from S_COST_HYST, its last row current.
    void LoadPeriods();

    QTableWidget *Grid;
    QLineEdit *edPath;
    QLineEdit *edName;
    QDateEdit *edDate;
    QLineEdit *edComment;

private:
    db::Transaction &m_tr;
};

} // namespace vh::dealersync
