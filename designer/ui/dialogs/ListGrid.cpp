/*
 * Keeps a grid's row and a dataset's current record in step, and builds single-column grids linked
 * that way. Moves by the user go from the selection model to the dataset; moves of the dataset and
 * model resets go back to the grid. A shared flag stops the second path from setting off the
 * first.
 */
#include "designer/ui/dialogs/ListGrid.h"

#include "platform/dataset/DataSet.h"
#include "platform/ui/DataSetModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>
#include <memory>

void LinkGridToDataSet(QAbstractItemView *view, vh::db::DataSet *dataSet)
{
    // While the grid follows the dataset, its own row changes are no moves of the user; a row
    // being edited or added is left by neither (the view posts the model's row when its current
    // row moves).
    auto following = std::make_shared<bool>(false);
    const auto editing = [](const vh::db::DataSet &ds) {
        return ds.state() == vh::db::DataSetState::Edit || ds.state() == vh::db::DataSetState::Insert;
    };
    // The model resets also when the dataset goes.
    const auto showCurrent = [view, dataSet = QPointer<vh::db::DataSet>(dataSet), following, editing] {
        // The QPointer turns null once the dataset is destroyed, so a late model reset ends here.
        if (!dataSet || !dataSet->active() || dataSet->isEmpty() || editing(*dataSet))
            return;
        // Records count from 1 and rows from 0: record 5 is row 4.
        const QModelIndex index = view->model()->index(dataSet->recNo() - 1, 0);
        if (!index.isValid() || view->currentIndex().row() == index.row())
            return;
        *following = true;
        view->setCurrentIndex(index);
        *following = false;
    };
    // With the dataset as context object, the connection ends when the dataset is destroyed, so
    // the raw pointer in the lambda is not used after that.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, dataSet,
                     [dataSet, following, editing](const QModelIndex &index) {
                         if (*following || !index.isValid() || !dataSet->active() || editing(*dataSet))
                             return;
                         dataSet->setRecNo(index.row() + 1);
                     });
    QObject::connect(dataSet, &vh::db::DataSet::currentRowChanged, view, showCurrent);
    // A reset clears the view's current index, so the row is put back from the dataset's record.
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, showCurrent);
}

vh::ui::DataSetColumn ReadOnlyColumn(const QString &field, const QString &caption)
{
    vh::ui::DataSetColumn column;
    column.fieldName = field;
    column.caption = caption;
    column.readOnly = true;
    return column;
}

QTableView *NewListGrid(QWidget *owner, const char *name, vh::db::DataSet &dataSet, const QString &field,
                        const QString &caption)
{
    auto *view = new QTableView(owner);
    view->setObjectName(QLatin1String(name));
    auto *model = new vh::ui::DataSetModel(&dataSet, view);
    model->setColumns({ReadOnlyColumn(field, caption)});
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    // Linked last, since the link needs the selection model and the model that setModel gives the
    // view.
    LinkGridToDataSet(view, &dataSet);
    return view;
}
