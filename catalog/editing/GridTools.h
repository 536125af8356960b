#pragma once
#include "platform/dataset/DataSet.h"
#include "platform/ui/DataSetModel.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

class QAbstractItemView;
class QGroupBox;
class QTableView;
class QModelIndex;
class QWidget;

// What the catalog's grids share: the navigator buttons, the dataset behind a grid view (a dataset
// model, or a group model over one), its selected and focused records, and the editors of lookup
// and fixed-choice columns.

// Navigator buttons over a dataset (insert and delete when asked, post, cancel); delete asks
// "Удалить запись?" first.
QWidget *GridNavigator(QWidget *parent, vh::db::DataSet &ds, bool insertDelete);
// A box holding the grid under its navigator.
QWidget *GridWithNavigator(QWidget *parent, QAbstractItemView *grid, vh::db::DataSet &ds, bool insertDelete);

// A grid of whole-row selection with the choice delegate and a context menu by request.
QTableView *RowGrid(const char *name, QAbstractItemView::SelectionMode mode);
// A grid over a dataset in the given columns, following its focused row.
QTableView *DataSetGrid(const char *name, vh::db::DataSet &ds, std::vector<vh::ui::DataSetColumn> columns,
                        QObject *owner);
// A group box with a title around one widget.
QGroupBox *TitledBox(const char *title, QWidget *content);

// The dataset behind a grid view; none for another model.
vh::db::DataSet *ViewDataSet(const QAbstractItemView *view);
// The dataset row of an index of the view; -1 for a group row.
int DataRowOf(const QAbstractItemView *view, const QModelIndex &index);
// The dataset rows of the view's selected records (group rows left out), in the view's order.
std::vector<int> SelectedDataRows(const QAbstractItemView *view);

// The dataset follows the record focused in the view, and moved runs after each move; the view
// focuses the blank row of the dataset's insert. When the view's rows are made anew (the dataset
// reopened) the view focuses the dataset's current record, or moved runs for none.
void FollowFocusedRow(QAbstractItemView *view, vh::db::DataSet &ds, std::function<void()> moved = {});

// Puts the dataset's record into editing unless it is being edited or inserted already; true when
// this call started the editing.
bool EditIfBrowsing(vh::db::DataSet &ds);

// Once a view's change of the rows' cells is through and has put the dataset into editing, runs
// post as a command (the grids that post every changed record at once).
void OnRecordChanged(QAbstractItemModel *rows, vh::db::DataSet &ds, std::function<void()> post);

// Runs a command of a page: an abort (a dependency check answered no) ends it quietly, any other
// error is shown in the exception box.
void RunCommand(const std::function<void()> &work);

// The editor of a lookup column or a column of fixed choices: a drop-down list of the lookup's
// records or the choices, with an empty entry for none. Other columns get the usual editor.
class TColumnChoiceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
