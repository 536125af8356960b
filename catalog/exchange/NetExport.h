#pragma once
#include "catalog/exchange/SheetExport.h"

// The price columns of a supplier's net type in the order of the sheet's eight tables, each with the
// caption that names its table.
const std::vector<std::pair<QString, QString>> &NetCostColumns();

// One sheet per supplier and net type it uses ("n supplier type", cut to 31 characters): A1 "Москитки",
// A2 the supplier, A3 the type, F3 the type's colour, then the eight price tables, table k at row
// 4 + k·(H + 2) for H height ranges, the width ranges across and the height ranges down, labelled
// "W1 - W2". A range pair without a cost row leaves its cells empty. Stops when running() turns false.
void ExportNets(vh::db::Transaction &tr, TExportBook &book, const std::function<bool()> &running);
