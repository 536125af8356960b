#pragma once
#include "platform/dataset/DbDataSet.h"

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeView;
class TDM;
namespace vh::ui {
class DataSetGroupModel;
}

// "Фурнитура для операции": the numbered hardware lists of one operation (S_OPER_FUR) on the left,
// the hardware components to add on the right.
class TfmOperFur : public QDialog {
    Q_OBJECT
public:
    explicit TfmOperFur(TDM &dm, QWidget *parent = nullptr);
    ~TfmOperFur() override;

    // Binds the dialog to an operation: its caption, its lists and the components.
    void SetOperation(int32_t operId, const QString &name, const QString &macros);
    // Reopens the lists (the components), back on the row that was current when asked; failures
    // leave the grid as the reopening left it.
    void LoadList(bool keepPosition);
    void LoadComponents(bool all, bool keepPosition);
    // Whether the list of the operation holds the component; a failed query counts as no.
    bool InList(int32_t operId, int listN, int32_t furId);

    void btAddClick();
    void btDelClick();
    void cbFurAllClick();

    vh::db::QueryDataSet Lists, Components;
    QTreeView *tvLists, *tvComponents;
    QComboBox *cbListN;
    QCheckBox *cbFurAll;
    QPushButton *btAdd, *btDel;

private:
    static void Load(vh::db::QueryDataSet &ds, QTreeView *view, bool keepPosition);

    TDM &FDM;
    int32_t FOperId = 0;
    vh::ui::DataSetGroupModel *FListGroups, *FComponentGroups;
};
