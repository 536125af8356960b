#pragma once
#include <QDialog>
#include <vector>

#include "designer/hardware/forms/FurSelectItem.h"
#include "platform/dataset/DbDataSet.h"

class QComboBox;
class QFrame;
class QListWidget;
class QModelIndex;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTreeView;
class TOVBase;

namespace vh::ui {
class DataSetGroupModel;
class DataSetModel;
} // namespace vh::ui

// "Ручной выбор фурнитуры": the hardware lists of a frame's sashes edited by hand. The dialog
// works on its copy of the entries; the caller writes them back to the sashes only after OK.
class TfmFurnituraSelect : public QDialog {
    Q_OBJECT
public:
    // The queries read the main connection; "Авт" asks hardware.
    TfmFurnituraSelect(TOVBase &base, THardwareLookup &hardware, QWidget *parent = nullptr);
    ~TfmFurnituraSelect() override;

    // Takes a copy of the entries, lists them and opens the component, purpose and cost group lists.
    void LoadItems(const std::vector<TFurSelectItem> &input);

    void btAddClick();
    void btDelClick();
    void btDelAllClick();
    void btAutoClick();
    void cbItemsPropertiesChange();
    // The group text of a purpose: its description, or the code when the purpose is not listed.
    QString tvFurPURPGetDisplayText(const vh::db::Value &purp);
    // A double click on a component acts as ">"; one on a group row does not.
    void tvFurDblClick(const QModelIndex &index);

    std::vector<TFurSelectItem> Items; // the working copy

    vh::db::QueryDataSet qrFur;
    vh::db::QueryDataSet qrFurPurps;
    vh::db::QueryDataSet qrCostGrp;
    vh::ui::DataSetModel *dsFur;
    vh::ui::DataSetGroupModel *tvFur;

    QSplitter *Splitter1;
    QFrame *Panel1;
    QFrame *Panel2;
    QFrame *Panel3;
    QFrame *Panel4;
    QFrame *Panel5;
    QTreeView *gdFur;
    QComboBox *cbItems;
    QListWidget *lbOut;
    QPushButton *btAdd;
    QSpinBox *edCnt;
    QPushButton *btDel;
    QPushButton *btDelAll;
    QPushButton *btAuto;
    QPushButton *btOK;
    QPushButton *btCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The selected entry; none when the sash list has no selection.
    TFurSelectItem *SelectedItem();
    void ShowLines(const TFurSelectItem &item);
    // The group rows span the grid and start open.
    void ShowGroups();

    THardwareLookup &FHardware;
};

// The design window's manual hardware command over a frame's sashes: their entries loaded, the
// dialog run modally and, on OK, every entry written back to its sash. Returns the modal result.
int EditSashHardware(TfmFurnituraSelect &form, const std::vector<TMainFrame *> &sashes);
