#pragma once
#include <QDialog>

class QTableView;
class QPushButton;
class TDM;

// "Выбор группы фурнитуры": picks a group of the main data module's group list, which may be edited
// in place; the chosen group is the list's current row. Closing posts a pending insert or edit.
class TSelFurGrp : public QDialog {
    Q_OBJECT
public:
    explicit TSelFurGrp(TDM &dm, QWidget *parent = nullptr);

    void done(int result) override;

    QTableView *grGroups;
    QPushButton *btOk, *btCancel;

private:
    TDM &FDM;
};
