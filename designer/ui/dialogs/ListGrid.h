#pragma once
#include <QString>

class QAbstractItemView;
class QTableView;
class QWidget;
namespace vh::db {
class DataSet;
}
namespace vh::ui {
struct DataSetColumn;
}

// A grid over a dataset's plain model whose row is the dataset's current record, both ways: the
// user's row moves the dataset, the dataset's moves (and a reopening) move the grid.
void LinkGridToDataSet(QAbstractItemView *view, vh::db::DataSet *dataSet);

// A grid column that shows the field under the caption and takes no edits.
vh::ui::DataSetColumn ReadOnlyColumn(const QString &field, const QString &caption);

// A read-only grid of one column of the dataset, one row selected at a time, linked as above.
QTableView *NewListGrid(QWidget *owner, const char *name, vh::db::DataSet &dataSet, const QString &field,
                        const QString &caption);
