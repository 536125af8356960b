#pragma once
#include <QDialog>

class QPushButton;
class QTableView;

// The grid picker "Form2": the caller binds a dataset model to DBGrid1 and runs it modally; "OK" (or
// a double click on a row) picks the current row, "Отмена" picks none.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget *owner = nullptr);

    QTableView *DBGrid1;
    QPushButton *btOk;
    QPushButton *btCancel;

    void DBGrid1DblClick();
};

// The grid picker that start-up creates, while it exists.
extern TForm2 *Form2;
