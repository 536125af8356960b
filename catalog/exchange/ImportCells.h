#pragma once
#include "platform/db/Value.h"
#include "platform/xlsx/Workbook.h"

#include <stdexcept>

// How the price import reads a cell: every reader converts its cells here. A missing cell counts
// as empty; a formula counts as its cached value.

// A cell that cannot be read as the number a reader needs; ends the import.
class TCellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Refuses a formula saved without its value (TCellError naming the sheet and the cell): the
// import cannot compute it, and taking it as empty would write 0 or nothing in its place.
void CheckCellValue(const vh::xlsx::Cell *cell, const QString &sheet, int row, int column);
// True when the cell holds nothing, or only blanks.
bool CellEmpty(const vh::xlsx::Cell *cell);
// The cell's text: a number as it reads without trailing zeros, a text as it is.
QString CellText(const vh::xlsx::Cell *cell);
// The value as it is: NULL when empty, a number as a double, a text as text.
vh::db::Value CellValue(const vh::xlsx::Cell *cell);
// A number: empty 0; a text is read with a point or a comma; another text throws TCellError.
double CellDouble(const vh::xlsx::Cell *cell);
// A 32-bit whole number, rounded half to even: empty 0; no number or one out of range throws.
int CellInt(const vh::xlsx::Cell *cell);
// A price of the database's money columns: the number to four decimals; NULL when empty.
vh::db::Value CellMoney(const vh::xlsx::Cell *cell);
// A price kept to two decimals, rounded half to even; NULL when empty.
vh::db::Value CellCents(const vh::xlsx::Cell *cell);
