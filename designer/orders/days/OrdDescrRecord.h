#pragma once
#include "libs/capacitygate/OrderCharacteristics.h"

#include <QString>
#include <cstdint>
#include <memory>

// Building and releasing order-characteristics records. The header, the row array and every row
// name are blocks of the C heap (the row array grows by reallocation, as a row is appended), so
// a record built here is released only by FreeOrdDescr.

// A new record: the header with its sizes and no rows.
TOrdDescr *NewOrdDescr();
// Appends a row (Func 0) with its own copy of the name; returns the row's index.
int32_t AddOrdDescrRow(TOrdDescr &record, const QString &name, char material, int32_t workshop, double value);
// The row's name (the packed row's pointer is read by value: it is not aligned).
QString OrdDescrRowName(const TOrdDescrRow &row);
// The index of the first row of that name and material, -1 when there is none.
int32_t FindOrdDescrRow(const TOrdDescr &record, char material, const QString &name);
// Releases the names, the rows and the header; null is ignored.
void FreeOrdDescr(TOrdDescr *record);

struct TOrdDescrFree {
    void operator()(TOrdDescr *record) const { FreeOrdDescr(record); }
};
// Owns a record for one operation and releases it on every way out.
using TOrdDescrPtr = std::unique_ptr<TOrdDescr, TOrdDescrFree>;
