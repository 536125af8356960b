/*
 * Guards the day check so that no exception leaves it: SetDataBaseConnect creates the shared
 * module, DateIsOpen tests connection, record layout, arguments and date in that order before
 * asking it, and DisConnect frees it. Each failure becomes a closed verdict with a text.
 */
#include "libs/capacitygate/DateCheck.h"

#include "libs/capacitygate/ConnectParams.h"
#include "libs/capacitygate/DataModule.h"
#include "platform/db/DbError.h"

#include <memory>

namespace vh::capacitygate {
namespace {

// The one data module of the process, from the first connect to the disconnect.
std::unique_ptr<TDM> DM;

// Date doubles from 0001-01-01 to 9999-12-31.
constexpr double MinDate = -693593.0;
// Exclusive bound: 2958465.5, noon of the last day, still passes.
constexpr double MaxDate = 2958466.0;

const QString NotChecked = QStringLiteral("Дата не проверена!");

QString notConnectedText()
{
    return QStringLiteral("Нет соединения с базой данных! ") + NotChecked;
}

QString incompatibleText()
{
    return QStringLiteral("Не совместимы designer.exe и capacitygate.dll! ") + NotChecked;
}

QString withDetails(const QString &what, const QString &details)
{
    return what + QLatin1Char(' ') + NotChecked + QLatin1Char('\n') + details;
}

// Reads through q.rec, so CheckOrdDescrHeader must have accepted the record first. A null array is
// fine as long as its count is 0.
bool argumentsReadable(const DateQuery &q)
{
    return q.groupCount >= 0 && q.materialCount >= 0 && (q.groupCount == 0 || q.groups) &&
           (q.materialCount == 0 || q.materials) && q.rec->CntRows >= 0 && (q.rec->CntRows == 0 || q.rec->rows);
}

} // namespace

bool CheckOrdDescrHeader(const TOrdDescr *rec)
{
    // Both sizes must match exactly, since rows are later stepped through by this library's own
    // row size.
    return rec && rec->Size == OrdDescrHeaderSize && rec->SizeRow == OrdDescrRowSize;
}

void SetDataBaseConnect(const QString &database, const QString &params)
{
    try {
        if (!DM)
            DM = std::make_unique<TDM>();
        DM->SetDataBaseConnect(database, SplitConnectParams(params));
    } catch (...) {
        // Without a module the next DateIsOpen reports a missing connection. Ordinary connect
        // errors do not get here: TDM keeps their text.
        DM.reset();
    }
}

void DisConnect()
{
    try {
        DM.reset();
    } catch (...) {
    }
}

Verdict DateIsOpen(const DateQuery &query)
{
    if (!DM)
        return {false, notConnectedText()};
    if (!DM->isConnected())
        return {false, withDetails(QStringLiteral("Ошибка соединения с базой данных!"), DM->connectionError())};
    if (!CheckOrdDescrHeader(query.rec) || !argumentsReadable(query))
        return {false, incompatibleText()};
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(query.date >= MinDate && query.date < MaxDate))
        return {false, QStringLiteral("Неверная дата! ") + NotChecked};
    try {
        return DM->CheckDayCriteria(query);
    } catch (const db::DbError &e) {
        return {false, withDetails(QStringLiteral("Ошибка базы данных!"), e.message())};
    } catch (const std::exception &e) {
        return {false, withDetails(QStringLiteral("Ошибка проверки даты!"), QString::fromLocal8Bit(e.what()))};
    } catch (...) {
        return {false, QStringLiteral("Ошибка проверки даты! ") + NotChecked};
    }
}

} // namespace vh::capacitygate
