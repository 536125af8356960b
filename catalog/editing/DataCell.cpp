#include "catalog/editing/DataCell.h"

#include <QAbstractItemView>

void OnDataCellDoubleClick(QAbstractItemView &view, std::function<void()> action)
{
    // Headers are widgets of their own and the empty area gives no index.
    QObject::connect(&view, &QAbstractItemView::doubleClicked, &view,
                     [action = std::move(action)](const QModelIndex &i) {
                         if (i.isValid())
                             action();
                     });
}
