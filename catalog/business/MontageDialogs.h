#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class TMntgDM;

// "Редактирование типа объекта": the one text of a house type.
class TfAddHouseTp : public QDialog {
    Q_OBJECT
public:
    explicit TfAddHouseTp(QWidget *parent = nullptr);

    QLineEdit *edDescr;
    QPushButton *btOk, *btCancel;
};

// "Добавление и выбор группы монтажа": the supplier's operation groups; "OK" attaches the chosen
// one to the current element unless it has it already.
class TfMontageGrpAdd : public QDialog {
    Q_OBJECT
public:
    explicit TfMontageGrpAdd(TMntgDM &dm, QWidget *parent = nullptr);

    void cxButton1Click();

    QTableView *tvGroups;
    QPushButton *btOk, *btCancel;

private:
    TMntgDM &FDM;
};

// "Добавление и выбор операций": the supplier's operations with their services; "OK" prices the
// chosen one in the current operation group unless it is priced there already.
class TfMontageOperAdd : public QDialog {
    Q_OBJECT
public:
    explicit TfMontageOperAdd(TMntgDM &dm, QWidget *parent = nullptr);

    void cxButton1Click();

    QTableView *tvOper;
    QPushButton *btOk, *btCancel;

private:
    TMntgDM &FDM;
};
