#pragma once
#include "platform/dataset/DataSet.h"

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

} // namespace vh::test
