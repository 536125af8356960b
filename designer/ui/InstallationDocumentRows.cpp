/*
 * Copies the installation's positions, with their groups and operations, from the store's data
 * sets into plain structures that documents can read. Positions walks the position set and, at
 * each row, reads the group and operation sets in full. The texts of services and units come from
 * the database instead, one query for each id, through the price transaction.
 */
#include "designer/ui/InstallationDocumentRows.h"

#include "designer/orders/montage/MntgStore.h"
#include "platform/db/Statement.h"

namespace {

double Number(const vh::db::DataSet &rows, const char *name) { return rows.fieldByName(QLatin1String(name)).asFloat(); }
int32_t Integer(const vh::db::DataSet &rows, const char *name)
{
    return rows.fieldByName(QLatin1String(name)).asInteger();
}
QString Text(const vh::db::DataSet &rows, const char *name) { return rows.fieldByName(QLatin1String(name)).asString(); }

std::vector<TDocMountingGroup> Groups(vh::db::DataSet &groups)
{
    std::vector<TDocMountingGroup> result;
    // Rewinds first, because the set may stand on whatever row was last used.
    for (groups.first(); !groups.eof(); groups.next())
        result.push_back({Integer(groups, "PosID"), Text(groups, "GrpDescr"), Number(groups, "Cost")});
    return result;
}

std::vector<TDocMountingOperation> Operations(vh::db::DataSet &operations)
{
    std::vector<TDocMountingOperation> result;
    for (operations.first(); !operations.eof(); operations.next()) {
        TDocMountingOperation operation;
        operation.Used = operations.fieldByName(QStringLiteral("Use")).asBoolean();
        operation.ServiceId = Integer(operations, "Usluga");
        operation.Group = Text(operations, "GrpDescr");
        operation.Descr = Text(operations, "OprDscr");
        operation.Cost = Number(operations, "Cost");
        operation.PurchaseCost = Number(operations, "CostZcup");
        operation.Unit = Integer(operations, "Unit");
        result.push_back(std::move(operation));
    }
    return result;
}

} // namespace

// Both are kept as references, so the store and the transaction must outlive this object.
TInstallationDocumentRows::TInstallationDocumentRows(TMntgStore &store, vh::db::Transaction &prices)
    : FStore(store), FPrices(prices)
{}

QString TInstallationDocumentRows::HouseType() { return FStore.GetHouseTypeText(); }

std::vector<TDocMountingPosition> TInstallationDocumentRows::Positions()
{
    // This is the store's own data set and not a copy, so the loop moves the cursor that others
    // see; hence the row is noted before and restored after.
    vh::db::DataSet &positions = FStore.PosDS;
    const int current = positions.recNo();
    std::vector<TDocMountingPosition> result;
    for (positions.first(); !positions.eof(); positions.next()) {
        TDocMountingPosition position;
        position.Number = Integer(positions, "NumPos");
        position.Descr = Text(positions, "Descr");
        position.WindowCount = Integer(positions, "WinCnt");
        position.Cost = Number(positions, "Cost");
        position.Params = {Number(positions, "prm1"), Number(positions, "prm2"), Number(positions, "prm3"),
                           Number(positions, "prm4"), Number(positions, "prm5")};
        // The two sets are read again for each position, which relies on them following the
        // position the loop stands on. They must therefore be read before the loop moves on.
        position.Groups = Groups(FStore.GrpDS);
        position.Operations = Operations(FStore.OperDS);
        result.push_back(std::move(position));
    }
    // A record number of 0 or less names no row to go back to, as when there are no positions.
    if (current > 0)
        positions.setRecNo(current);
    return result;
}

// The id is bound as a parameter and only the first row is read. An id without a row gives an
// empty text, not an error. The value is taken out as a string before the query is closed.
QString TInstallationDocumentRows::Descr(const QString &sql, int32_t id)
{
    vh::db::Statement query(FPrices, sql);
    query.setParam(QStringLiteral("ID"), id);
    query.execute();
    const QString text = query.fetch() ? query.value(0).asString() : QString();
    query.close();
    return text;
}

QString TInstallationDocumentRows::ServiceDescr(int32_t id)
{
    return Descr(QStringLiteral("select DESCR from MON_USLUGI where ID = :ID"), id);
}

QString TInstallationDocumentRows::UnitDescr(int32_t id)
{
    return Descr(QStringLiteral("select DESCR from MON_OPER_TYPE where ID = :ID"), id);
}
