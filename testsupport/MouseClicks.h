#pragma once
#include "platform/dataset/DataSet.h"
#include "platform/ui/DataSetGroupModel.h"

#include <QAbstractItemView>
#include <QTest>
#include <QWidget>

namespace vh::test {

// A double click as the window system sends it: press, release, double click, release.
inline void doubleClick(QWidget *widget, QPoint at)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// Double-clicks the first cell of the grid's row whose ID is id; false when no row has it.
inline bool doubleClickRowOf(QAbstractItemView &grid, const vh::db::DataSet &list, int32_t id)
{
    const int idField = list.fieldByName(QStringLiteral("ID")).index();
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        if (list.valueAt(row, idField).asInt() == id) {
            doubleClick(grid.viewport(), grid.visualRect(grid.model()->index(row, 0)).center());
            return true;
        }
    return false;
}

// The index of the record whose ID is id in a grid over the list, grouped or not; invalid when
// the grid does not show it.
inline QModelIndex recordIndex(const QAbstractItemView &grid, const vh::db::DataSet &list, int32_t id, int column = 0)
{
    const auto *groups = qobject_cast<const vh::ui::DataSetGroupModel *>(grid.model());
    const int idField = list.fieldByName(QStringLiteral("ID")).index();
    for (int row = 0; row < list.recordCount(); ++row)
        if (list.valueAt(row, idField).asInt() == id)
            return groups ? groups->indexOfSourceRow(row, column) : grid.model()->index(row, column);
    return {};
}

// Double-clicks the middle of an index of the grid, scrolled into view.
inline void doubleClickIndex(QAbstractItemView &grid, const QModelIndex &index)
{
    grid.scrollTo(index);
    doubleClick(grid.viewport(), grid.visualRect(index).center());
}

} // namespace vh::test
