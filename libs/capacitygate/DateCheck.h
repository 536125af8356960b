#pragma once
#include <QString>

#include "libs/capacitygate/DateQuery.h"

// The library's three operations behind its exports. None of them throws.
namespace vh::capacitygate {

// Creates the data module on first use and connects it; a failure is reported by DateIsOpen.
// params: the lines as JoinConnectParams joins them.
void SetDataBaseConnect(const QString &database, const QString &params);
// Frees the data module and with it the connection; nothing happens without one.
void DisConnect();
// Closed, with the reason, whenever the date cannot be checked: no connection, a record or
// arguments this library cannot read, an invalid date or a database error.
Verdict DateIsOpen(const DateQuery &query);

// True when the record is laid out as this library reads it.
bool CheckOrdDescrHeader(const TOrdDescr *rec);

} // namespace vh::capacitygate
