#pragma once
#include "catalog/exchange/SheetExport.h"

#include <functional>

namespace vh::db {
class Transaction;
}

// The kinds an export writes, as its options choose them.
struct TPriceExportOptions {
    bool Materials = true;
    bool UsedOnly = false; // of the materials, only those in use
    bool Hardware = true;
    bool StdUnits = true;
    bool GlassReplacement = true;
    bool FrameReplacement = true;
    bool NonStdUnits = true;
    bool Nets = true;
    bool WoodColors = true;
};

// Writes the chosen kinds into book in the export's order (wood paint costs and prices, nets,
// non-standard units, spacer-frame and glass replacement, standard units, hardware, materials), each
// only while running() holds; the finished workbook shows materials first. Reads in tr.
void ExportPrices(vh::db::Transaction &tr, vh::xlsx::Workbook &book, const TPriceExportOptions &options,
                  const std::function<bool()> &running, const TExportProgress &progress = {});
