#pragma once
#include "catalog/exchange/SheetExport.h"

// The price kinds the export writes through the sheet writer, each its query and layout (the mosquito
// nets have a writer of their own). The formats are the workbook's: "@" text, "0" whole, "0.00" and
// "0.0000" decimals.
struct TPriceKind {
    const char *Name; // what the export's options call it
    TSheetLayout Layout;
    QString Select;
};

// Materials (PROFILE with its paint and lamination prices); usedOnly leaves out the unused ones
// (the query's parameter USED_ONLY).
const TPriceKind &MaterialsKind();
const TPriceKind &HardwareKind();
const TPriceKind &WoodPaintCostsKind();
const TPriceKind &WoodPaintPricesKind();
// Glass units: the standard ones by build-up, the replacement of a glass or of a spacer frame, the
// non-standard ones. Types show their abbreviation with the description as the cell's comment.
const TPriceKind &StdUnitsKind();
const TPriceKind &GlassReplacementKind();
const TPriceKind &FrameReplacementKind();
const TPriceKind &NonStdUnitsKind();

// Runs a kind's query in tr and writes it onto its sheet of the book.
void ExportPriceKind(vh::db::Transaction &tr, TExportBook &book, const TPriceKind &kind,
                     const std::function<bool()> &running,
                     const std::vector<std::pair<QString, vh::db::Value>> &params = {});
