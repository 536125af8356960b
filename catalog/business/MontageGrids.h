#pragma once
#include "platform/dataset/DataSet.h"
#include "platform/ui/DataSetModel.h"

#include <QAbstractItemView>
#include <QString>
#include <utility>
#include <vector>

class QTableView;
class QWidget;

// What the installation price editors' grids and dialogs share.

// A grid of whole rows over a dataset that follows the focused row.
QTableView *MontageGrid(const char *name, vh::db::DataSet &ds, std::vector<vh::ui::DataSetColumn> columns,
                        QObject *owner, QAbstractItemView::SelectionMode mode = QAbstractItemView::SingleSelection);

// The same with its rows shown in the order of a field, whatever the dataset's order.
QTableView *SortedMontageGrid(const char *name, vh::db::DataSet &ds, std::vector<vh::ui::DataSetColumn> columns,
                              QObject *owner, const QString &sortField, Qt::SortOrder order,
                              QAbstractItemView::SelectionMode mode = QAbstractItemView::SingleSelection);

// The grid under a navigator that appends rows and posts or cancels them, but deletes none.
QWidget *AppendingGrid(QWidget *parent, QTableView *grid, vh::db::DataSet &ds);

// Posts a row being inserted or edited.
void PostIfEditing(vh::db::DataSet &ds);

// The captions of the ways a cost's quantity is measured, the first count of them (1 to 8).
std::vector<std::pair<vh::db::Value, QString>> MontageUnitItems(int count = 8);

// The type of a drag of materials onto an extras group's members.
inline constexpr char MontageMembersMime[] = "application/x-orvell-montage-members";
