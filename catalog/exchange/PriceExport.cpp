/*
 * Runs the chosen price kinds one after another into one workbook, through a single TExportBook
 * that carries the progress callbacks. Reads use the caller's transaction, which is started here
 * when needed and not ended here. running() is handed on to the steps, so a stop also takes effect
 * inside them.
 */
#include "catalog/exchange/PriceExport.h"

#include "catalog/exchange/NetExport.h"
#include "catalog/exchange/PriceKinds.h"
#include "platform/db/Transaction.h"

void ExportPrices(vh::db::Transaction &tr, vh::xlsx::Workbook &book, const TPriceExportOptions &options,
                  const std::function<bool()> &running, const TExportProgress &progress)
{
    tr.startIfNotActive();
    TExportBook sheets(book);
    sheets.Progress = progress;
    // Passes over a kind that is not chosen or whose turn comes after a stop; params stays empty
    // except for the materials.
    const auto kind = [&](bool chosen, const TPriceKind &what,
                          const std::vector<std::pair<QString, vh::db::Value>> &params = {}) {
        if (chosen && running())
            ExportPriceKind(tr, sheets, what, running, params);
    };
    // One option covers two kinds.
    if (options.WoodColors && running()) {
        ExportPriceKind(tr, sheets, WoodPaintCostsKind(), running);
        ExportPriceKind(tr, sheets, WoodPaintPricesKind(), running);
    }
    if (options.Nets && running())
        ExportNets(tr, sheets, running);
    kind(options.NonStdUnits, NonStdUnitsKind());
    kind(options.FrameReplacement, FrameReplacementKind());
    kind(options.GlassReplacement, GlassReplacementKind());
    kind(options.StdUnits, StdUnitsKind());
    kind(options.Hardware, HardwareKind());
    // The flag reaches the query as a number, 1 for used materials only and 0 otherwise.
    kind(options.Materials, MaterialsKind(), {{QStringLiteral("USED_ONLY"), options.UsedOnly ? 1 : 0}});
}
