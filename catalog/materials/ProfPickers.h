#pragma once
#include "platform/dataset/DbDataSet.h"

#include <QDialog>
#include <cstdint>

class QPushButton;
class QTreeView;
class TDM;
namespace vh::ui {
class DataSetGroupModel;
struct DataSetColumn;
} // namespace vh::ui

// A read-only list of materials grouped by purpose ("Тип"), with incremental search; names of
// the current profile system's materials in bold. OK and "Отмена".
class TProfPickerDialog : public QDialog {
    Q_OBJECT
public:
    // The values of a field in the rows selected, in the list's order.
    QList<vh::db::Value> SelectedValues(const char *field) const;

    QTreeView *tvProf;
    QPushButton *btOK, *btCancel;

protected:
    TProfPickerDialog(TDM &dm, bool several, QWidget *parent);
    // The list shows the dataset's rows in these columns.
    void SetSource(vh::db::DataSet &source, std::vector<vh::ui::DataSetColumn> columns);

    TDM &FDM;
    vh::db::DataSet *FSource = nullptr;
    vh::ui::DataSetGroupModel *FGroups;
};

// "Добавить...": profiles for the compatibility table over the module's qrProfComp, several at once.
class TfmProfAdd : public TProfPickerDialog {
    Q_OBJECT
public:
    explicit TfmProfAdd(TDM &dm, QWidget *parent = nullptr);
};

// "Добавить...": elements to link to profiles over the module's qrProfLink, several at once.
class TfmProfAddLink : public TProfPickerDialog {
    Q_OBJECT
public:
    explicit TfmProfAddLink(TDM &dm, QWidget *parent = nullptr);
};

// "Материалы": one material for an assembled constructive: every material with a purpose but the
// given one and the constructives, read again each time the dialog is shown.
class Tf_Profile : public TProfPickerDialog {
    Q_OBJECT
public:
    explicit Tf_Profile(TDM &dm, QWidget *parent = nullptr);
    ~Tf_Profile() override;

    void FormShow();
    // The current row's ID; 0 when the list is empty.
    int32_t SelectedId() const;

    int32_t ProfileId = 0; // the material being edited
    vh::db::QueryDataSet Materials;

protected:
    void showEvent(QShowEvent *event) override;
};

// The ones made at start-up.
extern TfmProfAdd *fmProfAdd;
extern TfmProfAddLink *fmProfAddLink;
