/*
 * Swaps a corner row with its neighbour in the database, using the dataset's own cursor to find
 * that neighbour.
 */
#include "catalog/hardware/ZoneRowOrder.h"

#include "catalog/data/CatalogDM.h"
#include "platform/dataset/DbDataSet.h"

void MoveZoneRow(TDM &dm, vh::db::QueryDataSet &corners, bool up)
{
    if (!corners.active() || corners.isEmpty())
        return;
    const int from = corners.recNo();
    const vh::db::Value moved = corners.fieldByName(QStringLiteral("ID")).value();
    if (up)
        corners.prior();
    else
        corners.next();
    const int to = corners.recNo();
    // At either end the cursor cannot move, so there is no neighbour.
    if (to == from)
        return;
    const vh::db::Value neighbour = corners.fieldByName(QStringLiteral("ID")).value();
    try {
        dm.RunUndoable([&] {
            dm.FurEdgesSort.setParam(QStringLiteral("ID1"), moved);
            dm.FurEdgesSort.setParam(QStringLiteral("ID2"), neighbour);
            dm.FurEdgesSort.execSql();
        });
        dm.TrW.commitIfActive();
    } catch (...) {
        // The cursor already stands on the neighbour, so it is put back.
        corners.setRecNo(from);
        throw;
    }
    corners.close();
    corners.open();
    // Row 3 moved up is now row 2, which is "to".
    corners.setRecNo(to);
}
