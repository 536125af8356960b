#include "designer/ui/dialogs/ListGrid.h"

#include "platform/dataset/DataSet.h"
#include "platform/ui/DataSetModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

void LinkGridToDataSet(QAbstractItemView *view, vh::db::DataSet *dataSet)
{
    // The model resets also when the dataset goes.
    const auto showCurrent = [view, dataSet = QPointer<vh::db::DataSet>(dataSet)] {
        if (!dataSet || !dataSet->active() || dataSet->isEmpty())
            return;
        const QModelIndex index = view->model()->index(dataSet->recNo() - 1, 0);
        if (index.isValid() && view->currentIndex().row() != index.row())
            view->setCurrentIndex(index);
    };
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, dataSet,
                     [dataSet](const QModelIndex &index) {
                         if (index.isValid() && dataSet->active())
                             dataSet->setRecNo(index.row() + 1);
                     });
    QObject::connect(dataSet, &vh::db::DataSet::currentRowChanged, view, showCurrent);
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
    LinkGridToDataSet(view, &dataSet);
    return view;
}
